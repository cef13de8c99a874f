// The map drawn with the sample content through the widget manager's drawing pass, against
// golden pictures a person has looked at: a player early in the story at three moments, a
// building appearing, the end of the story, the expert story and a hovered building.
#include "MapTestSupport.h"
#include "../GoldenPicture.h"

#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"

#include <cstdlib>

using namespace Tolo;

namespace {

class MapGoldensTest : public test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
        ResourceManager* manager = mApp->mResourceManager;
        for (const char* group : {"Init", "LoadingThread"}) {
            ASSERT_TRUE(manager->LoadResources(group)) << manager->GetErrorText();
            ASSERT_TRUE(ExtractResourcesByName(manager, group)) << group;
        }
        DialogSkin* skin = new DialogSkin();
        skin->DefInit();
        skin->mControlFont.Set(FONT_LABEL, false);
        DialogSkin::mDefSkin = skin;
        mScreenImage = std::make_unique<MemoryImage>();
        mScreenImage->Create(800, 600);
        mApp->mWidgetManager->mScreenImage = mScreenImage.get();
    }
    void TearDown() override {
        if (mScreen != nullptr) {
            mApp->mWidgetManager->RemoveWidget(mScreen);
            delete mScreen;
            mScreen = nullptr;
        }
        mApp->mWidgetManager->mScreenImage = nullptr;
        mScreenImage.reset();
        mApp->mResourceManager->DeleteResources("");
        // Nothing later may reach the deleted pictures and fonts through their globals.
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        gToloWorkingDir = mSavedWorkingDir;
        MapFixture::TearDown();
    }

    // The screen as the manager draws it, against tests/data/game/screens/<name>.png; with
    // TOLO_UPDATE_GOLDEN set the picture is written instead, to be looked at first.
    void MatchesGolden(const std::string& name) {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mWidgetManager->DrawScreen();
        test::ExpectMatchesGolden(*mScreenImage, TRect<int>(0, 0, 800, 600),
                                  std::string(TOLO_TEST_DATA_DIR) + "/game/screens/" + name + ".png", name);
    }

    std::string mSavedWorkingDir;
    std::unique_ptr<MemoryImage> mScreenImage;
};

TEST_F(MapGoldensTest, EarlyInTheStoryAtThreeMoments) {
    Player(3);
    mProfile->SetLevelMoney(0, 420);
    mProfile->SetLevelService(0, 5.0f);
    mProfile->SetLevelMoney(1, 380);
    mProfile->SetGotExpert(1);
    Open();
    for (int frame : {0, 300, 900}) {
        SCOPED_TRACE(frame);
        mScreen->mFrame = frame;
        MatchesGolden("map-level3-frame" + std::to_string(frame));
    }
}

// On a software picture a tinted stretch draws nothing, so the growing building itself shows
// only on a display; the rest of the frame (no ruin, no dialog, waiting decorations) does.
TEST_F(MapGoldensTest, TheSecondBuildingAppearsHalfWay) {
    Player(15);
    Open();
    mScreen->DoAppear(2);
    Ticks(25);
    ASSERT_EQ(25, mScreen->mAppearCountdown);
    MatchesGolden("map-appear2");
}

TEST_F(MapGoldensTest, TheEndOfTheStoryOpensEverything) {
    Player(120);
    Open();
    mScreen->mFrame = 200;
    MatchesGolden("map-level120");
}

TEST_F(MapGoldensTest, TheExpertStoryShowsOnlyItsPips) {
    Player(20, 1);
    Open();
    MatchesGolden("map-expert");
}

TEST_F(MapGoldensTest, AHoveredBuildingLightsUpWithItsHint) {
    Player(33);
    Open();
    // Over the middle of the third building, away from the pips.
    const TRect<int> saloon = mScreen->mBuildingButtons[2]->GetRect();
    mApp->mWidgetManager->MouseMove(saloon.mX + saloon.mWidth / 2, saloon.mY + saloon.mHeight / 2);
    ASSERT_TRUE(mScreen->mBuildingButtons[2]->mOver);
    MatchesGolden("map-hover");
}

} // namespace
