// Loading a manifest's entries of every kind, whole and step by step, and the exact texts
// of the load failures.
#include "ResourceTestSupport.h"

#include "app/audio/SDLSoundManager.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/ImageTypes.h"
#include "ui/fonts/ImageFont.h"
#include "ui/fonts/SysFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Tolo;
using Tolo::testing::ResourceFixture;

namespace {

// Every kind of entry the manifest has, with the files it names.
const char kAllKinds[] =
    "<Resources id=\"All\">\n"
    "  <SetDefaults path=\"images\\\" idprefix=\"IMG_\"/>\n"
    "  <Image path=\"anim.png\" rows=\"2\" cols=\"1\" anim=\"loop\" framedelay=\"5\" nopal=\"\"/>\n"
    "  <Image path=\"pic.png\" alphaimage=\"pic_mask.png\" nopal=\"\"/>\n"
    "  <Image path=\"strip.png\" alphagrid=\"cel_mask.png\" cols=\"2\" nopal=\"\"/>\n"
    "  <Image path=\"!empty\" id=\"BLANK\"/>\n"
    "  <Image path=\"!program\" id=\"FROM_PROGRAM\"/>\n"
    "  <Image path=\"pic.png\" id=\"PIC_AGAIN\" alphaimage=\"missing_mask.png\" nopal=\"\"/>\n"
    "  <Image path=\"pic.png\" id=\"PIC_DARK\" variant=\"dark\" nopal=\"\"/>\n"
    "  <SetDefaults path=\"sounds\" idprefix=\"SND_\"/>\n"
    "  <Sound path=\"click\" volume=\"0.5\" pan=\"-30\"/>\n"
    "  <Sound path=\"beep\"/>\n"
    "  <Sound path=\"!empty\" id=\"QUIET\"/>\n"
    "  <SetDefaults path=\"fonts\" idprefix=\"FONT_\"/>\n"
    "  <Font path=\"!sys:Sans\" id=\"SYS\" size=\"12\" bold=\"no\" shadow=\"\"/>\n"
    "  <Font path=\"!ref:FONT_SYS\" id=\"COPY\"/>\n"
    "  <Font path=\"glyphs.txt\" id=\"DESC\" tags=\"big, bold\" scale=\"1.5\"/>\n"
    "  <Font path=\"strip.txt\" image=\"fonts/strip.png\" id=\"STRIP\"/>\n"
    "</Resources>\n";

// The picture and its mask; the mask's red and green must not reach the alpha.
const std::vector<std::uint32_t> kPic = {0xFF102030, 0xFF405060, 0x80708090, 0x00A0B0C0};
const std::vector<std::uint32_t> kPicMask = {0xFFFFFF00, 0xFF000080, 0xFF12347F, 0xFF0000FF};
// The same pixels with the mask's blue bytes 00, 80, 7F and FF as alpha.
const std::vector<std::uint32_t> kPicMerged = {0x00102030, 0x80405060, 0x7F708090, 0xFFA0B0C0};

class ResourceLoadingTest : public ResourceFixture {
protected:
    void WriteAllKindsFiles() {
        WriteSolidPng("images/anim.png", 2, 4, 0xFF00FF00);
        WritePng("images/pic.png", 2, 2, kPic);
        WritePng("images/pic_mask.png", 2, 2, kPicMask);
        WriteSolidPng("images/strip.png", 4, 2, 0xFF112233);
        WritePng("images/cel_mask.png", 2, 2, {0x00000010, 0xFFFFFF20, 0x80000030, 0xFF000040});
        WriteWav("sounds/click.wav");
        WriteWav("sounds/beep.wav");
        WriteSolidPng("fonts/glyphs.png", 2, 2, 0xFFFFFFFF);
        WriteText("fonts/glyphs.txt", "CreateLayer Main;\n"
                                      "LayerSetImage Main 'glyphs.png';\n"
                                      "LayerSetImageMap Main ('A') ((0 0 2 2));\n"
                                      "LayerSetCharWidths Main ('A') (4);\n");
        WriteSolidPng("fonts/strip.png", 2, 2, 0xFFFFFFFF);
        WriteText("fonts/strip.txt", "1 2\nx 2\n");
    }

