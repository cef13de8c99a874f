// The commands of the font descriptor language: each reads its parameters by kind, in
// order, and reports the first that fails; commands over two lists apply every valid
// pair and fail afterwards when one was not.
#include "ui/fonts/FontData.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"
#include "resources/SharedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolo {

namespace {

// Limits a double to int range. For example, 3e10 gives the int maximum, and NaN fails the first
// test and gives the int minimum.
int IntFromDouble(double value) {
    if (!(value >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Commands that take characters accept only strings of exactly one byte; an empty string is
// rejected too.
bool IsOneChar(const std::string& text) { return text.size() == 1; }

// The descriptor's folder below the resource folder. A descriptor the program opened from
// anywhere else is its own boundary.
std::string FolderInResources(const std::string& descriptor) {
    // When the descriptor does not start with gToloWorkingDir, inside stays empty and so does the
    // returned folder.
    std::string inside;
    if (descriptor.compare(0, gToloWorkingDir.size(), gToloWorkingDir) == 0)
        inside = descriptor.substr(gToloWorkingDir.size());
    // A remainder that fails IsPathInsideFolder is dropped in the same way.
    if (!IsPathInsideFolder(inside))
        inside.clear();
    return GetFileDir(inside);
}

// Descriptors come with the game's data: an image they name must come from the resource
// folder too, never from a folder the player can write or from the system.
bool NamesResourceFile(const std::string& descriptor, const std::string& fileName) {
    // The check is against the descriptor's folder as FolderInResources derives it, not against
    // the whole working directory.
    return IsPathInsideFolder(fileName, FolderInResources(descriptor));
}

// Goes through unsigned char so that bytes above 127 index entries 128..255 instead of negative
// positions.
unsigned char CharIndex(char c) { return static_cast<unsigned char>(c); }

// An element of an already resolved list that must itself be a list of exactly count
// integers (a rectangle or an offset).
bool ResolvedIntList(const DataElement* element, size_t count, int* values) {
    // A non-list, a wrong length, a nested list or a non-integer word each fail the whole entry.
    if (!element->mIsList)
        return false;
    const auto& items = static_cast<const ListDataElement*>(element)->mElementVector;
    if (items.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (items[i]->mIsList || !StringToInt(static_cast<const SingleDataElement*>(items[i])->mString, &values[i]))
            return false;
    }
    return true;
}

std::vector<std::string> UpperCased(const StringVector& texts) {
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (const std::string& text : texts)
        result.push_back(StringToUpper(text));
    return result;
}

} // namespace

// One dispatch row: the command name, the exact number of words after it, and the member handler.
struct FontData::CommandEntry {
    const char* mName;
    size_t mParamCount;
    bool (FontData::*mHandler)(const Params& params);
};

// HandleCommand searches these rows in order and ignores case. A new command needs a row here and
// a handler declared in FontData.
const FontData::CommandEntry FontData::kCommands[] = {
    {"Define", 2, &FontData::CmdDefine},
    {"CreateHorzSpanRectList", 3, &FontData::CmdCreateHorzSpanRectList},
    {"SetDefaultPointSize", 1, &FontData::CmdSetDefaultPointSize},
    {"SetCharMap", 2, &FontData::CmdSetCharMap},
    {"CreateLayer", 1, &FontData::CmdCreateLayer},
    {"CreateLayerFrom", 2, &FontData::CmdCreateLayerFrom},
    {"LayerRequireTags", 2, &FontData::CmdLayerRequireTags},
    {"LayerExcludeTags", 2, &FontData::CmdLayerExcludeTags},
    {"LayerPointRange", 3, &FontData::CmdLayerPointRange},
    {"LayerSetPointSize", 2, &FontData::CmdLayerSetPointSize},
    {"LayerSetHeight", 2, &FontData::CmdLayerSetHeight},
    {"LayerSetImage", 2, &FontData::CmdLayerSetImage},
    {"LayerSetDrawMode", 2, &FontData::CmdLayerSetDrawMode},
    {"LayerSetColorMult", 2, &FontData::CmdLayerSetColorMult},
    {"LayerSetColorAdd", 2, &FontData::CmdLayerSetColorAdd},
    {"LayerSetAscent", 2, &FontData::CmdLayerSetAscent},
    {"LayerSetAscentPadding", 2, &FontData::CmdLayerSetAscentPadding},
    {"LayerSetLineSpacingOffset", 2, &FontData::CmdLayerSetLineSpacingOffset},
    {"LayerSetOffset", 2, &FontData::CmdLayerSetOffset},
    {"LayerSetCharWidths", 3, &FontData::CmdLayerSetCharWidths},
    {"LayerSetSpacing", 2, &FontData::CmdLayerSetSpacing},
    {"LayerSetSpacingMult", 2, &FontData::CmdLayerSetSpacingMult},
    {"LayerSetSpacingAdd", 2, &FontData::CmdLayerSetSpacingAdd},
    {"LayerSetImageMap", 3, &FontData::CmdLayerSetImageMap},
    {"LayerSetCharOffsets", 3, &FontData::CmdLayerSetCharOffsets},
    {"LayerSetKerningPairs", 3, &FontData::CmdLayerSetKerningPairs},
    {"LayerSetBaseOrder", 2, &FontData::CmdLayerSetBaseOrder},
    {"LayerSetCharOrders", 3, &FontData::CmdLayerSetCharOrders},
};

bool FontData::HandleCommand(const ListDataElement& command) {
    const auto& words = command.mElementVector;
    // Relies on the reader passing a command whose first element is a single word holding its
    // name.
    const std::string& name = static_cast<const SingleDataElement*>(words[0])->mString;
    for (const CommandEntry& entry : kCommands) {
        if (stricmp(name.c_str(), entry.mName) != 0)
            continue;
        // The count must match exactly. For example, LayerSetImage with three parameters reports
        // this error, not Unknown Command.
        if (words.size() - 1 != entry.mParamCount)
            return Error("Invalid Number of Parameters");
        // Handlers index params directly from 0 to the count minus one, which the check above
        // keeps in range.
        const Params params(words.begin() + 1, words.end());
        return (this->*entry.mHandler)(params);
    }
    return Error("Unknown Command");
}

void FontData::ReplaceDefine(const std::string& upperName, DataElement* value) {
    // The map owns its values: an existing value is deleted before it is replaced, and a null
    // value only removes the name.
    auto found = mDefineMap.find(upperName);
    if (found != mDefineMap.end()) {
        delete found->second;
        mDefineMap.erase(found);
    }
    if (value != nullptr)
        mDefineMap[upperName] = value;
}

bool FontData::CmdDefine(const Params& params) {
    std::string name;
    // A name that IsImmediate accepts cannot be defined.
    if (!ReadName(params[0], &name) || IsImmediate(name))
        return InvalidParameter();
    const std::string upperName = StringToUpper(name);
    // The old definition is removed before the new value is read, so a list that fails to resolve
    // leaves the name undefined.
    ReplaceDefine(upperName, nullptr);
    const DataElement* value = params[1];
    // Lists are stored fully resolved, so later redefinitions of names inside them do not change
    // this define.
    if (value->mIsList) {
        ListDataElement* resolved = new ListDataElement();
        if (!GetValues(static_cast<const ListDataElement*>(value), resolved)) {
            delete resolved;
            return false;
        }
        mDefineMap[upperName] = resolved;
        return true;
    }
    const DataElement* named = Dereference(static_cast<const SingleDataElement*>(value)->mString);
    // A word that names a define copies that define's value; any other word is copied as it
    // stands.
    mDefineMap[upperName] = named != nullptr ? named->Duplicate() : value->Duplicate();
    return true;
}

bool FontData::CmdCreateHorzSpanRectList(const Params& params) {
    std::string name;
    IntVector rect;
    IntVector widths;
    if (!ReadName(params[0], &name) || !DataToIntVector(params[1], &rect) || rect.size() != 4 ||
        !DataToIntVector(params[2], &widths))
        return InvalidParameter();
    // Builds one four-number rectangle per width, placed side by side. For example, rect (10, 20,
    // w, 16) with widths 5 and 7 gives (10, 20, 5, 16) and (15, 20, 7, 16). rect[2] is never read.
    ListDataElement* rects = new ListDataElement();
    // Wide enough that no sum of int widths can overflow.
    std::int64_t x = rect[0];
    for (int width : widths) {
        ListDataElement* entry = new ListDataElement();
        for (std::int64_t value : {x, std::int64_t(rect[1]), std::int64_t(width), std::int64_t(rect[3])})
            entry->mElementVector.push_back(new SingleDataElement(std::to_string(value)));
        rects->mElementVector.push_back(entry);
        x += width;
    }
    // The result becomes a define under the given name, so later commands can use it by name as a
    // list.
    ReplaceDefine(StringToUpper(name), rects);
    return true;
}

bool FontData::CmdSetDefaultPointSize(const Params& params) {
    if (!ReadInteger(params[0], &mDefaultPointSize))
        return InvalidParameter();
    return true;
}

bool FontData::CmdSetCharMap(const Params& params) {
    StringVector from;
    StringVector to;
    if (!DataToStringVector(params[0], &from) || !DataToStringVector(params[1], &to))
        return InvalidParameter();
    // Lists of different lengths change nothing at all.
    if (from.size() != to.size())
        return Error("List Size Mismatch");
    bool invalidSeen = false;
    for (size_t i = 0; i < from.size(); ++i) {
        // A pair where either side is not one character is skipped; the other pairs still apply
        // before the command reports the error.
        if (IsOneChar(from[i]) && IsOneChar(to[i]))
            mCharMap[CharIndex(from[i][0])] = CharIndex(to[i][0]);
        else
            invalidSeen = true;
    }
    return invalidSeen ? InvalidParameter() : true;
}

bool FontData::AddLayer(const std::string& name, const FontLayer* source) {
    const std::string upperName = StringToUpper(name);
    // A copy takes every setting of its source, including its image reference and glyph table, and
    // then gets the new name.
    if (source != nullptr)
        mFontLayerList.push_back(*source);
    else
        mFontLayerList.emplace_back(this, upperName);
    // std::list keeps this reference, and the pointer stored in the map, valid as more layers are
    // appended.
    FontLayer& layer = mFontLayerList.back();
    layer.mLayerName = upperName;
    if (mFontLayerMap.count(upperName) != 0) {
        // Reading goes on: the layer is drawn, but its name still means the first one.
        Error("Layer Already Exists");
        return true;
    }
    mFontLayerMap[upperName] = &layer;
    return true;
}

bool FontData::CmdCreateLayer(const Params& params) {
    std::string name;
    if (!ReadName(params[0], &name))
        return InvalidParameter();
    return AddLayer(name, nullptr);
}

bool FontData::CmdCreateLayerFrom(const Params& params) {
    std::string name;
    FontLayer* source = nullptr;
    if (!ReadName(params[0], &name) || !DataToLayer(params[1], &source))
        return InvalidParameter();
    return AddLayer(name, source);
}

bool FontData::CmdLayerRequireTags(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector tags;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &tags))
        return InvalidParameter();
    // Stored upper-cased and appended after any tags from earlier commands; nothing is replaced.
    for (const std::string& tag : UpperCased(tags))
        layer->mRequiredTags.push_back(tag);
    return true;
}

bool FontData::CmdLayerExcludeTags(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector tags;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &tags))
        return InvalidParameter();
    for (const std::string& tag : UpperCased(tags))
        layer->mExcludedTags.push_back(tag);
    return true;
}

