// Helpers for the platform tests: an application that records the window events it is
// given, a scripted clock, and SDL on its dummy video driver (no window is opened).
#pragma once

#include "app/platform/PlatformSDL.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Tolo::PlatformTest {

inline uint32_t gNow = 0;
inline uint32_t ScriptedTicks() { return gNow; }

struct Event {
    WinEventType mType;
    int mParam;
    int mX;
    int mY;

    bool operator==(const Event& other) const {
        return mType == other.mType && mParam == other.mParam && mX == other.mX && mY == other.mY;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{type " << e.mType << ", param " << e.mParam << ", " << e.mX << ", " << e.mY << "}";
}

// Records every event handed over, then queues it as the application does (so that the
// Control flag follows the keys).
class RecordingApp : public ToloAppBase {
public:
    bool HandleWinEvent(WinEventType type, int param, int x, int y, int* result) override {
        mEvents.push_back({type, param, x, y});
        return ToloAppBase::HandleWinEvent(type, param, x, y, result);
    }
    bool DrawDirtyStuff() override {
        ++mDrawCount;
        return true;
    }

    // The recorded events without timer events, which depend only on the clock.
    std::vector<Event> TakeInput() {
        std::vector<Event> input;
        for (const Event& e : mEvents) {
            if (e.mType != WINEVENT_TIMER)
                input.push_back(e);
        }
        mEvents.clear();
        return input;
    }

    std::vector<Event> mEvents;
    int mDrawCount = 0;
};

// The desktop platform with its presenting call counted.
class ObservedPlatformSDL : public PlatformSDL {
public:
    using PlatformSDL::PlatformSDL;
    bool Redraw(TRect<int>* rect) override {
        ++mRedrawCount;
        return PlatformSDL::Redraw(rect);
    }
    int mRedrawCount = 0;
};

inline Platform* MakeObservedPlatform(ToloAppBase* app) { return new ObservedPlatformSDL(app); }

// SDL on the dummy video driver and the scripted clock, set up before the application
// (and with it the platform) is made.
class SDLPlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        gNow = 1000;
        SetTickSource(&ScriptedTicks);
        ToloAppBase::SetPlatformFactory(&MakeObservedPlatform);
        mApp = std::make_unique<RecordingApp>();
        mPlatform = static_cast<ObservedPlatformSDL*>(mApp->mPlatform);
    }
    void TearDown() override {
        mApp.reset();
        SetTickSource(nullptr);
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<RecordingApp> mApp;
    ObservedPlatformSDL* mPlatform = nullptr;
};

} // namespace Tolo::PlatformTest