    std::vector<std::uint32_t> Pixels(const std::string& id) {
        NativeImage* image = ImageOf(id);
        const std::uint32_t* bits = image->GetBits();
        return std::vector<std::uint32_t>(bits, bits + image->mWidth * image->mHeight);
    }
};

} // namespace

TEST_F(ResourceLoadingTest, GroupOfEveryKindLoadsWhole) {
    WriteAllKindsFiles();
    ASSERT_TRUE(Parse(kAllKinds)) << mManager->GetErrorText();
    EXPECT_EQ(mManager->GetNumResources("All"), 13); // all but the program's image

    ASSERT_TRUE(mManager->LoadResources("All")) << mManager->GetErrorText();
    EXPECT_FALSE(mManager->HadError());
    EXPECT_TRUE(mManager->IsGroupLoaded("ALL"));
    EXPECT_EQ(ImageLib::gAlphaComposeColor, 0xFFFFFFu);

    NativeImage* anim = ImageOf("IMG_anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->mCelRows, 2);
    ASSERT_NE(anim->mAnimInfo, nullptr);
    EXPECT_EQ(anim->mAnimInfo->mAnimType, ANIM_LOOP);
    EXPECT_EQ(anim->mAnimInfo->mFrameDelay, 5);

    EXPECT_EQ(Pixels("IMG_pic"), kPicMerged);
    EXPECT_EQ(Pixels("IMG_strip"), (std::vector<std::uint32_t>{0x10112233, 0x20112233, 0x10112233, 0x20112233,
                                                               0x30112233, 0x40112233, 0x30112233, 0x40112233}));

    // Same file and variant: one image, merged once (the second entry's mask is never read).
    EXPECT_EQ(ImageOf("IMG_PIC_AGAIN"), ImageOf("IMG_pic"));
    // Another variant: a second image, without the first entry's mask.
    ASSERT_NE(ImageOf("IMG_PIC_DARK"), nullptr);
    EXPECT_NE(ImageOf("IMG_PIC_DARK"), ImageOf("IMG_pic"));
    EXPECT_EQ(Pixels("IMG_PIC_DARK"), kPic);

    ResourceManager::ImageRes* blank = ImageEntry("IMG_BLANK");
    ASSERT_NE(blank->mImage.GetImage(), nullptr);
    EXPECT_EQ(blank->mImage.GetSharedImage(), nullptr);
    EXPECT_EQ(blank->mImage->mWidth, 1);
    EXPECT_EQ(blank->mImage->mHeight, 1);
    EXPECT_EQ(ImageEntry("IMG_FROM_PROGRAM")->mImage.GetImage(), nullptr);

    EXPECT_EQ(mSounds->mCalls, (std::vector<std::string>{"LoadSound 0 sounds/click", "SetBaseVolume 0 0.50",
                                                         "SetBasePan 0 -30", "LoadSound 1 sounds/beep"}));
    EXPECT_EQ(mManager->GetSoundThrow("SND_click"), 0);
    EXPECT_EQ(mManager->GetSoundThrow("SND_beep"), 1);
    EXPECT_EQ(mManager->GetSoundThrow("SND_QUIET"), -2);

    auto* sysFont = dynamic_cast<SysFont*>(mManager->GetFontThrow("FONT_SYS"));
    ASSERT_NE(sysFont, nullptr);
    EXPECT_TRUE(sysFont->mDrawShadow);
    EXPECT_FALSE(sysFont->mSimulateBold);
    Font* copy = mManager->GetFontThrow("FONT_COPY");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sysFont);
    EXPECT_NE(dynamic_cast<SysFont*>(copy), nullptr);
    auto* descriptorFont = dynamic_cast<ImageFont*>(mManager->GetFontThrow("FONT_DESC"));
    ASSERT_NE(descriptorFont, nullptr);
    EXPECT_EQ(descriptorFont->mTagVector, (std::vector<std::string>{"BIG", "BOLD"}));
    EXPECT_EQ(descriptorFont->CharWidth('A'), 6); // 1.5 x 4
    auto* stripFont = dynamic_cast<ImageFont*>(mManager->GetFontThrow("FONT_STRIP"));
    ASSERT_NE(stripFont, nullptr);
    EXPECT_EQ(stripFont->CharWidth('x'), 2);

    // Freeing everything keeps the entries and the loaded-group names.
    mManager->DeleteResources("");
    EXPECT_EQ(ImageEntry("IMG_pic")->mImage.GetImage(), nullptr);
    EXPECT_EQ(ImageEntry("IMG_BLANK")->mImage.GetImage(), nullptr);
    EXPECT_EQ(mManager->GetSound("SND_click"), -1);
    EXPECT_EQ(mManager->GetSound("SND_QUIET"), -1);
    EXPECT_EQ(mManager->GetFont("FONT_SYS"), nullptr);
    EXPECT_EQ(mManager->GetFont("FONT_DESC"), nullptr);
    EXPECT_EQ(mManager->GetFont("FONT_STRIP"), nullptr);
    // In id order: SND_beep before SND_click.
    EXPECT_EQ(mSounds->mCalls.back(), "ReleaseSound 0");
    EXPECT_EQ(mSounds->mCalls[mSounds->mCalls.size() - 2], "ReleaseSound 1");
    EXPECT_TRUE(mManager->IsGroupLoaded("All"));
    EXPECT_TRUE(mManager->LoadResources("All")) << mManager->GetErrorText();
}