bool FontData::CmdLayerPointRange(const Params& params) {
    FontLayer* layer = nullptr;
    int minSize = 0;
    int maxSize = 0;
    // The layer is read first, so a bad layer name stops before either size is read, and nothing
    // is stored unless both sizes read.
    if (!ReadLayerAndInteger(params, &layer, &minSize) || !ReadInteger(params[2], &maxSize))
        return InvalidParameter();
    layer->mMinPointSize = minSize;
    layer->mMaxPointSize = maxSize;
    return true;
}

bool FontData::CmdLayerSetPointSize(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mPointSize = value;
    return true;
}

bool FontData::CmdLayerSetHeight(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mHeight = value;
    return true;
}

bool FontData::CmdLayerSetImage(const Params& params) {
    FontLayer* layer = nullptr;
    std::string fileName;
    if (!DataToLayer(params[0], &layer) || !DataToString(params[1], &fileName))
        return InvalidParameter();
    // The file name is resolved relative to the descriptor's folder.
    const std::string path = GetPathFrom(fileName, GetFileDir(mSourceFile));
    bool isNew = false;
    SharedImageRef image;
    // Without an app, or when the name lies outside the allowed folder, nothing is loaded and the
    // command reports Failed to Load Image.
    if (mApp != nullptr && NamesResourceFile(mSourceFile, fileName))
        image = mApp->GetSharedImage(path, "", &isNew);
    // Null when no image was obtained, which is the only load failure this command detects.
    MemoryImage* loaded = image;
    if (loaded == nullptr)
        return Error("Failed to Load Image");
    // An image already in the table may be drawn elsewhere in its full colours.
    if (isNew)
        loaded->Palletize();
    *layer->mImage = image;
    return true;
}

