/*
 * Copies the XML element, reads it leniently, and takes its kind from "type" and its picture from
 * "image".
 */
#include "game/app/StoryElement.h"

#include "core/ToloCommon.h"

namespace Tolo {

StoryElement::StoryElement(const XMLElementEx& element) : mElement(element) {
    mElement.mStrict = false;
    mIsText = stricmp(mElement.GetString("type").c_str(), "Bubble") != 0;
    mImage = mElement.GetString("image");
}

} // namespace Tolo