TEST_F(ResourceLoadingTest, StepByStepGivesOneTruePerEntryAndNeverMarksTheGroup) {
    WriteAllKindsFiles();
    ASSERT_TRUE(Parse(kAllKinds));
    mManager->StartLoadResources("All");
    int loaded = 0;
    while (mManager->LoadNextResource())
        ++loaded;
    EXPECT_EQ(loaded, mManager->GetNumResources("All"));
    EXPECT_FALSE(mManager->HadError()) << mManager->GetErrorText();
    EXPECT_FALSE(mManager->IsGroupLoaded("All"));

    // Loaded entries are skipped on a second pass, except the "!empty" image: held outside the
    // shared table, it counts as not loaded and is made again.
    NativeImage* blank = ImageOf("IMG_BLANK");
    mManager->StartLoadResources("All");
    EXPECT_TRUE(mManager->LoadNextResource());
    EXPECT_NE(ImageOf("IMG_BLANK"), nullptr);
    EXPECT_NE(ImageOf("IMG_BLANK"), blank);
    EXPECT_FALSE(mManager->LoadNextResource());
}

TEST_F(ResourceLoadingTest, FailedEntryStopsTheGroupUntilTheNextStart) {
    WriteSolidPng("a.png", 1, 1, 0xFF000000);
    WriteSolidPng("c.png", 1, 1, 0xFF000000);
    ASSERT_TRUE(Parse("<Resources id=\"G\"><Image path=\"a.png\"/><Image path=\"b.png\"/><Image path=\"c.png\"/>"
                      "</Resources>"));
    mManager->StartLoadResources("G");
    EXPECT_TRUE(mManager->LoadNextResource());
    EXPECT_FALSE(mManager->LoadNextResource());
    EXPECT_TRUE(mManager->HadError());
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load image: b.png");
    EXPECT_FALSE(mManager->LoadNextResource());
    EXPECT_EQ(ImageEntry("c")->mImage.GetImage(), nullptr);

    // A whole load stops at the same entry, keeps what loaded before and is not marked.
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_FALSE(mManager->IsGroupLoaded("G"));
    EXPECT_NE(ImageEntry("a")->mImage.GetImage(), nullptr);

    // The next start clears the failure. Once the file exists and the table has let go of the
    // failed read (as the main loop's clean-up does), the rest of the group loads.
    WriteSolidPng("b.png", 1, 1, 0xFF000000);
    mApp->CleanSharedImages();
    mManager->StartLoadResources("G");
    EXPECT_FALSE(mManager->HadError());
    EXPECT_TRUE(mManager->LoadNextResource());
    EXPECT_TRUE(mManager->LoadNextResource());
    EXPECT_FALSE(mManager->LoadNextResource());
    EXPECT_FALSE(mManager->HadError());
}

