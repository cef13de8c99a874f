/*
 * Tests for the resource manifest parser. Each test writes XML into a scratch working folder, has
 * a ResourceManager parse it, then reads the manager's entry maps, group lists or error text
 * directly. The fixture swaps the global working folder in SetUp and restores it in TearDown,
 * removing every file it wrote, so a relative name given to ParseResourcesFile resolves into the
 * scratch area. Failure cases check three things: parsing returns false, the first failure's
 * message is the one kept, and mParser is null afterwards.
 */
#include "resources/ResourceManager.h"

#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

using namespace Tolo;

namespace {

// Manifests are written to a scratch folder that stands in as the working folder.
class ResourceManifestTest : public ::testing::Test {
protected:
    // The previous folder is kept for TearDown. The working folder is a name prefix, not a
    // directory: with pid 123, "resources.xml" becomes TempDir() + "manifest_123_resources.xml".
    // The pid keeps test processes running at once from sharing files.
    void SetUp() override {
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = ::testing::TempDir() + StrFormat("manifest_%d_", static_cast<int>(getpid()));
    }
    // Files are removed before the folder is restored, because the recorded names are relative to
    // the scratch prefix. A name written twice is removed twice, and the second std::remove just
    // returns nonzero.
    void TearDown() override {
        for (const std::string& name : mWritten)
            std::remove((gToloWorkingDir + name).c_str());
        gToloWorkingDir = mSavedWorkingDir;
    }

    // Binary mode writes the text byte for byte, so the line counts in parser errors match the
    // test's newlines. Each write is recorded for cleanup, repeats included.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream out(gToloWorkingDir + name, std::ios::binary);
        out << text;
        mWritten.push_back(name);
    }

    // Every manifest goes to the same name, so FileName() matches the path quoted in parse errors.
    bool Parse(const std::string& text) {
        Write("resources.xml", text);
        return mManager.ParseResourcesFile("resources.xml");
    }

    // Reads the manager's map directly and casts the stored entry to ImageRes. It returns nullptr
    // when the id is absent, so tests ASSERT_NE before dereferencing.
    ResourceManager::ImageRes* Image(const std::string& id) {
        const auto found = mManager.mImageMap.find(id);
        return found != mManager.mImageMap.end() ? static_cast<ResourceManager::ImageRes*>(found->second) : nullptr;
    }

    ResourceManager::FontRes* Font(const std::string& id) {
        const auto found = mManager.mFontMap.find(id);
        return found != mManager.mFontMap.end() ? static_cast<ResourceManager::FontRes*>(found->second) : nullptr;
    }

    // The full path as it appears in "on Line N in File '...'" messages.
    std::string FileName() const { return gToloWorkingDir + "resources.xml"; }

    // No application is given, and ImageOptionsAndAnimation relies on that to treat the manager as
    // having no 3D.
    ResourceManager mManager{nullptr};
    std::string mSavedWorkingDir;
    std::vector<std::string> mWritten;
};

} // namespace

// SetDefaults carries over into later groups. "images/foo.png" gets the id IMAGE_foo (prefix plus
// the bare file name), and the explicit id MAP becomes IMAGE_MAP. Both paths are taken relative to
// "res/".
TEST_F(ResourceManifestTest, DefaultsGiveFolderAndIdPrefixAcrossGroups) {
    ASSERT_TRUE(Parse("<?xml version=\"1.0\"?>\n"
                      "<!-- the game's resources -->\n"
                      "<ResourceManifest>\n"
                      "  <Resources id=\"Init\">\n"
                      "    <SetDefaults path=\"res\\\" idprefix=\"IMAGE_\"/>\n"
                      "    <Image path=\"images/foo.png\"/>\n"
                      "  </Resources>\n"
                      "  <Resources id=\"Map\">\n"
                      "    <Image path=\"map.jpg\" id=\"MAP\"/>\n"
                      "    <Sound path=\"!empty\" id=\"SILENCE\"/>\n"
                      "  </Resources>\n"
                      "</ResourceManifest>\n"))
        << mManager.GetErrorText();

    ResourceManager::ImageRes* foo = Image("IMAGE_foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->mPath, GetPathFrom("images/foo.png", "res/"));
    EXPECT_EQ(foo->mResGroup, "Init");
    ResourceManager::ImageRes* map = Image("IMAGE_MAP");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mPath, GetPathFrom("map.jpg", "res/"));
    EXPECT_EQ(map->mResGroup, "Map");
    // "!" paths are stored as written.
    EXPECT_EQ(mManager.mSoundMap.at("IMAGE_SILENCE")->mPath, "!empty");
    EXPECT_TRUE(mManager.mSoundMap.at("IMAGE_SILENCE")->mIsEmpty);
    // Group lists are keyed by the lowercased group name, while each entry's mResGroup keeps "Map"
    // as written. The list holds the image and the sound.
    EXPECT_EQ(mManager.mGroupLists.at("map").size(), 2u);
}

