// Fixtures of the effects' tests: an application on the scripted platform whose sound
// manager stands for the sound card and writes down every call made to it.
#pragma once

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "app/platform/ScriptedPlatform.h"
#include "graphics/Color.h"
#include "ui/fonts/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

// Every call as a line: "play 7 loop=0 auto=1", "pan 7 5500", "release 7", ...
class RecordingSoundManager : public SoundManager {
public:
    class Instance : public SoundInstance {
    public:
        Instance(RecordingSoundManager* owner, unsigned id) : mOwner(owner), mId(id) {}
        void Release() override {
            mReleased = true;
            Log("release");
        }
        void SetBaseVolume(double) override {}
        void SetBasePan(int) override {}
        void AdjustPitch(double steps) override { Log("pitch", steps); }
        void SetVolume(double volume) override {
            mVolume = volume;
            Log("volume", volume);
        }
        void SetPan(int pan) override { Log("pan", pan); }
        bool Play(bool looping, bool autoRelease) override {
            mPlaying = true;
            std::ostringstream line;
            line << "play " << mId << " loop=" << looping << " auto=" << autoRelease;
            mOwner->mCalls.push_back(line.str());
            return true;
        }
        void Stop(bool kill) override {
            mPlaying = false;
            Log(kill ? "kill" : "pause");
        }
        bool IsPlaying() override { return mPlaying; }
        bool IsReleased() override { return mReleased; }
        double GetVolume() override { return mVolume; }
        void SetAutoRelease(bool) override {}
        bool IsAutoRelease() override { return false; }
        unsigned long GetPosition() override { return 0; }
        void SetPosition(unsigned long) override {}

        bool mPlaying = false;
        bool mReleased = false;
        double mVolume = 1.0;

    private:
        void Log(const char* what) { mOwner->mCalls.push_back(std::string(what) + " " + std::to_string(mId)); }
        template <class T>
        void Log(const char* what, T value) {
            std::ostringstream line;
            line << what << " " << mId << " " << value;
            mOwner->mCalls.push_back(line.str());
        }
        RecordingSoundManager* mOwner;
        unsigned mId;
    };

    SoundInstance* GetSoundInstance(unsigned id) override {
        if (mMissing.count(id) != 0)
            return nullptr;
        mInstances.push_back(std::make_unique<Instance>(this, id));
        return mInstances.back().get();
    }

    // The plays logged so far, as "play ID ..." lines only.
    std::vector<std::string> Plays() const {
        std::vector<std::string> plays;
        for (const std::string& call : mCalls) {
            if (call.rfind("play ", 0) == 0)
                plays.push_back(call);
        }
        return plays;
    }

    std::vector<std::string> mCalls;
    std::set<unsigned> mMissing; // sounds that get no instance
    std::vector<std::unique_ptr<Instance>> mInstances;
};

// Every character advances 10 pixels; ascent 10, height 14. Draws nothing but writes down
// each text drawn with its place and colour.
class RecordingFont : public Font {
public:
    struct Drawn {
        std::string mText;
        int mX, mY;
        Color mColor;
    };
    RecordingFont() {
        mAscent = 10;
        mHeight = 14;
    }
    int StringWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override {
        mDrawn.push_back(Drawn{text, x, y, color});
    }
    Font* Duplicate() override { return new RecordingFont(*this); }

    std::vector<Drawn> mDrawn;
};

inline Platform* MakeEffectsPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// The application the effects reach through gToloAppBase: focused, at update 0, with the
// recording sound manager.
class EffectsAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeEffectsPlatform);
        mApp = std::make_unique<ToloAppBase>();
        mSounds = new RecordingSoundManager();
        mApp->mSoundManager = mSounds; // the application deletes it
        mApp->mHasFocus = true;
        mApp->mUpdateCount = 0;
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<ToloAppBase> mApp;
    RecordingSoundManager* mSounds = nullptr;
};

} // namespace test
} // namespace Tolo
