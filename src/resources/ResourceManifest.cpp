// Reading the resource manifest: groups of image, sound and font entries with their options.
#include "resources/ResourceManager.h"

#include "core/XMLElement.h"
#include "app/ToloAppBase.h"
#include "core/XMLParser.h"
#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Tolo {

namespace {

// The one start tag accepted as the document's first element.
const char* const kManifestRoot = "ResourceManifest";

// Presence alone counts: nopal="false" still turns palettizing off.
bool HasAttribute(const XMLElement& element, const char* name) {
    return element.mAttributes.find(name) != element.mAttributes.end();
}

// The attribute's value, or null when absent.
const std::string* FindAttribute(const XMLElement& element, const char* name) {
    const auto found = element.mAttributes.find(name);
    return found != element.mAttributes.end() ? &found->second : nullptr;
}

std::string AttributeOr(const XMLElement& element, const char* name, const std::string& fallback) {
    const std::string* value = FindAttribute(element, name);
    return value != nullptr ? *value : fallback;
}

// One trailing "/" or "\" removed.
std::string WithoutTrailingSeparator(std::string text) {
    if (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

// Converted from the start and from after every ",": "3,,5" gives 3, 0, 5.
std::vector<int> ParseIntList(const std::string& text) {
    std::vector<int> values;
    size_t start = 0;
    for (;;) {
        // atoi stops at the comma. An empty piece or empty text gives 0, so "" yields a single 0.
        values.push_back(std::atoi(text.c_str() + start));
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

struct AnimName {
    const char* mName;
    AnimType mType;
};

// Matched without case against the anim attribute; a name not listed here fails the entry.
const AnimName kAnimNames[] = {
    {"none", ANIM_NONE},
    {"once", ANIM_ONCE},
    {"loop", ANIM_LOOP},
    {"pingpong", ANIM_PINGPONG},
};

} // namespace

bool ResourceManager::ParseResourcesFile(const std::string& fileName) {
    // The reader stays in mParser for the whole parse so that Fail can add its line and file to
    // each message; DoParseResources deletes it.
    mParser = new XMLParser();
    if (!mParser->OpenFile(gToloWorkingDir + fileName)) {
        delete mParser;
        mParser = nullptr;
        return Fail("Resource file not found: " + fileName);
    }

    // Comments are asked for: an entry's start tag must be followed at once by its end tag.
    mParser->SetReturnComments(true);
    XMLElement element;
    // Elements before the first start tag, such as comments or a declaration, are skipped. The
    // first start tag must be the manifest root.
    while (!mParser->HasFailed()) {
        if (!mParser->NextElement(&element)) {
            // The reader ends its input without a text of its own.
            const std::string& readerError = mParser->GetErrorText();
            Fail(readerError.empty() ? "Expecting ResourceManifest tag" : readerError);
            break;
        }
        if (element.mType == XMLElement::TYPE_START) {
            if (element.mValue != kManifestRoot)
                Fail("Expecting ResourceManifest tag");
            break;
        }
    }
    if (mParser->HasFailed())
        Fail("Expecting ResourceManifest tag");
    // Called even after a failure, so that the reader is deleted. Its result is false whenever any
    // failure has been recorded.
    return DoParseResources();
}

bool ResourceManager::ReparseResourcesFile(const std::string& fileName) {
    // The flag is restored afterwards, so redefinitions are allowed only for this one file.
    const bool previous = mAllowRedefinition;
    mAllowRedefinition = true;
    const bool result = ParseResourcesFile(fileName);
    mAllowRedefinition = previous;
    return result;
}

bool ResourceManager::DoParseResources() {
    if (!mParser->HasFailed()) {
        XMLElement element;
        while (mParser->NextElement(&element)) {
            if (element.mType == XMLElement::TYPE_START) {
                if (element.mValue != "Resources") {
                    Fail("Invalid Section '" + element.mValue + "'");
                    break;
                }
                // Each Resources section sets the group that ParseCommonResource stamps on its
                // entries. Entries are appended to that group's list in manifest order.
                mCurResGroup = AttributeOr(element, "id", "");
                mCurResGroupList = &mGroupLists[mCurResGroup];
                if (mCurResGroup.empty()) {
                    Fail("No id specified.");
                    break;
                }
                if (!ParseResources())
                    break;
            } else if (element.mType == XMLElement::TYPE_ELEMENT) {
                Fail("Element Not Expected '" + element.mValue + "'");
                break;
            }
        }
    }
    if (mParser->HasFailed())
        Fail(mParser->GetErrorText());
    delete mParser;
    mParser = nullptr;
    return !mHasFailed;
}

// Input that ends inside a group must fail the parse, whether or not the reader has a text.
bool ResourceManager::FailAtEnd() {
    if (mParser->HasFailed())
        return Fail(mParser->GetErrorText());
    return Fail("Unexpected end of file.");
}

// Reads one group's entries up to its end tag and returns true there. Elements of other kinds,
// such as comments, are passed over.
bool ResourceManager::ParseResources() {
    XMLElement element;
    for (;;) {
        if (!mParser->NextElement(&element))
            return FailAtEnd();
        if (element.mType == XMLElement::TYPE_START) {
            bool parsed = false;
            if (element.mValue == "Image")
                parsed = ParseImageResource(element);
            else if (element.mValue == "Sound")
                parsed = ParseSoundResource(element);
            else if (element.mValue == "Font")
                parsed = ParseFontResource(element);
            else if (element.mValue == "SetDefaults")
                parsed = ParseSetDefaults(element);
            else
                return Fail("Invalid Section '" + element.mValue + "'");
            // A false step has already recorded its failure.
            if (!parsed)
                return false;
            // Entries carry only attributes: their end tag must follow at once.
            if (!mParser->NextElement(&element))
                return FailAtEnd();
            if (element.mType != XMLElement::TYPE_END)
                return Fail("Unexpected element found.");
        } else if (element.mType == XMLElement::TYPE_ELEMENT) {
            return Fail("Element Not Expected '" + element.mValue + "'");
        } else if (element.mType == XMLElement::TYPE_END) {
            return true;
        }
    }
}

bool ResourceManager::ParseCommonResource(XMLElement& element, BaseRes* res, ResMap& map) {
    mLastWasRedefinition = false;
    const std::string path = AttributeOr(element, "path", "");
    if (path.empty())
        return Fail("No path specified.");

    // Every attribute is kept for GetImageAttributes, including the ones also read into fields.
    res->mAttributes.clear();
    for (const auto& attribute : element.mAttributes)
        res->mAttributes[attribute.first] = attribute.second;
    res->mFromProgram = false;
    res->mIsEmpty = false;
    // A path starting with "!" is kept as written. "!program" marks an entry the program supplies
    // and "!empty" a blank one. Any other such path, like a font's "!sys:" path, sets neither
    // flag.
    if (path[0] == '!') {
        res->mPath = path;
        res->mFromProgram = path == "!program";
        res->mIsEmpty = path == "!empty";
    } else {
        res->mPath = GetPathFrom(path, mDefaultPath);
    }

    const std::string* id = FindAttribute(element, "id");
    // With prefix "IMG_" and id "BG" the id is "IMG_BG". Without an id attribute, the name comes
    // from the resolved path.
    res->mId = mDefaultIdPrefix + (id != nullptr ? *id : GetFileName(res->mPath, true));
    res->mResGroup = mCurResGroup;

    // A duplicate id leaves the map and group list untouched; ParseEntry then deletes the fresh
    // entry or merges it.
    if (map.insert(ResMap::value_type(res->mId, res)).second) {
        if (mCurResGroupList != nullptr)
            mCurResGroupList->push_back(res);
        return true;
    }
    // Tells ParseEntry this failure was a duplicate, the only failure a reparse may excuse.
    mLastWasRedefinition = true;
    return Fail("Resource already defined.");
}

ResourceManager::BaseRes* ResourceManager::ParseEntry(XMLElement& element, BaseRes* fresh, ResMap& map) {
    if (ParseCommonResource(element, fresh, map))
        return fresh;
    if (!(mLastWasRedefinition && mAllowRedefinition)) {
        delete fresh;
        return nullptr;
    }
    // The existing entry takes the new definition and keeps its group, place and object.
    mErrorText.clear();
    mHasFailed = false;
    // The insert failed on this id, so the entry is present. Only the common fields move over; the
    // caller then rewrites the kind-specific fields on the existing entry.
    BaseRes* existing = map[fresh->mId];
    existing->mPath = fresh->mPath;
    existing->mAttributes = fresh->mAttributes;
    existing->mFromProgram = fresh->mFromProgram;
    existing->mIsEmpty = fresh->mIsEmpty;
    delete fresh;
    return existing;
}

bool ResourceManager::ParseImageResource(XMLElement& element) {
    // Null means a failure is already recorded and the fresh entry has been deleted.
    ImageRes* res = static_cast<ImageRes*>(ParseEntry(element, new ImageRes(), mImageMap));
    if (res == nullptr)
        return false;

    res->mPalettize = !HasAttribute(element, "nopal");
    res->mA4R4G4B4 = HasAttribute(element, "a4r4g4b4");
    res->mA8R8G8B8 = HasAttribute(element, "a8r8g8b8");
    res->mMinSubdivide = HasAttribute(element, "minsubdivide");
    res->mNativeSurface = HasAttribute(element, "ddsurface");
    // Picks which of nobits3d and nobits2d applies; nobits applies either way. With no
    // application, only nobits2d counts.
    const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
    res->mPurgeBits = HasAttribute(element, "nobits") || (is3D && HasAttribute(element, "nobits3d")) ||
                      (!is3D && HasAttribute(element, "nobits2d"));

    if (const std::string* alphaImage = FindAttribute(element, "alphaimage"))
        res->mAlphaImagePath = GetPathFrom(*alphaImage, mDefaultPath);
    // Reset to the default so a redefined entry does not keep an earlier value when the attribute
    // is absent. Text that sscanf cannot read leaves the default.
    res->mAlphaColor = 0xFFFFFF;
    if (const std::string* alphaColor = FindAttribute(element, "alphacolor"))
        std::sscanf(alphaColor->c_str(), "%x", &res->mAlphaColor);
    res->mMinAlpha16 = 0;
    if (const std::string* minAlpha = FindAttribute(element, "minalpha16"))
        std::sscanf(minAlpha->c_str(), "%d", &res->mMinAlpha16);
    if (const std::string* variant = FindAttribute(element, "variant"))
        res->mVariant = *variant;
    if (const std::string* alphaGrid = FindAttribute(element, "alphagrid"))
        res->mAlphaGridPath = GetPathFrom(*alphaGrid, mDefaultPath);
    // A missing attribute means 1; a non-numeric one reads as 0 and fails below.
    const int rows = std::atoi(AttributeOr(element, "rows", "1").c_str());
    const int cols = std::atoi(AttributeOr(element, "cols", "1").c_str());
    // Cel sizes divide by these; the entry stays after a failed parse, so it never takes them.
    if (rows < 1 || cols < 1)
        return Fail("Invalid rows or cols.");
    res->mRows = rows;
    res->mCols = cols;

    const std::string anim = AttributeOr(element, "anim", "none");
    const AnimName* animName = nullptr;
    for (const AnimName& candidate : kAnimNames) {
        // The names are distinct, so at most one matches.
        if (stricmp(anim.c_str(), candidate.mName) == 0)
            animName = &candidate;
    }
    if (animName == nullptr)
        return Fail("Invalid animation type.");
    res->mAnimInfo.mAnimType = animName->mType;
    // Delays and frame lists are read only for animated entries. Without framedelay, the AnimInfo
    // keeps its current frame delay.
    if (animName->mType != ANIM_NONE) {
        if (const std::string* frameDelay = FindAttribute(element, "framedelay"))
            res->mAnimInfo.mFrameDelay = std::atoi(frameDelay->c_str());
        const int beginDelay = std::atoi(AttributeOr(element, "begindelay", "0").c_str());
        const int endDelay = std::atoi(AttributeOr(element, "enddelay", "0").c_str());
        if (const std::string* perFrame = FindAttribute(element, "perframedelay"))
            res->mAnimInfo.mPerFrameDelay = ParseIntList(*perFrame);
        if (const std::string* frameMap = FindAttribute(element, "framemap"))
            res->mAnimInfo.mFrameMap = ParseIntList(*frameMap);
        // No image has more cels along a side than pixels: a larger count is damage, and it must
        // not size the animation's tables.
        const int cels = std::min(std::max(res->mRows, res->mCols), ImageLib::kMaxImageSide);
        // With 4 rows and 8 cols, the animation is computed over 8 cels.
        res->mAnimInfo.Compute(cels, beginDelay, endDelay);
    }
    return true;
}

bool ResourceManager::ParseSoundResource(XMLElement& element) {
    SoundRes* res = static_cast<SoundRes*>(ParseEntry(element, new SoundRes(), mSoundMap));
    if (res == nullptr)
        return false;
    // Without volume the entry keeps -1, and DoLoadSound leaves the base volume alone. Unreadable
    // text leaves the value as it was.
    if (const std::string* volume = FindAttribute(element, "volume"))
        std::sscanf(volume->c_str(), "%lf", &res->mVolume);
    if (const std::string* pan = FindAttribute(element, "pan"))
        std::sscanf(pan->c_str(), "%d", &res->mPan);
    return true;
}

bool ResourceManager::ParseFontResource(XMLElement& element) {
    FontRes* res = static_cast<FontRes*>(ParseEntry(element, new FontRes(), mFontMap));
    if (res == nullptr)
        return false;
    if (const std::string* image = FindAttribute(element, "image"))
        res->mImagePath = *image;
    if (const std::string* tags = FindAttribute(element, "tags"))
        res->mTags = *tags;
    if (const std::string* scale = FindAttribute(element, "scale"))
        res->mScale = std::atof(scale->c_str());

    // A "!sys:" path names a system font: "!sys:Mono" becomes "Mono", and a positive size is
    // required.
    static const std::string kSysPrefix = "!sys:";
    if (res->mPath.compare(0, kSysPrefix.size(), kSysPrefix) != 0) {
        res->mIsSysFont = false;
        return true;
    }
    res->mIsSysFont = true;
    res->mPath = res->mPath.substr(kSysPrefix.size());
    res->mFontSize = std::atoi(AttributeOr(element, "size", "0").c_str());
    // A missing, zero, negative or non-numeric size fails the entry.
    if (res->mFontSize <= 0)
        return Fail("SysFont needs point size");
    res->mBold = HasAttribute(element, "bold");
    res->mItalic = HasAttribute(element, "italic");
    res->mShadow = HasAttribute(element, "shadow");
    res->mUnderline = HasAttribute(element, "underline");
    return true;
}

bool ResourceManager::ParseSetDefaults(XMLElement& element) {
    // Stored with exactly one trailing "/": "gfx" and "gfx\" both become "gfx/".
    if (const std::string* path = FindAttribute(element, "path"))
        mDefaultPath = WithoutTrailingSeparator(*path) + "/";
    if (const std::string* prefix = FindAttribute(element, "idprefix"))
        mDefaultIdPrefix = WithoutTrailingSeparator(*prefix);
    return true;
}

} // namespace Tolo
