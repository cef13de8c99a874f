// The sounds controls play when pressed, through the application's SDL_mixer sound manager
// on the dummy audio driver: each press starts one more instance on a mixer channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../../app/audio/AudioTestSupport.h"
#include "ControlHarness.h"
#include "app/audio/SDLSoundManager.h"
#include "app/audio/SoundInstance.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Checkbox.h"

namespace Tolo {
namespace test {
namespace {

class PressSoundTest : public ControlHarness {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        ControlHarness::SetUp();
        ASSERT_TRUE(mDir.Valid());
        // Long enough to be still playing when counted.
        AudioTest::WriteToneWav(mDir.Path("tone.wav"), 441.0, 44100 * 5);
        mSounds = new SDLSoundManager();
        ASSERT_TRUE(mSounds->Initialized());
        delete mApp->mSoundManager;
        mApp->mSoundManager = mSounds; // the application deletes it
        for (unsigned int id : {0u, 4u, 6u})
            ASSERT_TRUE(mSounds->LoadSound(id, mDir.Path("tone")));
    }

    // Instances playing on the mixer's channels.
    int Playing() const {
        int count = 0;
        for (int channel = 0; channel < SDLSoundManager::kNumChannels; ++channel) {
            SoundInstance* instance = mSounds->GetChannelInstance(channel);
            count += instance != nullptr && instance->IsPlaying() ? 1 : 0;
        }
        return count;
    }

    AudioTest::ScratchDir mDir;
    SDLSoundManager* mSounds = nullptr;
};

// A press plays the sound once, whichever mouse button; releases and moves play nothing.
TEST_F(PressSoundTest, ButtonsAndCheckBoxesPlayOnThePress) {
    struct Case {
        const char* name;
        std::function<Widget*(PrintingListener*)> make;
        int perPress;
    };
    const Case cases[] = {
        {"button with sound 4",
         [](PrintingListener* l) {
             auto* b = new ButtonWidget(1, l);
             b->mPressSoundId = 4;
             return b;
         },
         1},
        {"button without a sound", [](PrintingListener* l) { return new ButtonWidget(1, l); }, {}},
        {"dialog button with sound 0",
         [](PrintingListener* l) {
             auto* b = new DialogButton(nullptr, 1, l);
             b->mPressSoundId = 0;
             return b;
         },
         1},
        {"check box with sound 6",
         [](PrintingListener* l) {
             auto* c = new Checkbox(nullptr, nullptr, 1, l);
             c->mClickSoundId = 6;
             return c;
         },
         1},
        {"check box without a sound", [](PrintingListener* l) { return new Checkbox(nullptr, nullptr, 1, l); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mManager->RemoveAllWidgets(false, true);
        Dispatch(WINEVENT_MOUSEMOVE, 500, 500);
        mSounds->StopAllSounds();
        Place(c.make(&mListener), 100, 100, 40, 20);
        Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
        EXPECT_EQ(Playing(), 0);
        Dispatch(WINEVENT_LBUTTONDOWN, 110, 110);
        EXPECT_EQ(Playing(), c.perPress);
        Frame();
        Dispatch(WINEVENT_LBUTTONUP, 110, 110);
        EXPECT_EQ(Playing(), c.perPress);
        Dispatch(WINEVENT_RBUTTONDOWN, 110, 110);
        Dispatch(WINEVENT_RBUTTONUP, 110, 110);
        EXPECT_EQ(Playing(), 2 * c.perPress);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
