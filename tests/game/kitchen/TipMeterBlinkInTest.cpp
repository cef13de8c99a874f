// A tip meter new to the level blinks in with the other new stations: hidden in the blink's
// dark spans, shown in its lit ones, and shown for good once the blink is over.
#include "TipMeterKitchen.h"

#include "game/kitchen/BoardGlobals.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Tolo {
namespace test {
namespace {

// Counts the pictures drawn while it is installed.
class PictureCount : public DrawObserver {
public:
    PictureCount() : mPrevious(DrawObserver::Current()) { DrawObserver::Set(this); }
    ~PictureCount() override { DrawObserver::Set(mPrevious); }
    void OnImage(Image*, Image*, const TRect<int>&, const TRect<int>&, bool, const TRect<int>&) override { ++mCount; }
    void OnText(Image*, Font*, const std::string&, const TRect<int>&, const TRect<int>&) override {}
    void BeginPart(const char*, const std::string&) override {}
    void EndPart() override {}
    int mCount = 0;

private:
    DrawObserver* mPrevious;
};

class TipMeterBlinkIn : public TipMeterKitchen {
protected:
    void TearDown() override {
        gLevelTime = 0;
        TipMeterKitchen::TearDown();
    }
    // The pictures the meter draws at the level's time; the button stands for them all.
    int PicturesAt(int levelTime) {
        gLevelTime = levelTime;
        MemoryImage screen;
        screen.Create(800, 600);
        Graphics g(&screen);
        PictureCount count;
        mMeter->Draw(&g);
        return count.mCount;
    }
};

TEST_F(TipMeterBlinkIn, ANewMeterShowsInTheBlinksLitSpansAndForGoodAfterIt) {
    InstallButton();
    RobotReady(true);
    mMeter->SetDrawRobot(false);
    ASSERT_GT(PicturesAt(1000), 0) << "the meter draws its button when it is not new";
    mMeter->mNewMachineBlink = true;
    // The blink: spans of 20 ticks, dark first, over the level's first 150 ticks.
    const struct {
        int mLevelTime;
        bool mShown;
    } cases[] = {{0, false}, {19, false}, {20, true}, {39, true}, {40, false}, {120, false}, {140, true}, {150, true},
                 {151, true}, {5000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mShown, PicturesAt(c.mLevelTime) > 0) << "level time " << c.mLevelTime;
}

} // namespace
} // namespace test
} // namespace Tolo
