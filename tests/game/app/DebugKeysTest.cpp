// The game's developer keys: the string reload behind the cheat switch, what a reload
// changes and how long screens see it, and the reload of the kitchen's sounds and pictures,
// which lists and replaces what no longer loads.
#include "app/platform/KeyCodes.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary copy of the content folder, with the current directory moved
// into it, so removing a picture never touches the real content.
class DebugKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonInit();
        mBefore = fs::current_path();
        // mkdtemp replaces the trailing XXXXXX inside the buffer it is given, which is why the
        // path is read back from pattern; a null return fails the setup before anything else runs.
        std::string pattern = (fs::temp_directory_path() / "tolo-debugkeys-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        // A copy, so that a picture can be taken away.
        fs::copy(TOLO_CONTENT_DIR, mFolder, fs::copy_options::recursive);
        fs::current_path(mFolder);
        // The factory must be in place before MyApp is built, so the app gets a ScriptedPlatform;
        // Boxes() relies on that cast, and TearDown clears the factory.
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        // Start-up's first load, then the item trees, as start-up reads them.
        mApp->LoadStrings();
        ASSERT_TRUE(mApp->mCoordParser->Parse("levels/Coords.xml")) << mApp->mCoordParser->GetError();
        gItemInfo = mApp->mCoordParser->mItemInfo;
        gItemCombiner.Init();
        ASSERT_TRUE(mApp->mComplexItemParser->Parse("levels/ComplexItems.xml"))
            << mApp->mComplexItemParser->GetError();
        // Cleared after the start-up load, so a test that sees it true knows its own key press set
        // it.
        gStringsReloaded = false;
    }
    void TearDown() override {
        // Resources go while the app still exists, before mApp.reset below, and the image globals
        // are then nulled so no later test finds a pointer to a deleted image.
        mApp->mResourceManager->DeleteResources("");
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            // Each global is written through the pointer of its own kind.
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
        }
        mApp.reset();
        gItemInfo = nullptr;
        // A global that EnableCheats sets; reset here so it cannot leak into the next test.
        gCheatAllowed = false;
        ToloAppBase::SetPlatformFactory(nullptr);
        // The directory is restored before remove_all, so the folder being removed is not the
        // current one; a failed cleanup is ignored rather than failing the test.
        fs::current_path(mBefore);
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    // Writes the widget manager's key table directly, so DebugKeyDown sees Shift or Control as
    // held without any key event.
    void Hold(KeyCode key, bool down) { mApp->mWidgetManager->mKeyState[key] = down; }
    // Both switches are needed: F1WithoutCheatsIsSwallowed sets only the app flag, and the key
    // then does nothing.
    void EnableCheats() {
        mApp->mDebugKeysEnabled = true;
        gCheatAllowed = true;
    }
    std::vector<ScriptedPlatform::MessageBoxCall>& Boxes() {
        return static_cast<ScriptedPlatform*>(mApp->mPlatform)->mMessageBoxes;
    }

    fs::path mBefore;
    std::string mFolder;
    std::unique_ptr<MyApp> mApp;
};

// The key still returns true, so it is consumed, yet with gCheatAllowed false neither the reload
// nor the Shift+Control switch happens.
TEST_F(DebugKeysTest, F1WithoutCheatsIsSwallowed) {
    mApp->mDebugKeysEnabled = true;
    Hold(KEYCODE_SHIFT, true);
    Hold(KEYCODE_CONTROL, true);
    const bool localize = gLocalize;
    EXPECT_TRUE(mApp->DebugKeyDown(KEYCODE_F1));
    EXPECT_FALSE(gStringsReloaded);
    EXPECT_EQ(localize, gLocalize);
}

// Cases: plain F1 only reloads; Shift+Control also flips gLocalize; Shift alone flips gMacBuild
// instead. Each case restores both defines, so the next one is measured from the same start.
TEST_F(DebugKeysTest, F1ReloadsTheStringsAndShiftSwitchesTheDefinesScreensSeeItForOneUpdate) {
    EnableCheats();
    const struct {
        bool mShift, mControl, mLocalize, mMac;
    } cases[] = {{false, false, false, false}, {true, true, true, false}, {true, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << c.mShift << " control " << c.mControl);
        const bool localize = gLocalize;
        const int mac = gMacBuild;
        Hold(KEYCODE_SHIFT, c.mShift);
        Hold(KEYCODE_CONTROL, c.mControl);
        EXPECT_TRUE(mApp->DebugKeyDown(KEYCODE_F1));
        EXPECT_TRUE(gStringsReloaded);
        EXPECT_EQ(c.mLocalize, gLocalize != localize);
        EXPECT_EQ(c.mMac, gMacBuild != mac);
        // The catalogue takes its names from the reloaded table.
        EXPECT_FALSE(gItemChooser.GetCatalogue().empty());
        // gStringsReloaded stays true until the next UpdateFrames, which clears it, so screens see
        // it for exactly one update.
        mApp->UpdateFrames();
        EXPECT_FALSE(gStringsReloaded);
        gLocalize = localize;
        gMacBuild = mac;
    }
    EXPECT_TRUE(Boxes().empty());
}

// With mLoaded false the key after F1 is still consumed, but sound slot 30 keeps the marker 77 and
// no box appears, so nothing was reloaded.
TEST_F(DebugKeysTest, ReloadingResourcesBeforeLoadingHasFinishedDoesNothing) {
    mApp->mLoaded = false;
    *GetSoundRefById(30) = 77;
    Hold(KEYCODE_SHIFT, true);
    EXPECT_TRUE(mApp->DebugKeyDown(KEYCODE_F1 + 1));
    EXPECT_EQ(77, *GetSoundRefById(30));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DebugKeysTest, APictureThatNoLongerLoadsIsListedAndReplacedByABlankOne) {
    ResourceManager* manager = mApp->mResourceManager;
    // The manifest must be parsed before id 450 has a name and can be loaded.
    ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
    ASSERT_NE(nullptr, LoadImageById(manager, 450));
    const std::string name = GetStringIdById(450);
    // The file name comes from the id's string, so removing it makes only 450 fail on reload;
    // ReloadResources acts only with mLoaded true.
    fs::remove(fs::path("images") / "LoadingThread" / (name + ".png"));
    mApp->mLoaded = true;
    mApp->ReloadResources();
    Image* blank = GetImageById(450);
    ASSERT_NE(nullptr, blank);
    // The replacement is 10 by 10; 451 must come back wider than 10, so it is the real picture,
    // not a blank.
    EXPECT_EQ(10, blank->mWidth);
    EXPECT_EQ(10, blank->mHeight);
    ASSERT_FALSE(Boxes().empty());
    const std::string& text = Boxes().back().mText;
    // The box text starts with this heading and then lists each failed name followed by CRLF.
    EXPECT_EQ(0u, text.find("Unable to load:\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find(name + "\r\n"));
    // The others load again as they were.
    EXPECT_EQ(std::string::npos, text.find(std::string(GetStringIdById(451)) + "\r\n"));
    Image* next = GetImageById(451);
    ASSERT_NE(nullptr, next);
    EXPECT_GT(next->mWidth, 10);
}

} // namespace
} // namespace Tolo