bool FontData::CmdLayerSetDrawMode(const Params& params) {
    FontLayer* layer = nullptr;
    int mode = 0;
    // Only modes 0 and 1 are accepted; any other integer is a parameter error.
    if (!ReadLayerAndInteger(params, &layer, &mode) || (mode != 0 && mode != 1))
        return InvalidParameter();
    layer->mDrawMode = mode;
    return true;
}

bool FontData::CmdLayerSetColorMult(const Params& params) {
    FontLayer* layer = nullptr;
    // On a bad colour the layer's colour keeps its earlier value and the command fails.
    if (!DataToLayer(params[0], &layer) || !GetColorFromDataElement(params[1], layer->mColorMult))
        return InvalidParameter();
    return true;
}

bool FontData::CmdLayerSetColorAdd(const Params& params) {
    FontLayer* layer = nullptr;
    if (!DataToLayer(params[0], &layer) || !GetColorFromDataElement(params[1], layer->mColorAdd))
        return InvalidParameter();
    return true;
}

bool FontData::CmdLayerSetAscent(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mAscent = value;
    return true;
}

bool FontData::CmdLayerSetAscentPadding(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mAscentPadding = value;
    return true;
}

bool FontData::CmdLayerSetLineSpacingOffset(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mLineSpacingOffset = value;
    return true;
}

