// The generated content's "LoadingThread" group loaded through the manager, each picture
// compared with libpng's own decode of its file: the pixels, the alpha flags, and the
// palette form the manager chooses for pictures of few colours.
#include "app/audio/SoundManager.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

const char kGroup[] = "LoadingThread";
const std::string kContentDir = std::string(TOLO_CONTENT_DIR) + "/";

Platform* MakePlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

struct Decoded {
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint32_t> mPixels; // 0xAARRGGBB
    std::string mError;
};

// libpng's simplified reader straight to BGRA bytes, which are 0xAARRGGBB words on a
// little-endian machine (the words are put together from the bytes, so any machine works).
Decoded DecodeWithLibpng(const std::string& path) {
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        decoded.mError = image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        decoded.mError = image.message;
        return decoded;
    }
    decoded.mWidth = static_cast<int>(image.width);
    decoded.mHeight = static_cast<int>(image.height);
    decoded.mPixels.resize(static_cast<size_t>(decoded.mWidth) * decoded.mHeight);
    for (size_t i = 0; i < decoded.mPixels.size(); ++i) {
        const unsigned char* p = &bytes[i * 4];
        decoded.mPixels[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                             (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return decoded;
}

class LoadedGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageLib::EnableAllDecoders();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = kContentDir;
        ToloAppBase::SetPlatformFactory(&MakePlatform);
        mApp = std::make_unique<ToloAppBase>();
        mApp->mSoundManager = new SoundManager(); // silent: sounds only take a slot
        mManager = mApp->mResourceManager;
    }
    void TearDown() override {
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        gToloWorkingDir = mSavedWorkingDir;
    }

    std::string mSavedWorkingDir;
    std::unique_ptr<ToloAppBase> mApp;
    ResourceManager* mManager = nullptr;
};

TEST_F(LoadedGroupTest, EveryPictureMatchesLibpngsDecodeOfItsFile) {
    ASSERT_TRUE(mManager->ParseResourcesFile("properties/resources.xml")) << mManager->GetErrorText();
    ASSERT_TRUE(mManager->LoadResources(kGroup)) << mManager->GetErrorText();

    int compared = 0;
    int palettised = 0;
    for (const auto& entry : mManager->mImageMap) {
        auto* res = static_cast<ResourceManager::ImageRes*>(entry.second);
        if (res->mResGroup != kGroup || res->mFromProgram || res->mIsEmpty)
            continue;
        SCOPED_TRACE(res->mId + " " + res->mPath);
        // The content names no alpha files and asks for no purged or surface-only images:
        // what is loaded is the file's picture alone.
        ASSERT_TRUE(res->mAlphaImagePath.empty() && res->mAlphaGridPath.empty());
        ASSERT_FALSE(res->mPurgeBits || res->mNativeSurface);

        const Decoded expected = DecodeWithLibpng(kContentDir + res->mPath);
        ASSERT_TRUE(expected.mError.empty()) << expected.mError;
        auto* image = static_cast<NativeImage*>(res->mImage.GetImage());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->mWidth, expected.mWidth);
        ASSERT_EQ(image->mHeight, expected.mHeight);

        bool hasTrans = false;
        bool hasAlpha = false;
        std::set<std::uint32_t> colours;
        for (std::uint32_t pixel : expected.mPixels) {
            const std::uint32_t alpha = pixel >> 24;
            hasTrans = hasTrans || alpha == 0;
            hasAlpha = hasAlpha || (alpha != 0 && alpha != 255);
            colours.insert(pixel);
        }
        EXPECT_EQ(image->mHasTrans, hasTrans);
        EXPECT_EQ(image->mHasAlpha, hasAlpha);

        // Pictures of at most 256 colours are held as a palette of them, in order of first
        // appearance, and the pixel words are dropped.
        const bool fewColours = res->mPalettize && colours.size() <= 256;
        ASSERT_EQ(image->mColorTable != nullptr, fewColours);
        size_t mismatches = 0;
        if (fewColours) {
            ++palettised;
            EXPECT_EQ(image->mBits, nullptr);
            std::vector<std::uint32_t> order;
            std::set<std::uint32_t> seen;
            for (std::uint32_t pixel : expected.mPixels) {
                if (seen.insert(pixel).second)
                    order.push_back(pixel);
            }
            for (size_t i = 0; i < order.size(); ++i)
                mismatches += image->mColorTable[i] != order[i];
            for (size_t i = 0; i < expected.mPixels.size(); ++i)
                mismatches += image->mColorTable[image->mColorIndices[i]] != expected.mPixels[i];
        } else {
            ASSERT_NE(image->mBits, nullptr);
            for (size_t i = 0; i < expected.mPixels.size(); ++i)
                mismatches += image->mBits[i] != expected.mPixels[i];
        }
        EXPECT_EQ(mismatches, 0u);
        ++compared;
    }
    // The group's pictures, both the palettised and the full-colour kind.
    EXPECT_GT(compared, 600);
    EXPECT_GT(palettised, 0);
    EXPECT_LT(palettised, compared);
}

} // namespace