// The same id under three kinds parses. Two images sharing an id fail.
TEST_F(ResourceManifestTest, IdsAreUniquePerKindOnly) {
    EXPECT_TRUE(
        Parse("<ResourceManifest><Resources id=\"A\">"
              "<Image path=\"x.png\" id=\"SAME\"/><Sound path=\"x\" id=\"SAME\"/><Font path=\"f.txt\" id=\"SAME\"/>"
              "</Resources></ResourceManifest>"));
    EXPECT_FALSE(Parse("<ResourceManifest><Resources id=\"B\">\n"
                       "<Image path=\"y.png\" id=\"TWICE\"/>\n"
                       "<Image path=\"z.png\" id=\"TWICE\"/>\n"
                       "</Resources></ResourceManifest>"));
    EXPECT_EQ(mManager.GetErrorText(), "Resource already defined. on Line 3 in File '" + FileName() + "'");
    // What was read before the failure stays.
    EXPECT_EQ(Image("TWICE")->mPath, GetPathFrom("y.png", ""));
}

// A fresh manager per case keeps an earlier failure's message from masking the next one (see
// FirstFailureWins). Messages are compared by prefix because some carry a line and file suffix.
TEST_F(ResourceManifestTest, MalformedManifestsNameTheirFault) {
    struct Case {
        const char* mText;
        const char* mError;
    };
    const Case cases[] = {
        {"<Manifest/>", "Expecting ResourceManifest tag"},
        {"", "Expecting ResourceManifest tag"},
        {"<ResourceManifest><Resources><Image path=\"a.png\"/></Resources></ResourceManifest>", "No id specified."},
        {"<ResourceManifest><Group id=\"A\"/></ResourceManifest>", "Invalid Section 'Group'"},
        {"<ResourceManifest><Resources id=\"A\"><Music path=\"m.ogg\"/></Resources></ResourceManifest>",
         "Invalid Section 'Music'"},
        {"<ResourceManifest><Resources id=\"A\"><Image id=\"X\"/></Resources></ResourceManifest>",
         "No path specified."},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a.png\" anim=\"spin\"/></Resources></ResourceManifest>",
         "Invalid animation type."},
        {"<ResourceManifest><Resources id=\"A\"><Font path=\"!sys:Arial\"/></Resources></ResourceManifest>",
         "SysFont needs point size"},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a.png\"><!-- c "
         "--></Image></Resources></ResourceManifest>",
         "Unexpected element found."},
        {"<ResourceManifest><Resources id=\"A\">stray</Resources></ResourceManifest>", "Element Not Expected 'stray'"},
        {"<ResourceManifest>stray</ResourceManifest>", "Element Not Expected 'stray'"},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a.png\"/>", "Unexpected end of file."},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a.png\">", "Unexpected end of file."},
    };
    for (const Case& c : cases) {
        ResourceManager manager(nullptr);
        Write("bad.xml", c.mText);
        EXPECT_FALSE(manager.ParseResourcesFile("bad.xml")) << c.mText;
        EXPECT_EQ(manager.GetErrorText().compare(0, std::string(c.mError).size(), c.mError), 0)
            << c.mText << " gave " << manager.GetErrorText();
        // The parser object must be released even when parsing stops partway.
        EXPECT_EQ(manager.mParser, nullptr);
    }
}

// The message quotes the name as the caller passed it, not the scratch-prefixed path.
TEST_F(ResourceManifestTest, MissingFileIsNamedAsTheCallerGaveIt) {
    EXPECT_FALSE(mManager.ParseResourcesFile("properties/nosuch.xml"));
    EXPECT_EQ(mManager.GetErrorText(), "Resource file not found: properties/nosuch.xml");
}

// The later parse also fails, but its message does not replace the first one.
TEST_F(ResourceManifestTest, FirstFailureWins) {
    EXPECT_FALSE(mManager.ParseResourcesFile("nosuch.xml"));
    EXPECT_FALSE(Parse("<ResourceManifest><Resources/></ResourceManifest>"));
    EXPECT_EQ(mManager.GetErrorText(), "Resource file not found: nosuch.xml");
}

