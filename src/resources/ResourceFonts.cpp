// Loading font entries: system fonts, duplicates of other entries, and image fonts from a
// descriptor or from a legacy glyph strip with its width file.
#include "resources/ResourceManager.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/Image.h"
#include "graphics/software/NativeImage.h"
#include "resources/SharedImage.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/FontLayer.h"
#include "ui/fonts/ImageFont.h"
#include "ui/fonts/SysFont.h"

#include <vector>

namespace Tolo {

namespace {

const char kRefPrefix[] = "!ref:";
const char kTagSeparators[] = ", \r\n\t";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A run of separators is one cut, so no tag is ever empty.
std::vector<std::string> SplitTags(const std::string& tags) {
    std::vector<std::string> pieces;
    std::string::size_type start = tags.find_first_not_of(kTagSeparators);
    while (start != std::string::npos) {
        const std::string::size_type end = tags.find_first_of(kTagSeparators, start);
        pieces.push_back(tags.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = tags.find_first_not_of(kTagSeparators, end);
    }
    return pieces;
}

// The strip goes to the font's only layer, which deletes it with the font data. Duplicates
// of the font (a widget's copy, a "!ref:" entry) share that data and keep drawing from the
// strip after this entry's own font is gone.
ImageFont* NewGlyphStripFont(NativeImage* strip, const std::string& widthFile) {
    auto* font = new ImageFont(strip, widthFile);
    SharedImageRef* held =
        font->mFontData->mFontLayerList.empty() ? nullptr : font->mFontData->mFontLayerList.front().mImage.get();
    if (held != nullptr && held->mUnsharedImage == strip)
        held->mOwnsUnshared = true;
    else
        delete strip;
    return font;
}

} // namespace

void ResourceManager::FontRes::DeleteResource() {
    delete mFont;
    mFont = nullptr;
    mGlyphImage = nullptr;
}

bool ResourceManager::DoLoadFont(FontRes* res) {
    Font* font = nullptr;
    if (res->mIsSysFont) {
        auto* sysFont = new SysFont(res->mPath, res->mFontSize, res->mBold, res->mItalic, res->mUnderline);
        sysFont->mDrawShadow = res->mShadow;
        sysFont->mSimulateBold = false;
        font = sysFont;
    } else if (res->mImagePath.empty() && StartsWith(res->mPath, kRefPrefix)) {
        const std::string ref = res->mPath.substr(std::char_traits<char>::length(kRefPrefix));
        Font* original = GetFont(ref);
        if (original == nullptr)
            return Fail("Ref font not found: " + ref);
        font = original->Duplicate();
        if (font == nullptr) {
            res->mFont = nullptr;
            ResourceLoadedHook(res);
            return true;
        }
    } else if (res->mImagePath.empty()) {
        if (!IsPathInsideFolder(res->mPath))
            return Fail(StrFormat("Failed to load font: %s", res->mPath.c_str()));
        font = new ImageFont(mApp, gToloWorkingDir + res->mPath);
    } else {
        // The glyph image's path is taken as written, without the default folder.
        NativeImage* strip = mApp == nullptr || !IsPathInsideFolder(res->mImagePath)
                                 ? nullptr
                                 : mApp->GetImage(gToloWorkingDir + res->mImagePath, true);
        if (strip == nullptr)
            return Fail(StrFormat("Failed to load image: %s", res->mImagePath.c_str()));
        if (!IsPathInsideFolder(res->mPath)) {
            delete strip;
            return Fail(StrFormat("Failed to load font: %s", res->mPath.c_str()));
        }
        res->mGlyphImage = strip;
        font = NewGlyphStripFont(strip, gToloWorkingDir + res->mPath);
    }

    if (auto* imageFont = dynamic_cast<ImageFont*>(font)) {
        if (imageFont->mFontData == nullptr || !imageFont->mFontData->mInitialized) {
            delete font;
            res->mGlyphImage = nullptr;
            return Fail(StrFormat("Failed to load font: %s", res->mPath.c_str()));
        }
        const bool scaled = res->mScale != 1.0;
        if (scaled)
            imageFont->SetScale(res->mScale);
        const std::vector<std::string> tags = SplitTags(res->mTags);
        for (const std::string& tag : tags)
            imageFont->AddTag(tag);
        if (!res->mTags.empty() || scaled)
            imageFont->Prepare();
    }
    res->mFont = font;
    ResourceLoadedHook(res);
    return true;
}

} // namespace Tolo
