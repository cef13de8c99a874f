/*
 * Tests the MemoryImage behaviour that depends on a running application and its display: each
 * image's entry in the application's image set, the 16-bit minimum alpha cut, rebuilding pixels
 * from native-format data, purging on a 3D display, and additive blits through the application's
 * clamp table. Each test's fixture builds a ToloAppBase on a ScriptedPlatform and wires a
 * NativeDisplay to it, with a renderer that logs texture removals and can hand back pixels.
 * UseFormat picks between 16-bit 5-6-5 and 32-bit 8-8-8 channel layouts.
 */
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Tolo;

namespace {

// Records what the images ask of the 3D renderer; can hand back recovered pixels.
class Recording3D : public X3DInterface {
public:
    // Every image passed to RemoveMemoryImage, in call order, repeats included.
    std::vector<MemoryImage*> removed;
    bool recover = false;

    Recording3D(NativeDisplay* display, ToloAppBase* app) : X3DInterface(display, app) {}
    void RemoveMemoryImage(MemoryImage* image) override { removed.push_back(image); }
    // While recover is false the renderer reports failure. Once true, it fills every pixel with
    // 0xFF010203 and reports success.
    bool RecoverBits(MemoryImage* image) override {
        if (!recover)
            return false;
        std::fill(image->mBits, image->mBits + image->mWidth * image->mHeight, 0xFF010203u);
        return true;
    }
};

Platform* MakeScripted(ToloAppBase* app) { return new ScriptedPlatform(app); }

// A stand-in for the renderer's texture data: only its address is ever used.
TextureData* FakeTexture() {
    // A static gives FakeTexture a fixed, non-null address.
    static int token;
    return reinterpret_cast<TextureData*>(&token);
}

class MemoryImageAppTest : public testing::Test {
protected:
    std::unique_ptr<ToloAppBase> app;
    NativeDisplay display;
    Recording3D* renderer = nullptr;

    // The platform factory is installed before the application is constructed, and the display and
    // application are then linked both ways.
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeScripted);
        app = std::make_unique<ToloAppBase>();
        renderer = new Recording3D(&display, app.get());
        display.m3DInterface = renderer;
        display.mApp = app.get();
        app->mDisplay = &display;
        UseFormat(32);
    }
    // The application's display pointer is cleared before the application is destroyed, then the
    // factory is reset for the next test.
    void TearDown() override {
        app->mDisplay = nullptr;
        app.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }
    // 16 sets the 5-6-5 masks, shifts and bit counts, and any other value sets 8 bits per channel.
    void UseFormat(int bpp) {
        display.mBitsPerPixel = bpp;
        if (bpp == 16) {
            display.mRedMask = 0xF800, display.mGreenMask = 0x07E0, display.mBlueMask = 0x001F;
            display.mRedShift = 11, display.mGreenShift = 5, display.mBlueShift = 0;
            display.mRedBits = 5, display.mGreenBits = 6, display.mBlueBits = 5;
        } else {
            display.mRedMask = 0xFF0000, display.mGreenMask = 0xFF00, display.mBlueMask = 0xFF;
            display.mRedShift = 16, display.mGreenShift = 8, display.mBlueShift = 0;
            display.mRedBits = 8, display.mGreenBits = 8, display.mBlueBits = 8;
        }
    }
};

} // namespace

// Images made with the default constructor, and their copies, join the application's set and leave
// it when destroyed. An image made with nullptr does not join. Only the two registered images were
// passed to RemoveMemoryImage.
TEST_F(MemoryImageAppTest, ImagesRegisterForTheirLifetime) {
    MemoryImage* seen = nullptr;
    {
        MemoryImage img;
        seen = &img;
        EXPECT_EQ(img.mApp, app.get());
        EXPECT_EQ(app->mMemoryImageSet.count(&img), 1u);
        MemoryImage copy(img);
        EXPECT_EQ(copy.mApp, app.get());
        EXPECT_EQ(app->mMemoryImageSet.size(), 2u);
        MemoryImage loose(nullptr);
        EXPECT_EQ(app->mMemoryImageSet.size(), 2u) << "an image without application stays out";
    }
    EXPECT_TRUE(app->mMemoryImageSet.empty());
    // The display's renderer was told to drop the destroyed images' textures.
    EXPECT_EQ(std::count(renderer->removed.begin(), renderer->removed.end(), seen), 1);
    EXPECT_EQ(renderer->removed.size(), 2u);
}

