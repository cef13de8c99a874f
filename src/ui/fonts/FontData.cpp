/*
 * Implements a font data's lifetime, its loading entry and the parameter readers used by the
 * descriptor commands. The constructor sets the character map to identity. Ref and DeRef count the
 * owners, and the last DeRef deletes the object. Load runs the descriptor reader once and records
 * the app, the file and an error header. Error later uses these to build its message together with
 * the current line. The readers, DataToLayer and GetColorFromDataElement each turn one parsed
 * element into a value and fail on the wrong kind of element.
 */
#include "ui/fonts/FontData.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"

#include <cmath>
#include <limits>

namespace Tolo {

namespace {

// Colour channels of a four-number list are fractions of full intensity, scaled and
// truncated but not limited; a value beyond int is pinned so it cannot overflow.
int ChannelFromFraction(double fraction) {
    // For example, 0.5 gives 127 (127.5 truncated), and 2.0 gives 510, which is kept above 255.
    // NaN fails the >= test and gives the int minimum.
    const double value = std::trunc(fraction * 255.0);
    if (!(value >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

FontData::FontData() {
    // Each byte maps to itself until SetCharMap changes an entry.
    for (int i = 0; i < CharData::kCharCount; ++i)
        mCharMap[i] = static_cast<unsigned char>(i);
}

FontData::~FontData() {
    // The defines are heap elements owned by this map. Layers are held by value in the list, so
    // clearing the list frees them.
    for (auto& entry : mDefineMap)
        delete entry.second;
    mDefineMap.clear();
    mFontLayerMap.clear();
    mFontLayerList.clear();
}

void FontData::Ref() { mRefCount.fetch_add(1); }

void FontData::DeRef() {
    // fetch_sub returns the count before the decrement, so 1 means this call dropped the last
    // reference.
    if (mRefCount.fetch_sub(1) == 1)
        delete this;
}

bool FontData::Load(ToloAppBase* app, const std::string& file) {
    if (mInitialized)
        return false;
    mApp = app;
    mCurrentLine.clear();
    // The header and current line are set before reading so that every error names this file.
    mFontErrorHeader = "Font Descriptor Error in " + file + "\r\n";
    mSourceFile = file;
    mInitialized = LoadDescriptor(file);
    return true;
}

bool FontData::Error(const std::string& message) {
    DescParser::Error(message);
    // The base reader still receives the error; without an app no box can be shown.
    if (mApp == nullptr)
        return false;
    std::string text = mFontErrorHeader + message;
    if (mCurrentLineNum > 0)
        text += " on Line " + StrFormat("%d:\r\n\r\n", mCurrentLineNum) + mCurrentLine;
    // A font built on the loading thread still fails at once; only its box waits for the
    // main thread, which owns the message boxes.
    mApp->PopupOnMainThread(text);
    return false;
}

bool FontData::DataToLayer(const DataElement* element, FontLayer** layer) {
    *layer = nullptr;
    if (element->mIsList)
        return false;
    const std::string& name = static_cast<const SingleDataElement*>(element)->mString;
    // Layer names are stored upper-cased, so the lookup ignores case.
    auto found = mFontLayerMap.find(StringToUpper(name));
    if (found == mFontLayerMap.end()) {
        Error("Undefined Layer");
        return false;
    }
    *layer = found->second;
    return true;
}

bool FontData::GetColorFromDataElement(const DataElement* element, Color& color) {
    if (!element->mIsList) {
        const std::string& word = static_cast<const SingleDataElement*>(element)->mString;
        // A word that names a define is not read as a colour here. Only a literal packed integer
        // is accepted.
        if (Dereference(word) != nullptr)
            return false;
        int packed = 0;
        if (!StringToInt(word, &packed))
            return false;
        color = Color(packed);
        return true;
    }
    ListDataElement values;
    if (!GetValues(static_cast<const ListDataElement*>(element), &values))
        return false;
    // Exactly four fractions, passed to Color in list order.
    if (values.mElementVector.size() != 4)
        return false;
    int channels[4];
    for (size_t i = 0; i < 4; ++i) {
        const DataElement* value = values.mElementVector[i];
        double fraction = 0.0;
        if (value->mIsList || !StringToDouble(static_cast<const SingleDataElement*>(value)->mString, &fraction))
            return false;
        channels[i] = ChannelFromFraction(fraction);
    }
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool FontData::ReadName(const DataElement* element, std::string* name) {
    if (element->mIsList)
        return false;
    *name = static_cast<const SingleDataElement*>(element)->mString;
    return true;
}

bool FontData::ReadInteger(const DataElement* element, int* value) {
    *value = 0;
    if (element->mIsList)
        return false;
    return StringToInt(static_cast<const SingleDataElement*>(element)->mString, value);
}

bool FontData::ReadNumber(const DataElement* element, double* value) {
    *value = 0.0;
    if (element->mIsList)
        return false;
    return StringToDouble(static_cast<const SingleDataElement*>(element)->mString, value);
}

bool FontData::ReadLayerAndInteger(const Params& params, FontLayer** layer, int* value) {
    // Short-circuits: the integer is not read once the layer lookup has failed and reported.
    return DataToLayer(params[0], layer) && ReadInteger(params[1], value);
}

bool FontData::InvalidParameter() { return Error("Invalid Paramater Type"); }

} // namespace Tolo
