// The game's application on the scripted platform with the generated strings and menu
// catalogue, a recording sound card, fonts that measure 10 pixels a character and write down
// what they draw, and a current player whose file goes to a scratch folder.
#pragma once

#include "../app/EffectsTestSupport.h"

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

class ScreensFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string content = TOLO_CONTENT_DIR;
        CommonInit();
        ASSERT_TRUE(StrLoadData(content + "/properties/strings.xml"));
        sCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(sCoords->Parse(content + "/levels/Coords.xml")) << sCoords->GetError();
        UseCoords();
        gItemCombiner.Init();
        sComplexItems = std::make_unique<LevelParser>();
        sComplexItems->mRecordConfig = true;
        ASSERT_TRUE(sComplexItems->Parse(content + "/levels/ComplexItems.xml")) << sComplexItems->GetError();
        gItemChooser.Init(nullptr, sComplexItems.get());
    }

    static void TearDownTestSuite() {
        CommonShutdown();
        sComplexItems.reset();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
        sCoords.reset();
    }

    static void UseCoords() {
        gCoordParser = sCoords.get();
        gItemInfo = sCoords->mItemInfo;
    }

    void SetUp() override {
        // Each test's application shuts down at its end, which empties the item catalogues:
        // every test starts with them whole again.
        gItemCombiner.Init();
        gItemChooser.Init(nullptr, sComplexItems.get());
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-screens-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
        mSavedProfileDir = Profile::mProfileDir;
        Profile::mProfileDir = mFolder + "users/";
        std::filesystem::create_directories(Profile::mProfileDir);

        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = MakeApp();
        // The application's own item file is not read here; the suite's is.
        UseCoords();
        // A Board sets its level up from the level lists, which read "levels/..." from the
        // resource folder, as the game does.
        mSavedFolder = std::filesystem::current_path();
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ASSERT_TRUE(mApp->mLevelParser->ParseLevels("levels/Game.xml")) << mApp->mLevelParser->GetError();
        ASSERT_TRUE(mApp->mExpertLevelParser->ParseLevels("levels/GameExp.xml"))
            << mApp->mExpertLevelParser->GetError();
        mApp->mLevelParser->CopyLocationAttribTo(mApp->mExpertLevelParser);
        mSounds = new RecordingSoundManager();
        mApp->mSoundManager = mSounds;
        mApp->mHasFocus = true;

        DialogSkin* skin = new DialogSkin();
        skin->mControlFont.Set(&mFont, false);
        DialogSkin::mDefSkin = skin;
        for (Font** font : {&FONT_TITLE_NOOUTLINE, &FONT_TITLE_MEDIUM, &FONT_MEDIUM, &FONT_SMALL, &FONT_LABEL})
            *font = &mFont;
        // The choice buttons' sheet: three cels 120 high.
        mItemButton = std::make_unique<MemoryImage>();
        mItemButton->Create(130, 3 * kItemCelHeight);
        mItemButton->mCelRows = 3;
        IMAGE_ITEM_BUTTON = mItemButton.get();
        // Distinct sound ids, so that each play can be told apart.
        int id = 1;
        for (int* sound :
             {&SOUND_DOG_MAD, &SOUND_BUTTON_CLICK, &SOUND_SLOTSTART, &SOUND_SLOTBEEP, &SOUND_RIGHTCLICK_COMPLETE})
            *sound = id++;

        mProfile = static_cast<FrittoProfile*>(FrittoProfile::Factory());
        mProfile->mId = 1;
        mApp->mProfileMgr->mCurProfile = mProfile;
    }

    // The application object of the test; a test may script its main loop.
    virtual std::unique_ptr<MyApp> MakeApp() { return std::make_unique<MyApp>(); }

    void TearDown() override {
        mApp->mWidgetManager->RemoveAllWidgets(false);
        mApp->ProcessSafeDeleteList();
        IMAGE_ITEM_BUTTON = nullptr;
        // Images made while the application exists are on its list until deleted, so they
        // go first: the skin's own pictures too.
        mItemButton.reset();
        DialogSkin::mDefSkin = nullptr;
        mApp.reset();
        for (Font** font : {&FONT_TITLE_NOOUTLINE, &FONT_TITLE_MEDIUM, &FONT_MEDIUM, &FONT_SMALL, &FONT_LABEL})
            *font = nullptr;
        IMAGE_ITEM_BUTTON = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        Profile::mProfileDir = mSavedProfileDir;
        if (!mSavedFolder.empty())
            std::filesystem::current_path(mSavedFolder);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // The player is on the level (0-based) of the normal story, playing it, or replaying it
    // with a later current level.
    void PlayLevel(int level, int curLevel = -1) {
        mProfile->mCurStory = 0;
        mProfile->mStories[0].mCurLevel = curLevel < 0 ? level : curLevel;
        mProfile->mStories[0].mMaxLevel = mProfile->mStories[0].mCurLevel;
        mProfile->mPlayLevel = level;
    }

    // Runs whole application updates: every widget and dialog in the manager, then the
    // deletions the update asked for, as the main loop does.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            mApp->mWidgetManager->UpdateFrame();
            mApp->ProcessSafeDeleteList();
        }
    }

    std::vector<int> PlayedSounds() const {
        std::vector<int> ids;
        for (const std::string& play : mSounds->Plays())
            ids.push_back(std::stoi(play.substr(5)));
        return ids;
    }

    static constexpr int kItemCelHeight = 120;

    std::filesystem::path mSavedFolder;
    static inline std::unique_ptr<CoordParser> sCoords;
    static inline std::unique_ptr<LevelParser> sComplexItems;

    std::string mFolder;
    std::string mSavedProfileDir;
    std::unique_ptr<MyApp> mApp;
    RecordingSoundManager* mSounds = nullptr; // the application's
    RecordingFont mFont;
    std::unique_ptr<MemoryImage> mItemButton;
    FrittoProfile* mProfile = nullptr; // the profile manager's
};

} // namespace test
} // namespace Tolo
