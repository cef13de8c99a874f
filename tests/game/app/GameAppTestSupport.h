// Fixture of the game application's and the screens' tests: the game's application object on
// the scripted platform, with a sound card and a music player that write down what they are
// asked, and plain coloured pictures in place of the resources a test names.
#pragma once

#include "EffectsTestSupport.h"

#include "app/audio/MusicInterface.h"
#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tolo {
namespace test {

// Counts what the game asks of the music player.
class CountingMusic : public MusicInterface {
public:
    void PlayMusic(int id, int, bool) override { mPlays.push_back(id); }
    void StopAllMusic() override { ++mStops; }
    void PauseAllMusic() override { ++mPauses; }
    void ResumeAllMusic() override { ++mResumes; }

    std::vector<int> mPlays;
    int mStops = 0;
    int mPauses = 0;
    int mResumes = 0;
};

class GameAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeEffectsPlatform);
        mApp = MakeApp();
        mSounds = new RecordingSoundManager();
        mApp->mSoundManager = mSounds;
        mMusic = new CountingMusic();
        mApp->mMusicInterface = mMusic;
        const TRect<int> screen(0, 0, mApp->mWidth, mApp->mHeight);
        mApp->mWidgetManager->Resize(screen, screen);
        DialogSkin::StaticInit();
    }
    virtual std::unique_ptr<MyApp> MakeApp() { return std::make_unique<MyApp>(); }

    void TearDown() override {
        mApp->KillTransitionScreen();
        mApp->KillWidgets();
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.front());
        mApp->ProcessSafeDeleteList();
        for (Image** global : mGlobals)
            *global = nullptr;
        // The pictures sign off from the application as they go.
        mImages.clear();
        mApp.reset();
        DialogSkin::StaticDestroy();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // A picture of one colour standing in for a resource global until the test ends.
    void SetImage(Image*& global, int width, int height, const Color& color) {
        auto* image = new MemoryImage();
        image->Create(width, height);
        Graphics g(image);
        g.SetColor(color);
        g.FillRect(0, 0, width, height);
        mImages.emplace_back(image);
        global = image;
        mGlobals.push_back(&global);
    }
    FrittoProfile* AddPlayer() {
        auto* profile = new FrittoProfile();
        profile->mName = "Tester";
        mApp->mProfileMgr->mCurProfile = profile;
        return profile;
    }
    // The sound ids played so far.
    std::vector<int> Played() const {
        std::vector<int> ids;
        for (const std::string& play : mSounds->Plays())
            ids.push_back(std::stoi(play.substr(5)));
        return ids;
    }

    std::unique_ptr<MyApp> mApp;
    RecordingSoundManager* mSounds = nullptr;
    CountingMusic* mMusic = nullptr;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    std::vector<Image**> mGlobals;
};

} // namespace test
} // namespace Tolo