TEST_F(ResourceManifestTest, ImageOptionsAndAnimation) {
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"A\">"
                      "<Image path=\"plain.png\"/>"
                      "<Image path=\"anim.png\" rows=\"4\" cols=\"2\" anim=\"LoOp\" framedelay=\"5\" "
                      "perframedelay=\"3,,5\" nopal=\"no\" a8r8g8b8=\"\" minsubdivide=\"0\" "
                      "alphacolor=\"ff00ff\" minalpha16=\"12\" variant=\"dark\" nobits2d=\"\" nobits3d=\"\"/>"
                      "<Image path=\"pp.png\" anim=\"PingPong\" cols=\"3\"/>"
                      "<Image path=\"mapped.png\" anim=\"once\" cols=\"3\" framemap=\"2,,1\"/>"
                      "<Image path=\"still.png\" anim=\"once\" framemap=\"\"/>"
                      "</Resources></ResourceManifest>"))
        << mManager.GetErrorText();

    // With no options, an image is palettized, keeps its bits, has alpha color 0xFFFFFF and no
    // animation.
    ResourceManager::ImageRes* plain = Image("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->mPalettize);
    EXPECT_FALSE(plain->mPurgeBits);
    EXPECT_EQ(plain->mAlphaColor, 0xFFFFFFu);
    EXPECT_EQ(plain->mAnimInfo.mAnimType, ANIM_NONE);

    ResourceManager::ImageRes* anim = Image("anim");
    ASSERT_NE(anim, nullptr);
    // nopal="no" still turns palettizing off, and minsubdivide="0" still sets its flag below, so
    // these options act by presence, not by value.
    EXPECT_FALSE(anim->mPalettize);
    EXPECT_TRUE(anim->mA8R8G8B8);
    EXPECT_FALSE(anim->mA4R4G4B4);
    EXPECT_TRUE(anim->mMinSubdivide);
    EXPECT_EQ(anim->mAlphaColor, 0xFF00FFu);
    EXPECT_EQ(anim->mMinAlpha16, 12);
    EXPECT_EQ(anim->mVariant, "dark");
    // No application means no 3D: "nobits2d" applies, "nobits3d" does not matter.
    EXPECT_TRUE(anim->mPurgeBits);
    EXPECT_EQ(anim->mRows, 4);
    EXPECT_EQ(anim->mCols, 2);
    EXPECT_EQ(anim->mAnimInfo.mAnimType, ANIM_LOOP);
    EXPECT_EQ(anim->mAnimInfo.mNumCels, 4);
    EXPECT_EQ(anim->mAnimInfo.mFrameDelay, 5);
    // "3,,5" is 3, 0, 5; the timing then gives the empty slot and the missing fourth the
    // frame delay.
    EXPECT_EQ(anim->mAnimInfo.mPerFrameDelay, (std::vector<int>{3, 5, 5, 5}));
    EXPECT_TRUE(anim->mAnimInfo.mFrameMap.empty());
    // Every attribute is kept, its name looked up without regard to case.
    EXPECT_EQ(mManager.GetImageAttributes("anim").at("ROWS"), "4");
    EXPECT_TRUE(mManager.GetImageAttributes("nosuch").empty());

    // Ping-pong over three cels runs 0 1 2 1.
    EXPECT_EQ(Image("pp")->mAnimInfo.mAnimType, ANIM_PINGPONG);
    // A ping-pong frame map walks up and back without repeating the ends: three cols give 0 1 2 1.
    EXPECT_EQ(Image("pp")->mAnimInfo.mFrameMap, (std::vector<int>{0, 1, 2, 1}));
    // An explicit framemap "2,,1" reads the empty slot as 0, giving 2 0 1.
    EXPECT_EQ(Image("mapped")->mAnimInfo.mFrameMap, (std::vector<int>{2, 0, 1}));
    // An empty list is one 0.
    EXPECT_EQ(Image("still")->mAnimInfo.mFrameMap, std::vector<int>{0});
}

// No image has more cels along a side than pixels, so a cel count beyond the largest image
// side is a damaged manifest; reading it must not size the animation's tables by it.
TEST_F(ResourceManifestTest, ImpossibleCelCountsDoNotSizeTheAnimation) {
    // rows and cols of 2000000000 still parse. The bound checked below is twice
    // ImageLib::kMaxImageSide, which leaves room for a ping-pong's return leg.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"A\">"
                      "<Image path=\"pp.png\" rows=\"2000000000\" anim=\"pingpong\" enddelay=\"7\"/>"
                      "<Image path=\"end.png\" cols=\"2000000000\" anim=\"loop\" enddelay=\"7\"/>"
                      "</Resources></ResourceManifest>"))
        << mManager.GetErrorText();
    for (const char* id : {"pp", "end"}) {
        ResourceManager::ImageRes* res = Image(id);
        ASSERT_NE(res, nullptr) << id;
        EXPECT_LE(res->mAnimInfo.mNumCels, 2 * ImageLib::kMaxImageSide) << id;
        EXPECT_LE(res->mAnimInfo.mFrameMap.size(), static_cast<size_t>(2 * ImageLib::kMaxImageSide)) << id;
        EXPECT_LE(res->mAnimInfo.mPerFrameDelay.size(), static_cast<size_t>(2 * ImageLib::kMaxImageSide)) << id;
    }
}