bool FontData::CmdLayerSetOffset(const Params& params) {
    FontLayer* layer = nullptr;
    IntVector offset;
    // Exactly two integers: x, then y.
    if (!DataToLayer(params[0], &layer) || !DataToIntVector(params[1], &offset) || offset.size() != 2)
        return InvalidParameter();
    layer->mOffset = TPoint<int>(offset[0], offset[1]);
    return true;
}

bool FontData::CmdLayerSetCharWidths(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector chars;
    IntVector widths;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &chars) ||
        !DataToIntVector(params[2], &widths))
        return InvalidParameter();
    // Lists of different lengths leave every width as it was.
    if (chars.size() != widths.size())
        return Error("List Size Mismatch");
    bool invalidSeen = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Entries that are not one character are skipped, while valid ones still take effect.
        if (IsOneChar(chars[i]))
            layer->mCharData[CharIndex(chars[i][0])].mWidth = widths[i];
        else
            invalidSeen = true;
    }
    return invalidSeen ? InvalidParameter() : true;
}

bool FontData::CmdLayerSetSpacing(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mSpacing = value;
    return true;
}

bool FontData::CmdLayerSetSpacingMult(const Params& params) {
    FontLayer* layer = nullptr;
    double factor = 0.0;
    // All 256 glyphs are scaled, whether set or not. For example, factor 1.5 turns width 7 into 11
    // (10.5 + 0.5).
    if (!DataToLayer(params[0], &layer) || !ReadNumber(params[1], &factor))
        return InvalidParameter();
    // Rounds half up for positive widths: the +0.5 is applied before truncating toward zero.
    for (CharData& glyph : layer->mCharData)
        glyph.mWidth = IntFromDouble(std::trunc(glyph.mWidth * factor + 0.5));
    return true;
}

bool FontData::CmdLayerSetSpacingAdd(const Params& params) {
    FontLayer* layer = nullptr;
    double amount = 0.0;
    if (!DataToLayer(params[0], &layer) || !ReadNumber(params[1], &amount))
        return InvalidParameter();
    // Truncates toward zero after adding. For example, width 7 with 2.6 gives 9, and with -2.6
    // gives 4 (from 4.4).
    for (CharData& glyph : layer->mCharData)
        glyph.mWidth = IntFromDouble(std::trunc(glyph.mWidth + amount));
    return true;
}