namespace {

struct LoadFailure {
    const char* mName;
    const char* mEntry;    // in the group "G"
    const char* mExpected; // the error text
};

// Files present: pic.png 2x2, small.png 1x1, strip.png 4x2, click.wav.
const LoadFailure kLoadFailures[] = {
    {"MissingImage", "<Image path=\"images/none.png\"/>", "Failed to load image: images/none.png"},
    {"MissingAlphaImage", "<Image path=\"pic.png\" alphaimage=\"none.png\"/>", "Failed to load image: none.png"},
    {"AlphaImageSize", "<Image path=\"pic.png\" alphaimage=\"small.png\"/>",
     "AlphaImage size mismatch between pic.png and small.png"},
    {"MissingAlphaGrid", "<Image path=\"strip.png\" alphagrid=\"none.png\" cols=\"2\"/>",
     "Failed to load image: none.png"},
    // A 4x2 strip in 2 columns has 2x2 cels.
    {"AlphaGridSize", "<Image path=\"strip.png\" alphagrid=\"small.png\" cols=\"2\"/>",
     "GridAlphaImage size mismatch between strip.png and small.png"},
    {"AlphaGridWholeImage", "<Image path=\"strip.png\" alphagrid=\"strip.png\" cols=\"2\"/>",
     "GridAlphaImage size mismatch between strip.png and strip.png"},
    {"MissingSound", "<Sound path=\"none\"/>", "Failed to load sound: none"},
    // The sound manager tries the extensions itself; a name with one finds nothing.
    {"SoundWithExtension", "<Sound path=\"click.wav\"/>", "Failed to load sound: click.wav"},
    {"RefToUnknownFont", "<Font path=\"!ref:NOPE\" id=\"F\"/>", "Ref font not found: NOPE"},
    {"RefToLaterFont", "<Font path=\"!ref:LATER\" id=\"F\"/><Font path=\"!sys:Sans\" size=\"9\" id=\"LATER\"/>",
     "Ref font not found: LATER"},
    {"MissingDescriptor", "<Font path=\"none.txt\" id=\"F\"/>", "Failed to load font: none.txt"},
    {"MissingGlyphImage", "<Font path=\"widths.txt\" image=\"none.png\" id=\"F\"/>", "Failed to load image: none.png"},
};

class LoadFailureTest : public ResourceFixture, public ::testing::WithParamInterface<LoadFailure> {};

} // namespace

TEST_P(LoadFailureTest, RecordsTheExactText) {
    WriteSolidPng("pic.png", 2, 2, 0xFF000000);
    WriteSolidPng("small.png", 1, 1, 0xFF000000);
    WriteSolidPng("strip.png", 4, 2, 0xFF000000);
    WriteWav("click.wav");
    ASSERT_TRUE(Parse(std::string("<Resources id=\"G\">") + GetParam().mEntry + "</Resources>"));
    EXPECT_FALSE(mManager->LoadResources("G"));
    // No manifest is being read: no line or file follows.
    EXPECT_EQ(mManager->GetErrorText(), GetParam().mExpected);
    EXPECT_FALSE(mManager->IsGroupLoaded("G"));
}

INSTANTIATE_TEST_SUITE_P(Entries, LoadFailureTest, ::testing::ValuesIn(kLoadFailures),
                         [](const ::testing::TestParamInfo<LoadFailure>& info) {
                             return std::string(info.param.mName);
                         });

TEST_F(ResourceLoadingTest, OutOfSoundIds) {
    ASSERT_TRUE(Parse("<Resources id=\"G\"><Sound path=\"click\"/></Resources>"));
    mSounds->mOutOfIds = true;
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_EQ(mManager->GetErrorText(), "Out of free sound ids");
}