// The minimum alpha applies only when the display is 16-bit, where a pixel below it becomes fully
// transparent. In 32-bit the same pixel keeps its partial alpha.
TEST_F(MemoryImageAppTest, MinimumAlphaCutsOnlyOn16BitDisplays) {
    const std::uint32_t pixels[] = {0x7FFFFFFF, 0x80FF0000, 0xFF00FF00};
    for (int bpp : {16, 32}) {
        SCOPED_TRACE(bpp);
        UseFormat(bpp);
        MemoryImage img;
        img.SetBits(pixels, 3, 1, true);
        img.mMinAlpha16 = 128;
        const std::uint32_t* native = img.GetNativeAlphaData(&display);
        const unsigned char* runs = img.GetRLAlphaData();
        if (bpp == 16) {
            EXPECT_EQ(native[0], 0u);          // alpha 127 < 128: cut to nothing
            EXPECT_EQ(native[1], 0x80008000u); // 255 * 129 >> 8 = 128 -> 16 << 11
            EXPECT_EQ(runs[0], 1) << "the cut pixel is in the transparent class";
        } else {
            EXPECT_EQ(native[0], 0x7F7F7F7Fu); // 255 * 128 >> 8 = 127
            EXPECT_EQ(runs[0], 2) << "two partial pixels in a row";
        }
    }
}

TEST_F(MemoryImageAppTest, PixelsComeBackInTheApplicationDisplayFormat) {
    UseFormat(16);
    MemoryImage img;
    const std::uint32_t pixel = 0xFFFF8040;
    img.SetBits(&pixel, 1, 1, true);
    // On a 2D display PurgeBits frees the pixels and keeps the native data, and GetBits rebuilds
    // the pixels from the 5-6-5 form.
    img.PurgeBits();
    ASSERT_EQ(img.mBits, nullptr);
    EXPECT_EQ(img.mNativeAlphaData[0], 0xFF00FC08u); // 31 << 11 | 32 << 5 | 8
    // The low bits of each channel are lost: 0xF8, 0x80, 0x40.
    EXPECT_EQ(img.GetBits()[0], 0xFFF88040u);
}

// On a 3D display PurgeBits only sets mPurgeBits until the image has texture data. After that it
// frees the pixels, the palette and the native data. GetBits then asks the renderer for the pixels
// and gets zeros if RecoverBits fails.
TEST_F(MemoryImageAppTest, PurgingOnA3DDisplayWaitsForTheTextures) {
    display.mIs3D = true;
    MemoryImage img;
    const std::uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF};
    img.SetBits(pixels, 2, 1, true);
    ASSERT_TRUE(img.Palletize());
    img.GetNativeAlphaData(&display);

    img.PurgeBits();
    EXPECT_TRUE(img.mPurgeBits);
    EXPECT_NE(img.mColorTable, nullptr) << "no textures yet: nothing is dropped";

    img.mTextureData = FakeTexture();
    img.PurgeBits();
    EXPECT_EQ(img.mBits, nullptr);
    EXPECT_EQ(img.mColorTable, nullptr);
    EXPECT_EQ(img.mColorIndices, nullptr);
    EXPECT_EQ(img.mNativeAlphaData, nullptr) << "palette-sized native data goes with the palette";

    // Unreadable textures give transparent black; readable ones give their pixels.
    EXPECT_EQ(img.GetBits()[1], 0u);
    img.Create(2, 1);
    renderer->recover = true;
    EXPECT_EQ(img.GetBits()[1], 0xFF010203u);

    img.Delete3DBuffers();
    EXPECT_EQ(renderer->removed.back(), &img);
    // The address from FakeTexture is cleared so the image is destroyed holding no texture
    // pointer.
    img.mTextureData = nullptr;
}

// The table maps each channel sum from 0 to 511 onto 0 to 255, clamping at 255. Here 0x10 + 0x10 =
// 0x20, and the changed entry 0x77 shows up in every channel of the result.
TEST_F(MemoryImageAppTest, AdditiveBlitsReadTheApplicationsClampTable) {
    EXPECT_EQ(app->mAdditiveClampTable[100], 100);
    EXPECT_EQ(app->mAdditiveClampTable[255], 255);
    EXPECT_EQ(app->mAdditiveClampTable[511], 255);
    const std::uint32_t one = 0xFF101010;
    MemoryImage src, dest;
    src.SetBits(&one, 1, 1, true);
    dest.SetBits(&one, 1, 1, true);
    app->mAdditiveClampTable[0x20] = 0x77; // visible only if the table is read through the app
    dest.Blt(&src, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_ADDITIVE);
    EXPECT_EQ(dest.GetBits()[0], 0xFF777777u);
}