bool FontData::CmdLayerSetImageMap(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector chars;
    ListDataElement rects;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &chars) || !DataToList(params[2], &rects))
        return InvalidParameter();
    if (chars.size() != rects.mElementVector.size())
        return Error("List Size Mismatch");
    // Rectangles are checked against this image's size, so LayerSetImage must come before this
    // command in the descriptor.
    Image* image = *layer->mImage;
    if (image == nullptr)
        return Error("Layer image not set");
    bool invalidSeen = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        int rect[4];
        // A bad entry is skipped. An out-of-bounds rectangle, however, stops the command at once,
        // and rectangles stored before it stay.
        if (!IsOneChar(chars[i]) || !ResolvedIntList(rects.mElementVector[i], 4, rect)) {
            invalidSeen = true;
            continue;
        }
        // A negative size would let a glyph reach outside the image as well.
        const std::int64_t right = std::int64_t(rect[0]) + rect[2];
        const std::int64_t bottom = std::int64_t(rect[1]) + rect[3];
        // For example, a 100 x 50 image accepts (90, 0, 10, 50) but rejects (91, 0, 10, 50), whose
        // right edge is 101.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0 || right > image->mWidth ||
            bottom > image->mHeight)
            return Error("Image rectangle out of bounds");
        layer->mCharData[CharIndex(chars[i][0])].mImageRect = TRect<int>(rect[0], rect[1], rect[2], rect[3]);
    }
    // Uses the glyph offsets known now; later LayerSetCharOffsets do not change it.
    std::int64_t defaultHeight = 0;
    // Scans all 256 glyphs, including those set by earlier commands, for the largest image height
    // plus vertical offset. For example, height 12 with offset -2 counts as 10.
    for (const CharData& glyph : layer->mCharData)
        defaultHeight = std::max(defaultHeight, std::int64_t(glyph.mImageRect.mHeight) + glyph.mOffset.mY);
    // Limited to int. It is never below 0, because the scan starts at 0.
    layer->mDefaultHeight = static_cast<int>(std::min<std::int64_t>(defaultHeight, std::numeric_limits<int>::max()));
    return invalidSeen ? InvalidParameter() : true;
}

bool FontData::CmdLayerSetCharOffsets(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector chars;
    ListDataElement offsets;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &chars) || !DataToList(params[2], &offsets))
        return InvalidParameter();
    if (chars.size() != offsets.mElementVector.size())
        return Error("List Size Mismatch");
    bool invalidSeen = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        int offset[2];
        // Each offset must be a list of exactly two integers; otherwise the character is skipped
        // and the command fails after the loop.
        if (IsOneChar(chars[i]) && ResolvedIntList(offsets.mElementVector[i], 2, offset))
            layer->mCharData[CharIndex(chars[i][0])].mOffset = TPoint<int>(offset[0], offset[1]);
        else
            invalidSeen = true;
    }
    return invalidSeen ? InvalidParameter() : true;
}

bool FontData::CmdLayerSetKerningPairs(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector pairs;
    IntVector offsets;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &pairs) ||
        !DataToIntVector(params[2], &offsets))
        return InvalidParameter();
    if (pairs.size() != offsets.size())
        return Error("List Size Mismatch");
    bool invalidSeen = false;
    // Each two-byte pair stores the offset's low byte as a signed value. For example, 130 becomes
    // -126 and -3 stays -3.
    for (size_t i = 0; i < pairs.size(); ++i) {
        // A pair is the character, then the one that follows it. Entries of any other length are
        // skipped but still make the command fail.
        if (pairs[i].size() != 2) {
            invalidSeen = true;
            continue;
        }
        // Kept in 8 bits: larger offsets wrap, as the glyph table stores them.
        layer->mCharData[CharIndex(pairs[i][0])].mKerningOffsets[CharIndex(pairs[i][1])] =
            static_cast<signed char>(static_cast<std::uint8_t>(offsets[i] & 0xFF));
    }
    return invalidSeen ? InvalidParameter() : true;
}

bool FontData::CmdLayerSetBaseOrder(const Params& params) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayerAndInteger(params, &layer, &value))
        return InvalidParameter();
    layer->mBaseOrder = value;
    return true;
}

bool FontData::CmdLayerSetCharOrders(const Params& params) {
    FontLayer* layer = nullptr;
    StringVector chars;
    IntVector orders;
    if (!DataToLayer(params[0], &layer) || !DataToStringVector(params[1], &chars) ||
        !DataToIntVector(params[2], &orders))
        return InvalidParameter();
    if (chars.size() != orders.size())
        return Error("List Size Mismatch");
    bool invalidSeen = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Orders for entries that are not one character are skipped, and the valid ones still
        // apply.
        if (IsOneChar(chars[i]))
            layer->mCharData[CharIndex(chars[i][0])].mOrder = orders[i];
        else
            invalidSeen = true;
    }
    return invalidSeen ? InvalidParameter() : true;
}

} // namespace Tolo
