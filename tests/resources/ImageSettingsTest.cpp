/*
 * Checks that ApplyImageSettings copies the attributes of a manifest Image entry onto an image
 * that is already loaded. Each case writes a one-entry manifest into a temporary working directory
 * and parses it. It then runs a 2x2 image through ApplyImageSettings and compares the purge,
 * palette, texture-flag, alpha, cel and animation fields with the case row. The image holds three
 * opaque red pixels and one pixel chosen by the case. The working directory is a global, so it is
 * swapped in only for the parse and restored before any assertion can return early.
 */
#include "resources/ResourceManager.h"

#include "core/ToloCommon.h"
#include "graphics/ImageTypes.h"
#include "graphics/MemoryImage.h"
#include "graphics/OffscreenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Tolo;

namespace {

// Words are 0xAARRGGBB: full alpha with full red here, and alpha 0x80 with full blue below, which
// gives the picture one partly transparent pixel.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kHalfBlue = 0x800000FF;

// One row per attribute combination; every field after the two inputs is the value the image must
// hold once the entry's settings are applied.
struct Case {
    const char* mName;
    const char* mAttributes;  // of the one Image entry
    std::uint32_t mLastPixel; // the other three pixels are opaque red
    bool mPurgeBits;
    // Expected state of whether mColorTable is non-null, that is, whether the image ended up held
    // as a palette.
    bool mPalettised;
    bool mWantPalette; // a palettised image keeps wanting its palette
    std::uint32_t mTextureFlags;
    int mMinAlpha16;
    int mCelRows;
    int mCelCols;
    int mAnimType; // -1: no animation given to the image
};

// The two ddsurface rows differ only in their last pixel and minalpha16, yet the expected purge
// and palette results flip, so the pixel content decides the outcome.
const Case kCases[] = {
    {"Plain", "minalpha16=\"9\"", kOpaqueRed, false, true, true, 0, 9, 1, 1, -1},
    {"NoPalette", "nopal=\"\"", kOpaqueRed, false, false, false, 0, 0, 1, 1, -1},
    // Without an application the display is not 3D: "nobits2d" applies, "nobits3d" not.
    {"NoBits2D", "nobits2d=\"\" minalpha16=\"9\"", kOpaqueRed, true, true, true, 0, 0, 1, 1, -1},
    {"NoBits3D", "nobits3d=\"\" minalpha16=\"9\"", kOpaqueRed, false, true, true, 0, 9, 1, 1, -1},
    // An opaque surface image is only marked for its palette and drops its pixel words.
    {"SurfaceOpaque", "ddsurface=\"\"", kOpaqueRed, true, false, true, 0, 0, 1, 1, -1},
    {"SurfaceTranslucent", "ddsurface=\"\" minalpha16=\"3\"", kHalfBlue, false, true, true, 0, 3, 1, 1, -1},
    {"TextureFlags", "a4r4g4b4=\"\" minsubdivide=\"no\" nopal=\"\"", kOpaqueRed, false, false, false,
     IMAGE_FLAG_A4R4G4B4 | IMAGE_FLAG_MIN_SUBDIVIDE, 0, 1, 1, -1},
    {"Wide", "a8r8g8b8=\"\" nopal=\"\"", kOpaqueRed, false, false, false, IMAGE_FLAG_A8R8G8B8, 0, 1, 1, -1},
    {"AnimatedCels", "rows=\"2\" cols=\"1\" anim=\"once\" nopal=\"\"", kOpaqueRed, false, false, false, 0, 0, 2, 1,
     ANIM_ONCE},
    {"CelsWithoutAnimation", "rows=\"1\" cols=\"2\" nopal=\"\"", kOpaqueRed, false, false, false, 0, 0, 1, 2, -1},
};

// Carries no state of its own; each run gets one row of kCases through GetParam.
class ImageSettingsTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ImageSettingsTest, LoadedImageTakesItsEntrysSettings) {
    const Case& c = GetParam();
    const std::string savedWorkingDir = gToloWorkingDir;
    // The manifest name is appended straight onto this prefix, so the file becomes, for example,
    // image_settings_4242_resources.xml in the temp directory; the pid keeps parallel test
    // processes apart.
    gToloWorkingDir = ::testing::TempDir() + StrFormat("image_settings_%d_", static_cast<int>(getpid()));
    {
        // The inner scope closes the stream, so the file is flushed before the parser opens it.
        std::ofstream out(gToloWorkingDir + "resources.xml");
        out << "<ResourceManifest><Resources id=\"A\"><Image path=\"pic.png\" id=\"PIC\" " << c.mAttributes
            << "/></Resources></ResourceManifest>";
    }
    ResourceManager manager(nullptr);
    const bool parsed = manager.ParseResourcesFile("resources.xml");
    // The file is removed and the global restored before the assertion, so a failed parse leaves
    // neither behind.
    std::remove((gToloWorkingDir + "resources.xml").c_str());
    gToloWorkingDir = savedWorkingDir;
    ASSERT_TRUE(parsed) << manager.GetErrorText();

    OffscreenImage image(nullptr, nullptr);
    const std::uint32_t pixels[4] = {kOpaqueRed, kOpaqueRed, kOpaqueRed, c.mLastPixel};
    image.SetBits(pixels, 2, 2, false);
    // at() throws if "PIC" was not registered, which fails the test instead of dereferencing a
    // missing entry.
    const auto& res = *static_cast<ResourceManager::ImageRes*>(manager.mImageMap.at("PIC"));
    manager.ApplyImageSettings(res, &image);

    EXPECT_EQ(image.mPurgeBits, c.mPurgeBits);
    EXPECT_EQ(image.mColorTable != nullptr, c.mPalettised);
    EXPECT_EQ(image.mWantPalette, c.mWantPalette);
    EXPECT_EQ(image.mTextureFlags, c.mTextureFlags);
    EXPECT_EQ(image.mMinAlpha16, c.mMinAlpha16);
    EXPECT_EQ(image.mCelRows, c.mCelRows);
    EXPECT_EQ(image.mCelCols, c.mCelCols);
    // A negative mAnimType marks rows that give no anim attribute, so no animation object may be
    // attached.
    if (c.mAnimType < 0) {
        EXPECT_EQ(image.mAnimInfo, nullptr);
    } else {
        ASSERT_NE(image.mAnimInfo, nullptr);
        EXPECT_EQ(image.mAnimInfo->mAnimType, c.mAnimType);
        // The image has its own copy.
        EXPECT_NE(image.mAnimInfo.get(), &res.mAnimInfo);
    }
}

// Test names come from mName, e.g.
// Attributes/ImageSettingsTest.LoadedImageTakesItsEntrysSettings/SurfaceOpaque, and must stay
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(Attributes, ImageSettingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.mName); });
