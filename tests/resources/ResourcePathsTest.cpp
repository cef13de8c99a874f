// Files named by the manifest and by font descriptors come from the resource folder only:
// a path that is absolute or climbs out of it fails like a missing file, even though the
// file it names exists, while a path that climbs and comes back inside still loads.
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Tolo;
using Tolo::testing::ResourceFixture;

namespace {

// The scratch folder holds the resource folder "res/" and, beside it, files a manifest
// must not reach. As in the program, the resource folder is the current folder and no
// prefix goes in front of the names. "@" in a case stands for the scratch folder's
// absolute path.
class ResourcePathsTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // The base fixture points the sound manager at the scratch folder, but manifest names are
        // relative to res/, so the manager joins them to res/ as the program's current folder
        // would: "../sounds/click" is looked up as <scratch>res/../sounds/click.wav.
        mSounds->mFolder = mFolder + "res/";

        // These files lie beside res/ and do exist, so a refused path's failure shows that the
        // lookup stopped, not that the file was absent.
        WriteSolidPng("outside.png", 2, 2, 0xFF102030);
        WriteSolidPng("outside_mask.png", 2, 2, 0xFF000080);
        WriteWav("outside.wav");
        WriteText("outside.txt", "CreateLayer Main;\n"
                                 "LayerSetImage Main 'outside.png';\n"
                                 "LayerSetImageMap Main ('A') ((0 0 2 2));\n");
        WriteText("outside_widths.txt", "1 2\nx 2\n");

        WriteSolidPng("res/images/pic.png", 2, 2, 0xFF405060);
        WriteSolidPng("res/images/mask.png", 2, 2, 0xFF0000FF);
        WriteWav("res/sounds/click.wav");
        WriteSolidPng("res/fonts/strip.png", 2, 2, 0xFFFFFFFF);
        WriteText("res/fonts/strip.txt", "1 2\nx 2\n");
        // glyphs.txt leaves fonts/ but stays inside res/; climb.txt leaves res/ through a relative
        // path; absolute.txt names the same outside picture by its full path.
        WriteDescriptor("res/fonts/glyphs.txt", "../images/pic.png");
        WriteDescriptor("res/fonts/climb.txt", "../../outside.png");
        WriteDescriptor("res/fonts/absolute.txt", mFolder + "outside.png");

        // Names now resolve against res/ as the current folder; clearing gToloWorkingDir, which
        // the base SetUp set to the scratch folder, leaves no prefix in front of them.
        mPreviousDir = GetCurDir();
        ASSERT_TRUE(ChangeDir(mFolder + "res/"));
        gToloWorkingDir.clear();
    }
    void TearDown() override {
        // Goes back to the folder saved in SetUp before the base class removes the scratch files
        // and folders.
        ChangeDir(mPreviousDir);
        ResourceFixture::TearDown();
    }

    // A descriptor script with one layer whose picture is the given path, glyph 'A' mapped to the
    // whole 2x2 picture with width 3; the path goes between single quotes as given.
    void WriteDescriptor(const std::string& name, const std::string& image) {
        WriteText(name, "CreateLayer Main;\n"
                        "LayerSetImage Main '" +
                            image +
                            "';\n"
                            "LayerSetImageMap Main ('A') ((0 0 2 2));\n"
                            "LayerSetCharWidths Main ('A') (3);\n");
    }

    // The manifest is written under res/ and parsed by the name "resources.xml", which resolves
    // through the current folder; a true result only means it parsed, since loading happens in
    // LoadResources.
    bool ParseGroup(const std::string& entries) {
        WriteText("res/resources.xml", "<?xml version=\"1.0\"?>\n<ResourceManifest><Resources id=\"G\">" + entries +
                                           "</Resources></ResourceManifest>\n");
        return mManager->ParseResourcesFile("resources.xml");
    }

    // The search resumes after the inserted folder text, so an '@' inside that text is not
    // replaced again: with folder "/t/", "@a@b" becomes "/t/a/t/b".
    std::string WithFolder(std::string text) const {
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + mFolder.size()))
            text.replace(at, 1, mFolder);
        return text;
    }

    bool SoundManagerWasAskedToLoad() const {
        for (const std::string& call : mSounds->mCalls) {
            // Any LoadSound call counts, even one that found no file: a refused sound path must
            // never reach the sound manager at all.
            if (call.compare(0, 9, "LoadSound") == 0)
                return true;
        }
        return false;
    }

    std::string mPreviousDir;
};

