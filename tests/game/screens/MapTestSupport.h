// The adventure map over the generated content: the screens fixture with the resource
// manifest read, so that the map loads its own pictures, plus players at a chosen level.
#pragma once

#include "ScreensTestSupport.h"

#include "core/MTRand.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BuildingButton.h"
#include "game/screens/MapDialog.h"
#include "game/screens/MapScreen.h"
#include "game/screens/TransitionScreen.h"
#include "resources/ResourceManager.h"

namespace Tolo {
namespace test {

class MapFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (Font** font : {&FONT_TINY, &FONT_MAINMENU_BUTTON_SMALL})
            *font = &mFont;
        int id = 20;
        for (int* sound : {&SOUND_CONE_DROP, &SOUND_HAPPY_POWERUP})
            *sound = id++;
        SRand(1234);
    }

    void TearDown() override {
        if (mScreen != nullptr) {
            mApp->mWidgetManager->RemoveWidget(mScreen);
            delete mScreen;
            mScreen = nullptr;
        }
        KillTransition();
        ScreensFixture::TearDown();
        for (Font** font : {&FONT_TINY, &FONT_MAINMENU_BUTTON_SMALL})
            *font = nullptr;
        ClearMapImages();
    }

    static void ClearMapImages() {
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE && std::string(gResourceNames[id]).rfind("IMAGE_MAP_", 0) == 0)
                *GetImageRefById(id) = nullptr;
        }
    }

    void KillTransition() { mApp->KillTransitionScreen(); }

    // The player of the normal story with this current level, playing nothing chosen yet.
    void Player(int curLevel, int story = 0) {
        mProfile->mCurStory = story;
        mProfile->mStories[story].mCurLevel = curLevel;
        mProfile->mStories[story].mMaxLevel = curLevel;
        mProfile->mPlayLevel = -1;
    }

    // The map as the application shows it: full window, added (with its dialog), focused.
    MapScreen* Open() {
        mScreen = new MapScreen(mApp.get());
        mScreen->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mScreen);
        mApp->mWidgetManager->SetFocus(mScreen);
        return mScreen;
    }

    MapDialog* Dialog() const { return mScreen->mMapDialog; }

    std::vector<int> ActivePips() const {
        std::vector<int> active;
        for (size_t i = 0; i < mScreen->mMapPoints.size(); ++i) {
            if (mScreen->mMapPoints[i].mActive)
                active.push_back(static_cast<int>(i));
        }
        return active;
    }

    std::vector<int> VisibleButtons() const {
        std::vector<int> visible;
        for (int i = 0; i < MapScreen::kNumBuildingButtons; ++i) {
            if (mScreen->mBuildingButtons[i]->mVisible)
                visible.push_back(i);
        }
        return visible;
    }

    MapScreen* mScreen = nullptr;
};

} // namespace test
} // namespace Tolo
