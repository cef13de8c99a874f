// The renderer's set-up, frame state and image textures, seen through the OpenGL calls
// it makes.
#include "GLTestSupport.h"

#include "graphics/NativeDisplay.h"

#include <string>

using namespace Tolo;

namespace {

// The whole of a 100 x 100 image as a source rectangle; such an image lands in a 128 x 128
// texture, as the upload test checks.
const TRect<int> kWhole100(0, 0, 100, 100);

} // namespace

// A name counts only where it stands whole: a separator or the string's start before it, and a
// separator or the string's end after it. Tabs and newlines count as separators, so "XGL_EXT_bgra"
// fails on the character before the name.
TEST(CheckExtension, FirstOccurrenceAsAWholeName) {
    struct Case {
        const char* extensions;
        bool offered;
    };
    const Case cases[] = {
        {"GL_EXT_bgra GL_ARB_multitexture", true},
        {"GL_ARB_multitexture GL_EXT_bgra", true},
        {"GL_ARB_multitexture\tGL_EXT_bgra\n", true},
        {"GL_EXT_bgra", true},
        // Only the first occurrence counts, even when the exact name comes later.
        {"GL_EXT_bgra_extended GL_EXT_bgra", false},
        {"XGL_EXT_bgra", false},
        {"GL_EXT_bgr", false},
        {"", false},
        {nullptr, false}, // no current context
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckExtension(c.extensions, "GL_EXT_bgra"), c.offered) << (c.extensions ? c.extensions : "null");
}

