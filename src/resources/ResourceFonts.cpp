// Loading font entries: system fonts, duplicates of other entries, and image fonts from a
// descriptor or from a legacy glyph strip with its width file.
#include "resources/ResourceManager.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/Image.h"
#include "graphics/software/NativeImage.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/SysFont.h"

namespace Tolo {

namespace {

const char kRefPrefix[] = "!ref:";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The image font is not part of this build yet: every image-font entry fails to load as a
// font whose data never initialised.
Font* NewDescriptorFont(ToloAppBase*, const std::string&) { return nullptr; }
Font* NewGlyphStripFont(Image*, const std::string&) { return nullptr; }

} // namespace

void ResourceManager::FontRes::DeleteResource() {
    delete mFont;
    mFont = nullptr;
    delete mGlyphImage;
    mGlyphImage = nullptr;
}

bool ResourceManager::DoLoadFont(FontRes* res) {
    Font* font = nullptr;
    bool isImageFont = false;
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
        font = NewDescriptorFont(mApp, gToloWorkingDir + res->mPath);
        isImageFont = true;
    } else {
        // The glyph image's path is taken as written, without the default folder.
        Image* glyphs = mApp == nullptr ? nullptr : mApp->GetImage(gToloWorkingDir + res->mImagePath, true);
        if (glyphs == nullptr)
            return Fail(StrFormat("Failed to load image: %s", res->mImagePath.c_str()));
        delete res->mGlyphImage;
        res->mGlyphImage = glyphs;
        font = NewGlyphStripFont(glyphs, gToloWorkingDir + res->mPath);
        isImageFont = true;
    }

    if (isImageFont && font == nullptr) {
        delete res->mGlyphImage;
        res->mGlyphImage = nullptr;
        return Fail(StrFormat("Failed to load font: %s", res->mPath.c_str()));
    }
    res->mFont = font;
    ResourceLoadedHook(res);
    return true;
}

} // namespace Tolo