// A machine without a sound device runs silent: its sound entries load as nothing (every id
// valid, nothing to play) instead of failing the group and, with it, the program's start.
TEST_F(ResourceLoadingTest, SoundEntriesLoadWithoutASoundDevice) {
    // No driver of that name: the sound library finds no device, as on a machine without one.
    const char* const driver = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = driver != nullptr ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto* sounds = new SDLSoundManager();
    if (driver != nullptr)
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    mApp->mSoundManager = sounds;
    delete mSounds;
    mSounds = nullptr;
    ASSERT_FALSE(sounds->Initialized());

    WriteWav("sounds/click.wav");
    ASSERT_TRUE(Parse("<Resources id=\"G\"><SetDefaults path=\"sounds\" idprefix=\"SND_\"/>"
                      "<Sound path=\"click\" volume=\"0.5\" pan=\"-30\"/></Resources>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    EXPECT_FALSE(mManager->HadError());
    EXPECT_TRUE(mManager->IsGroupLoaded("G"));
    const int click = mManager->GetSoundThrow("SND_click");
    EXPECT_GE(click, 0);
    // Asking for it plays nothing and faults nowhere.
    EXPECT_EQ(sounds->GetSoundInstance(static_cast<unsigned>(click)), nullptr);
    mApp->PlaySample(click);
}

TEST_F(ResourceLoadingTest, FirstFailureWins) {
    ASSERT_TRUE(Parse("<Resources id=\"G\"><Image path=\"a.png\"/></Resources>"));
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_THROW(mManager->GetImageThrow("a"), ResourceManagerException);
    try {
        mManager->GetSoundThrow("nothing");
        FAIL();
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mMessage, "Failed to load image: a.png");
    }
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load image: a.png");
}

TEST_F(ResourceLoadingTest, RowsOrColsBelowOneAreRefusedByTheReader) {
    for (const char* attributes : {"rows=\"0\"", "cols=\"-2\"", "cols=\"x\""}) {
        ResourceManager manager(mApp.get());
        WriteText("bad.xml", std::string("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\" ") +
                                 attributes + "/>\n</Resources></ResourceManifest>");
        EXPECT_FALSE(manager.ParseResourcesFile("bad.xml")) << attributes;
        EXPECT_EQ(manager.GetErrorText(), "Invalid rows or cols. on Line 3 in File '" + mFolder + "bad.xml'")
            << attributes;
        // The entry stays, with cels it can divide by.
        auto* res = static_cast<ResourceManager::ImageRes*>(manager.mImageMap.at("a"));
        EXPECT_EQ(res->mRows, 1);
        EXPECT_EQ(res->mCols, 1);
    }
}

TEST_F(ResourceLoadingTest, EntriesSharingAnImageApplyTheirSettingsInLoadOrder) {
    WriteSolidPng("opaque.png", 2, 2, 0xFF445566);
    ASSERT_TRUE(Parse("<Resources id=\"G\">"
                      "<Image path=\"opaque.png\" id=\"SURFACE\" ddsurface=\"\" minalpha16=\"3\"/>"
                      "<Image path=\"opaque.png\" id=\"TEXTURE\" a4r4g4b4=\"\" minalpha16=\"7\" rows=\"2\"/>"
                      "</Resources>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    NativeImage* image = ImageOf("SURFACE");
    ASSERT_EQ(ImageOf("TEXTURE"), image);
    // The first entry made the opaque image want a surface; the second finds that flag on the
    // image and only marks it for its palette instead of palettising it.
    EXPECT_TRUE(image->mSurfaceWanted);
    EXPECT_TRUE(image->mWantPalette);
    EXPECT_EQ(image->mColorTable, nullptr);
    // The second entry's own settings win.
    EXPECT_FALSE(image->mPurgeBits);
    EXPECT_EQ(image->mMinAlpha16, 7);
    EXPECT_EQ(image->mCelRows, 2);
    EXPECT_EQ(image->mTextureFlags & IMAGE_FLAG_A4R4G4B4, static_cast<std::uint32_t>(IMAGE_FLAG_A4R4G4B4));
}