// Init3D sets the projection first, then the model-view state, then reads the extension string
// once and the largest texture size once. The 640 x 480 in Ortho2D are the fixture's screen size,
// and gCurTexture ends at 0, so nothing counts as bound.
TEST_F(GLRecordingTest, SetUpProjectionAndState) {
    mRenderer->Init3D();
    std::vector<std::string> names;
    for (const GLCall& call : mGL.mCalls)
        names.push_back(call.name);
    const std::vector<std::string> expected = {"MatrixMode",  "LoadIdentity", "Ortho2D",    "MatrixMode",
                                               "ShadeModel",  "ClearColor",   "Disable",    "Enable",
                                               "PixelStorei", "GetString",    "GetIntegerv"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(mGL.mCalls[0].args[0], GL_PROJECTION);
    // Left 0, right the width, bottom the height, top 0: y grows downwards.
    EXPECT_EQ(mGL.mCalls[2].args, (std::vector<double>{0, 640, 480, 0}));
    EXPECT_EQ(mGL.mCalls[3].args[0], GL_MODELVIEW);
    EXPECT_EQ(mGL.mCalls[4].args[0], GL_SMOOTH);
    // ClearColor is recorded as doubles made from floats, so the expected values are written as
    // 0.3f; the double 0.3 would not compare equal.
    EXPECT_EQ(mGL.mCalls[5].args, (std::vector<double>{0.3f, 0.3f, 0.3f, 0.0f}));
    EXPECT_EQ(mGL.mCalls[6].args[0], GL_DEPTH_TEST);
    EXPECT_EQ(mGL.mCalls[7].args[0], GL_TEXTURE_2D);
    // An unpack alignment of 1 lets rows of any width upload without padding at the end of each
    // row.
    EXPECT_EQ(mGL.mCalls[8].args, (std::vector<double>{GL_UNPACK_ALIGNMENT, 1}));
    // With the fixture's default extension string both flags end up true.
    EXPECT_TRUE(gHasBGRExtension);
    EXPECT_TRUE(gHasEdgeClampExtension);
    EXPECT_EQ(gCurTexture, 0u);
}

TEST_F(GLRecordingTest, ExtensionsAndTextureLimits) {
    struct Case {
        const char* extensions; // null: no string at all
        GLint maxSize;
        bool bgr, edgeClamp;
        int maxSide, minSide, ratio;
    };
    // A reported size of 2048 is capped at 1024 and 512 is kept. A size of 0 gives 64 x 64
    // textures with aspect ratio 1. A missing extension string still lets Init3D succeed, with
    // neither extension. The SGIS spelling of edge clamp counts as edge clamp.
    const Case cases[] = {
        {"GL_SGIS_texture_edge_clamp", 2048, false, true, 1024, 1, 65536},
        {"GL_EXT_bgra GL_EXT_texture_edge_clamp", 512, true, true, 512, 1, 65536},
        {"GL_EXT_bgra", 0, true, false, 64, 64, 1},
        {nullptr, 1024, false, false, 1024, 1, 65536},
    };
    for (const Case& c : cases) {
        // This keeps a missing extension string apart from an empty one.
        mGL.mNoExtensionString = c.extensions == nullptr;
        mGL.mExtensions = c.extensions != nullptr ? c.extensions : "";
        mGL.mMaxTextureSize = c.maxSize;
        // Each case runs Init3D again on the same renderer. The texture limits are static members
        // of TextureData, so each run overwrites the one before.
        EXPECT_TRUE(mRenderer->Init3D());
        // The largest size differs in every case, so printing it names the failing case.
        EXPECT_EQ(gHasBGRExtension, c.bgr) << c.maxSize;
        EXPECT_EQ(gHasEdgeClampExtension, c.edgeClamp) << c.maxSize;
        EXPECT_EQ(TextureData::mMaxTextureWidth, c.maxSide) << c.maxSize;
        EXPECT_EQ(TextureData::mMaxTextureHeight, c.maxSide) << c.maxSize;
        EXPECT_EQ(TextureData::mMinTextureWidth, c.minSide) << c.maxSize;
        EXPECT_EQ(TextureData::mMaxTextureAspectRatio, c.ratio) << c.maxSize;
    }
}

// Full screen forces mRedrawAllWhenDirty on; in a window Init3D leaves it false as set.
TEST_F(GLRecordingTest, FullScreenRedrawsEverythingWhenDirty) {
    mApp->mPhysWindowed = true;
    mApp->mRedrawAllWhenDirty = false;
    mRenderer->Init3D();
    EXPECT_FALSE(mApp->mRedrawAllWhenDirty);
    mApp->mPhysWindowed = false;
    mRenderer->Init3D();
    EXPECT_TRUE(mApp->mRedrawAllWhenDirty);
}

// Flush(false) swaps only once a scene has begun; Flush(true) swaps even when nothing was drawn.
TEST_F(GLRecordingTest, SceneBeginsWithTheFirstDrawAndEndsWithTheSwap) {
    // Nothing drawn: only a forced flush swaps.
    mRenderer->Flush(false);
    EXPECT_EQ(mGL.Count("SwapBuffers"), 0);
    mRenderer->Flush(true);
    EXPECT_EQ(mGL.Count("SwapBuffers"), 1);

    // Clear empties the record, so the swap counted below comes from the next flush alone.
    mGL.Clear();
    mRenderer->FillRect(TRect<int>(0, 0, 4, 4), Color(1, 2, 3), DRAW_MODE_NORMAL);
    mRenderer->FillRect(TRect<int>(0, 0, 4, 4), Color(1, 2, 3), DRAW_MODE_ADDITIVE);
    // The frame state is set once; each draw sets its blend function.
    EXPECT_EQ(mGL.Count("TexEnvi"), 1);
    EXPECT_EQ(mGL.Calls("Enable").front().args[0], GL_BLEND);
    const std::vector<GLCall> blends = mGL.Calls("BlendFunc");
    // There are three blend functions for two draws: one from the frame state set when the scene
    // begins, then one for each draw. Normal mode uses one minus source alpha; additive uses
    // GL_ONE.
    ASSERT_EQ(blends.size(), 3u);
    EXPECT_EQ(blends[0].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(blends[1].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(blends[2].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_TRUE(mRenderer->mSceneBegun);
    mRenderer->Flush(false);
    EXPECT_EQ(mGL.Count("SwapBuffers"), 1);
    EXPECT_FALSE(mRenderer->mSceneBegun);

    // A hidden window draws nothing at all.
    mGL.Clear();
    // Neither the fill nor the blit records any call, not even a texture upload, and no scene
    // begins.
    mApp->mWindowHidden = true;
    mRenderer->FillRect(TRect<int>(0, 0, 4, 4), Color(1, 2, 3), DRAW_MODE_NORMAL);
    mRenderer->Blt(MakeImage(4, 4), 0, 0, TRect<int>(0, 0, 4, 4), Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_TRUE(mGL.mCalls.empty());
    EXPECT_FALSE(mRenderer->mSceneBegun);
}

// The second blit at another position reuses the first texture: one name and one upload, with the
// image entered once in mImageSet.
TEST_F(GLRecordingTest, UnchangedImagesUploadOnceAndChangedOnesIntoTheSameTextures) {
    MemoryImage* image = MakeImage(100, 100);
    mRenderer->Blt(image, 0, 0, kWhole100, Color::White, DRAW_MODE_NORMAL, false);
    mRenderer->Blt(image, 5, 5, kWhole100, Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(mGL.Count("GenTextures"), 1);
    ASSERT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_EQ(mRenderer->mImageSet.count(image), 1u);
    const RecordedUpload& upload = mGL.mUploads[0];
    EXPECT_EQ(upload.texture, DataOf(image)->mPieces[0].mTextureName);
    EXPECT_EQ(upload.width, 128);
    EXPECT_EQ(upload.height, 128);
    // Pixels go up as BGRA bytes into a texture whose internal format, the third TexImage2D
    // argument, is RGBA.
    EXPECT_EQ(upload.format, GLenum(GL_BGRA));
    EXPECT_EQ(upload.type, GLenum(GL_UNSIGNED_BYTE));
    EXPECT_EQ(mGL.Calls("TexImage2D")[0].args[2], GL_RGBA);
    // The image, then its last column and last row once more.
    EXPECT_EQ(upload.texels[0], PatternWord(0, 0));
    // Texels are indexed y * 128 + x. For example, texels[5 * 128 + 100] lies in column 100, just
    // past the image, and holds column 99's texel for row 5.
    EXPECT_EQ(upload.texels[99 * 128 + 99], PatternWord(99, 99));
    EXPECT_EQ(upload.texels[5 * 128 + 100], PatternWord(99, 5));
    EXPECT_EQ(upload.texels[100 * 128 + 7], PatternWord(7, 99));
    EXPECT_EQ(upload.texels[100 * 128 + 100], PatternWord(99, 99));
    // Filters and wrap go to the piece after its upload.
    for (const GLCall& call : mGL.Calls("TexParameteri"))
        EXPECT_EQ(call.args[3], upload.texture);
    // The recorder's fourth argument is the texture bound at the call. The third parameter call
    // sets horizontal wrap to clamp-to-edge.
    EXPECT_EQ(mGL.Calls("TexParameteri")[2].args,
              (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE, double(upload.texture)}));

    mGL.Clear();
    // A change to the bits, announced with BitsChanged, uploads again into the same texture name:
    // nothing is generated or deleted.
    image->mBits[0] = 0xFF123456;
    image->BitsChanged();
    mRenderer->Blt(image, 0, 0, kWhole100, Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(mGL.Count("GenTextures"), 0);
    EXPECT_EQ(mGL.Count("DeleteTextures"), 0);
    ASSERT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_EQ(mGL.mUploads[0].texture, upload.texture);
    EXPECT_EQ(mGL.mUploads[0].texels[0], 0xFF123456u);
}

// With no extensions, the red and blue channels are swapped before an RGBA upload, so 0x80112233
// becomes 0x80332211, and wrap falls back to GL_CLAMP.
TEST_F(GLRecordingTest, FlagChangeRebuildsAndMissingExtensionsSwapChannels) {
    mGL.mExtensions = "";
    mRenderer->Init3D();
    MemoryImage* image = MakeImage(4, 2);
    image->mBits[0] = 0x80112233;
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 4, 2), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_EQ(mGL.mUploads[0].format, GLenum(GL_RGBA));
    EXPECT_EQ(mGL.mUploads[0].texels[0], 0x80332211u); // red and blue swapped
    EXPECT_EQ(mGL.Calls("TexParameteri")[2].args[2], GL_CLAMP);
    const unsigned oldName = DataOf(image)->mPieces[0].mTextureName;

    mGL.Clear();
    // A change of texture flags drops the old name and builds a new texture, yet the texels stay
    // 32-bit words.
    image->mTextureFlags = IMAGE_FLAG_A4R4G4B4;
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 4, 2), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_EQ(mGL.Calls("DeleteTextures").size(), 1u);
    EXPECT_EQ(mGL.Calls("DeleteTextures")[0].args[1], oldName);
    EXPECT_EQ(mGL.Count("GenTextures"), 1);
    ASSERT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_EQ(mGL.mUploads[0].texels[0], 0x80332211u); // still 32-bit words
    EXPECT_NE(DataOf(image)->mPieces[0].mTextureName, oldName);
}

// The upload sets nearest filters. A later blit changes the filters only when its filtering flag
// differs from what the piece already has.
TEST_F(GLRecordingTest, FiltersChangeOnlyWhenTheWantedFilteringChanges) {
    MemoryImage* image = MakeImage(8, 8);
    const TRect<int> whole(0, 0, 8, 8);
    auto filterCalls = [&] {
        std::vector<double> values;
        for (const GLCall& call : mGL.Calls("TexParameteri"))
            if (call.args[1] == GL_TEXTURE_MAG_FILTER || call.args[1] == GL_TEXTURE_MIN_FILTER)
                values.push_back(call.args[2]);
        // Clearing here makes each check see only the calls made since the one before.
        mGL.Clear();
        return values;
    };
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(filterCalls(), (std::vector<double>{GL_NEAREST, GL_NEAREST})); // the upload's
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_TRUE(filterCalls().empty());
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, true);
    EXPECT_EQ(filterCalls(), (std::vector<double>{GL_LINEAR, GL_LINEAR}));
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, true);
    EXPECT_TRUE(filterCalls().empty());
    // A bits change uploads again but keeps the linear filters the piece has.
    image->BitsChanged();
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, true);
    EXPECT_EQ(filterCalls(), (std::vector<double>{GL_LINEAR, GL_LINEAR}));
    // Turning filtering off again restores the nearest filters.
    mRenderer->Blt(image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(filterCalls(), (std::vector<double>{GL_NEAREST, GL_NEAREST}));
}

TEST_F(GLRecordingTest, RemovingAnImageUnbindsThenDeletesItsTextures) {
    // Removing an image that was never drawn records no calls.
    MemoryImage* never = MakeImage(4, 4);
    mRenderer->RemoveMemoryImage(never);
    EXPECT_TRUE(mGL.mCalls.empty());

    MemoryImage* image = MakeImage(4, 4);
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 4, 4), Color::White, DRAW_MODE_NORMAL, false);
    const unsigned name = DataOf(image)->mPieces[0].mTextureName;
    // After the blit, the image's piece stays bound.
    EXPECT_EQ(gCurTexture, name);
    mGL.Clear();
    // Removal unbinds the texture before deleting it, clears the image's texture data and drops
    // the image from mImageSet.
    mRenderer->RemoveMemoryImage(image);
    ASSERT_EQ(mGL.mCalls.size(), 3u);
    EXPECT_EQ(mGL.mCalls[0].name, "Disable");
    EXPECT_EQ(mGL.mCalls[1].name, "BindTexture");
    EXPECT_EQ(mGL.mCalls[1].args[1], 0);
    EXPECT_EQ(mGL.mCalls[2].name, "DeleteTextures");
    EXPECT_EQ(mGL.mCalls[2].args[1], name);
    EXPECT_EQ(image->mTextureData, nullptr);
    EXPECT_TRUE(mRenderer->mImageSet.empty());

    // Binding nothing while nothing is bound does nothing.
    mGL.Clear();
    SetGLTexture(0);
    EXPECT_TRUE(mGL.mCalls.empty());
}

TEST_F(GLRecordingTest, PurgingImagesLoseTheirPixelsOnlyAfterTheFirstBuild) {
    // The app is handed a local display marked 3D for the draw. The display is detached before the
    // test ends, because it goes out of scope.
    NativeDisplay display;
    display.mIs3D = true;
    mApp->mDisplay = &display;
    mImages.push_back(std::make_unique<MemoryImage>(mApp.get()));
    MemoryImage* image = mImages.back().get();
    const std::vector<std::uint32_t> words(16, 0xFF00FF00);
    image->SetBits(words.data(), 4, 4);
    image->mPurgeBits = true;
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 4, 4), Color::White, DRAW_MODE_NORMAL, false);
    // The pixels are gone after the build, yet the upload below holds them, so the purge follows
    // the upload.
    EXPECT_EQ(image->mBits, nullptr);
    ASSERT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_EQ(mGL.mUploads[0].texels[0], 0xFF00FF00u);
    // The image is removed from the renderer before it is destroyed, so the renderer keeps no
    // entry for a freed image.
    mRenderer->RemoveMemoryImage(image);
    mImages.pop_back();
    mApp->mDisplay = nullptr;
}