// mName names the test instance, mEntries is the group body with '@' for the scratch folder, and
// mExpected is the manager's error text.
struct RefusedPath {
    const char* mName;
    const char* mEntries;
    const char* mExpected;
};

const RefusedPath kRefusedPaths[] = {
    {"ImageAbove", "<Image path=\"../outside.png\"/>", "Failed to load image: ../outside.png"},
    {"ImageAbsolute", "<Image path=\"@outside.png\"/>", "Failed to load image: @outside.png"},
    {"ImageClimbingPastItsFolder", "<Image path=\"images/../../outside.png\"/>",
     "Failed to load image: images/../../outside.png"},
    {"DefaultFolderAbove", "<SetDefaults path=\"..\"/><Image path=\"outside.png\"/>",
     "Failed to load image: ../outside.png"},
    {"AlphaImageAbove", "<Image path=\"images/pic.png\" alphaimage=\"../outside_mask.png\"/>",
     "Failed to load image: ../outside_mask.png"},
    {"AlphaGridAbsolute", "<Image path=\"images/pic.png\" alphagrid=\"@outside_mask.png\"/>",
     "Failed to load image: @outside_mask.png"},
    {"SoundAbove", "<Sound path=\"../outside\"/>", "Failed to load sound: ../outside"},
    {"SoundAbsolute", "<Sound path=\"@outside\"/>", "Failed to load sound: @outside"},
    {"DescriptorAbove", "<Font path=\"../outside.txt\" id=\"F\"/>", "Failed to load font: ../outside.txt"},
    {"DescriptorImageAbove", "<Font path=\"fonts/climb.txt\" id=\"F\"/>", "Failed to load font: fonts/climb.txt"},
    {"DescriptorImageAbsolute", "<Font path=\"fonts/absolute.txt\" id=\"F\"/>",
     "Failed to load font: fonts/absolute.txt"},
    {"GlyphStripAbove", "<Font path=\"fonts/strip.txt\" image=\"../outside.png\" id=\"F\"/>",
     "Failed to load image: ../outside.png"},
    {"WidthFileAbove", "<Font path=\"../outside_widths.txt\" image=\"fonts/strip.png\" id=\"F\"/>",
     "Failed to load font: ../outside_widths.txt"},
};

class RefusedPathTest : public ResourcePathsTest, public ::testing::WithParamInterface<RefusedPath> {};

} // namespace

TEST_P(RefusedPathTest, FailsAsAMissingFileWould) {
    ASSERT_TRUE(ParseGroup(WithFolder(GetParam().mEntries)));
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_EQ(mManager->GetErrorText(), WithFolder(GetParam().mExpected));
    EXPECT_FALSE(SoundManagerWasAskedToLoad());
    // No shared-image key holds "OUTSIDE", so no outside picture was even registered in the
    // application's table.
    for (const auto& shared : mApp->mSharedImageMap)
        EXPECT_EQ(shared.first.first.find("OUTSIDE"), std::string::npos) << shared.first.first;
}

// Each instance is named after mName, so those names must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Entries, RefusedPathTest, ::testing::ValuesIn(kRefusedPaths),
                         [](const ::testing::TestParamInfo<RefusedPath>& info) {
                             return std::string(info.param.mName);
                         });

TEST_F(ResourcePathsTest, PathsThatComeBackInsideLoad) {
    // Every path climbs with ".." but ends inside res/; with the default folder "sounds" in front,
    // pic.png's path comes to sounds/../images/pic.png.
    ASSERT_TRUE(ParseGroup("<Font path=\"images/../fonts/glyphs.txt\" id=\"DESC\"/>"
                           "<Font path=\"fonts/strip.txt\" image=\"images/../fonts/strip.png\" id=\"STRIP\"/>"
                           "<SetDefaults path=\"sounds\"/>"
                           "<Image path=\"../images/pic.png\" id=\"PIC\" alphaimage=\"../images/mask.png\"/>"
                           "<Sound path=\"../sounds/click\" id=\"CLICK\"/>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    EXPECT_NE(mManager->GetImage("PIC").GetImage(), nullptr);
    // The recording sound manager hands out ids from 0 upward, so a loaded sound gives an id of at
    // least 0.
    EXPECT_GE(mManager->GetSound("CLICK"), 0);
    EXPECT_NE(mManager->GetFont("DESC"), nullptr);
    EXPECT_NE(mManager->GetFont("STRIP"), nullptr);
}
