// One element of a story panel: a caption or a speech bubble, with the picture it names and
// the XML element it was read from, whose attributes the story screen reads later.
#pragma once

#include "core/RefCount.h"
#include "core/XMLElementEx.h"

#include <string>

namespace Tolo {

class StoryElement : public RefCount {
public:
    // The element's "type" (any case) "Bubble" makes a speech bubble; anything else a caption.
    // Its attributes are read leniently: a malformed value gives the reader's default.
    explicit StoryElement(const XMLElementEx& element);

    bool mIsText = true;
    std::string mText;
    // A file under "images/story/", "!aliens", or empty.
    std::string mImage;
    XMLElementEx mElement;
};

} // namespace Tolo