// A "!sys:" path marks a system font, and the prefix is stripped from the stored path. An image
// font keeps its image path, tags and fractional scale.
TEST_F(ResourceManifestTest, SystemAndImageFonts) {
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"Fonts\">"
                      "<Font id=\"SYS\" path=\"!sys:Tahoma\" size=\"12\" bold=\"false\" shadow=\"\"/>"
                      "<Font id=\"IMG\" path=\"fonts/big.txt\" image=\"fonts/big.png\" tags=\"a, b\" scale=\"1.5\"/>"
                      "</Resources></ResourceManifest>"))
        << mManager.GetErrorText();
    ResourceManager::FontRes* sys = Font("SYS");
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->mIsSysFont);
    EXPECT_EQ(sys->mPath, "Tahoma");
    EXPECT_EQ(sys->mFontSize, 12);
    // bold="false" still yields bold, and shadow="" sets shadow. Italic, being absent, stays off.
    EXPECT_TRUE(sys->mBold); // by presence, whatever the value
    EXPECT_TRUE(sys->mShadow);
    EXPECT_FALSE(sys->mItalic);
    ResourceManager::FontRes* img = Font("IMG");
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->mIsSysFont);
    EXPECT_EQ(img->mImagePath, "fonts/big.png"); // taken as written
    EXPECT_EQ(img->mTags, "a, b");
    EXPECT_DOUBLE_EQ(img->mScale, 1.5);
}

// Init lists four entries, one of them the "!program" image.
TEST_F(ResourceManifestTest, CountsLeaveOutProgramEntriesOfAGroup) {
    ASSERT_TRUE(Parse("<ResourceManifest>"
                      "<Resources id=\"Init\"><Image path=\"a.png\"/><Image path=\"!program\" id=\"P\"/>"
                      "<Sound path=\"s\"/><Font path=\"f.txt\"/></Resources>"
                      "<Resources id=\"Map\"><Image path=\"b.png\"/></Resources>"
                      "</ResourceManifest>"));
    // The program image is left out of Init's count, giving 3, and Map's single image counts as 1.
    EXPECT_EQ(mManager.GetNumResources("Init"), 3);
    EXPECT_EQ(mManager.GetNumImages("Map"), 1);
    // The empty name counts every entry, program ones included.
    EXPECT_EQ(mManager.GetNumResources(""), 5);
    // Entry groups compare exactly.
    EXPECT_EQ(mManager.GetNumResources("init"), 0);
    // Parsing alone loads nothing, so no group is marked loaded.
    EXPECT_FALSE(mManager.IsGroupLoaded("Init"));
}

// Reparsing updates the existing entry object in place instead of replacing it. Attributes missing
// from the new text keep their old values, and new entries are appended after the existing ones in
// the group list.
TEST_F(ResourceManifestTest, RereadingUpdatesEntriesInPlace) {
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"A\">"
                      "<Image path=\"a.png\" id=\"X\" rows=\"2\" variant=\"v1\"/>"
                      "</Resources></ResourceManifest>"));
    ResourceManager::ImageRes* before = Image("X");
    Write("resources.xml", "<ResourceManifest><Resources id=\"A\">"
                           "<Image path=\"b.png\" id=\"X\" rows=\"3\"/><Image path=\"c.png\" id=\"Y\"/>"
                           "</Resources></ResourceManifest>");
    ASSERT_TRUE(mManager.ReparseResourcesFile("resources.xml")) << mManager.GetErrorText();
    // Pointer equality proves the entry was updated, not rebuilt.
    EXPECT_EQ(Image("X"), before);
    EXPECT_EQ(before->mPath, GetPathFrom("b.png", ""));
    EXPECT_EQ(before->mRows, 3);
    EXPECT_EQ(before->mVariant, "v1"); // read only when present, so kept
    ASSERT_NE(Image("Y"), nullptr);
    EXPECT_EQ(mManager.mGroupLists.at("A").size(), 2u);
    EXPECT_EQ(mManager.mGroupLists.at("A").front(), before);
    // The redefinition permission lasts only for the reparse call. It is off again afterwards, so
    // a plain parse of the same ids fails.
    EXPECT_FALSE(mManager.mAllowRedefinition);

    // Without the permission the same file fails.
    EXPECT_FALSE(mManager.ParseResourcesFile("resources.xml"));
    // Compared by prefix, since the message goes on with the line and file.
    EXPECT_EQ(mManager.GetErrorText().compare(0, 25, "Resource already defined."), 0);
}
