// The interface bar of each mode (texts where they stand, the goal's bar), the goal sign's
// growth and shrinking, and the pause veil.
#include "KitchenDrawSupport.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Every glyph 6 pixels wide; remembers what was written where.
class RecordingFont : public Font {
public:
    struct Text {
        std::string mText;
        int mX, mY;
    };
    // Every glyph is 6 pixels wide, so the tests find a left edge as the right edge minus 6 times
    // the length: "1,234" is 30 wide, and ending at 75 it starts at 45.
    int StringWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    // Only records the text and its point; the graphics, colour and clip are ignored, so nothing
    // reaches the canvas.
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color&, const TRect<int>&) override {
        mTexts.push_back({text, x, y});
    }
    // The copy starts with an empty record, so texts drawn through a duplicate never show up in
    // this font's mTexts.
    Font* Duplicate() override { return new RecordingFont(); }

    // The left edge and baseline of the text; (-1, -1) when it was not written.
    std::pair<int, int> Where(const std::string& text) const {
        // Takes the first record with equal text, which is why each test clears mTexts before
        // drawing.
        for (const Text& t : mTexts)
            if (t.mText == text)
                return {t.mX, t.mY};
        return {-1, -1};
    }
    std::vector<Text> mTexts;
};

class InterfaceBarTest : public PlainSkinTest {
protected:
    // Loaded once for the whole suite; the "Goal Met!" label and StrIntLookup read this table.
    static void SetUpTestSuite() {
        ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    }

    void SetUp() override {
        PlainSkinTest::SetUp();
        mBoard = std::make_unique<Board>(nullptr);
        // A 100-pixel bar makes the filled width equal the percentage of the goal: 250 of 1000
        // fills 25 pixels.
        mBar = Solid(100, 10, kGreen);
        IMAGE_INTERFACE_PROGRESS_BAR = mBar.get();
        FONT_SMALL = &mSmall;
        FONT_NANO = &mNano;
        FONT_MEDIUM = &mMedium;
    }
    // The board is reset before the plain skin is dropped, and the globals are nulled so no later
    // test reaches this fixture's freed fonts and images.
    void TearDown() override {
        IMAGE_INTERFACE_PROGRESS_BAR = nullptr;
        IMAGE_GOAL = nullptr;
        FONT_SMALL = nullptr;
        FONT_NANO = nullptr;
        FONT_MEDIUM = nullptr;
        mBoard.reset();
        PlainSkinTest::TearDown();
    }

    RecordingFont mSmall, mNano, mMedium;
    std::unique_ptr<MemoryImage> mBar;
    std::unique_ptr<Board> mBoard;
};

} // namespace

TEST_F(InterfaceBarTest, TheGoalBarFillsWithTheMoneyAndTheLabelSaysSoOnceReached) {
    mBoard->mEarningGoal = 1000;
    const struct {
        int mMoney;
        int mWidth; // green pixels from x 31 on row 30
        const char* mLabel;
    } cases[] = {
        {250, 25, "$1,000"}, {0, 0, "$1,000"},         {-5, 0, "$1,000"},
        {999, 99, "$1,000"}, {1000, 100, "Goal Met!"}, {4000, 100, "Goal Met!"},
    };
    for (const auto& c : cases) {
        mSmall.mTexts.clear();
        mBoard->mDisplayMoney = c.mMoney;
        Canvas canvas;
        mBoard->DrawGoal_Loc(canvas.g());
        // The fill truncates: 999 of 1000 gives 99 pixels, and negative money gives none.
        EXPECT_EQ(canvas.RunFrom(31, 30, kGreen), c.mWidth) << c.mMoney;
        // Centred over the bar at y 38.
        const std::string label = c.mLabel;
        // A label of n characters is 6n wide, so centring at x 81 puts its left at 81 - 3n:
        // "$1,000" at 63, "Goal Met!" at 54.
        EXPECT_EQ(mSmall.Where(label), std::make_pair(81 - 3 * static_cast<int>(label.size()), 38)) << c.mMoney;
    }
}

TEST_F(InterfaceBarTest, TheReachedLabelBlinksWhileTheGoalSignRuns) {
    mBoard->mEarningGoal = 1000;
    mBoard->mDisplayMoney = 1200;
    for (int ticks : {0, 19, 20, 39, 40, 60, 99}) {
        mSmall.mTexts.clear();
        mBoard->mGoalSignTicks = ticks;
        Canvas canvas;
        mBoard->DrawGoal_Loc(canvas.g());
        // The label is shown in even 20-tick blocks: 19 and 40 show it, 20, 39 and 60 hide it, and
        // 99 (block 4) shows it again.
        const bool shown = ticks == 0 || (ticks / 20) % 2 == 0;
        EXPECT_EQ(mSmall.Where("Goal Met!").first != -1, shown) << ticks;
    }
}

TEST_F(InterfaceBarTest, EachModeWritesItsCountersRightAlignedWhereTheyBelong) {
    // Adventure: money ending at 75, customers to serve at 124, level number at 727.
    mBoard->mDisplayMoney = 1234;
    // Two waiting plus the one queued customer are written as "3".
    mBoard->mWaitingCustomers = 2;
    mBoard->mCustomerQueue.push_back(SmartPtr<Customer>(new Customer()));
    // Index 6 with offset 0 is expected to read "7".
    mBoard->mLevelSettings->mIndex = 6;
    mBoard->mTestLevelOffset = 0;
    {
        Canvas canvas;
        mBoard->DrawGoal_Loc(canvas.g());
        EXPECT_EQ(mSmall.Where("1,234"), std::make_pair(75 - 30, 17));
        EXPECT_EQ(mSmall.Where("3"), std::make_pair(124 - 6, 17));
        EXPECT_EQ(mSmall.Where("7"), std::make_pair(727 - 6, 17));
        // The goal label ends at the x its string gives.
        EXPECT_EQ(StrIntLookup(27 * 256 + 0), 29);
        EXPECT_EQ(mNano.Where("Goal"), std::make_pair(29 - 24, 36));
    }

    // Challenge: the round's time left as minutes and seconds, ending at 70.
    mBoard->mLevelSettings->mMode = GameMode_Challenge;
    const struct {
        int mTimer;
        const char* mText;
    } times[] = {{6000, "1:00"}, {5999, "0:59"}, {0, "0:00"}, {12345, "2:03"}};
    for (const auto& t : times) {
        mSmall.mTexts.clear();
        mBoard->mRoundTimer = t.mTimer;
        Canvas canvas;
        mBoard->DrawGoal_Loc(canvas.g());
        EXPECT_EQ(mSmall.Where(t.mText), std::make_pair(70 - 24, 38)) << t.mTimer;
    }

    // Relax: the customers still to come in the round of 20.
    mBoard->mLevelSettings->mMode = GameMode_Relax;
    // Seven of the round's 20 customers have come, leaving "13", which is 12 wide and so starts at
    // 36; round 2 is expected to read "3".
    mBoard->mRoundCustomers = 7;
    mBoard->mRound = 2;
    mSmall.mTexts.clear();
    Canvas canvas;
    mBoard->DrawGoal_Loc(canvas.g());
    EXPECT_EQ(mSmall.Where("13"), std::make_pair(48 - 12, 38));
    EXPECT_EQ(mSmall.Where("3"), std::make_pair(727 - 6, 17));
}

TEST_F(InterfaceBarTest, TheGoalSignGrowsStaysAndShrinksAboutItsCentre) {
    auto sign = Solid(40, 40, kRed);
    IMAGE_GOAL = sign.get();
    const struct {
        int mTicks;
        float mScale;
    } cases[] = {{1, 0.05f}, {10, 0.5f}, {20, 1.0f}, {50, 1.0f}, {80, 1.0f}, {81, 0.95f}, {99, 0.05f}};
    for (const auto& c : cases) {
        mBoard->mGoalSignTicks = c.mTicks;
        Canvas canvas;
        mBoard->Draw(canvas.g());
        int width = 0;
        int left = -1;
        for (int x = 360; x < 440; x++)
            if (canvas.Red(x, 200) > 128) {
                width++;
                if (left < 0)
                    left = x;
            }
        const float expected = 40.0f * c.mScale;
        // The 1.5 tolerance covers the rounding of the scaled blit; a centre at x 400 means tick
        // 10's 20-pixel sign starts at 390.
        EXPECT_NEAR(width, expected, 1.5f) << c.mTicks;
        EXPECT_NEAR(left, 400.0f - expected / 2.0f, 1.5f) << c.mTicks;
    }
    // At zero ticks no sign is drawn at all.
    mBoard->mGoalSignTicks = 0;
    Canvas none;
    mBoard->Draw(none.g());
    EXPECT_FALSE(none.Is(400, 200, kRed));
}

TEST_F(InterfaceBarTest, APausedBoardIsVeiledAndShowsNoGoalSign) {
    {
        // The Graphics is scoped so it is finished before the board draws; the white cache makes
        // the veil's darkening measurable.
        Graphics cache(mBoard->mBackgroundImage);
        cache.SetColor(Color(255, 255, 255));
        cache.FillRect(0, 0, 800, 600);
    }
    auto paused = Solid(100, 20, kBlue);
    IMAGE_PAUSED = paused.get();
    auto sign = Solid(40, 40, kRed);
    IMAGE_GOAL = sign.get();
    mBoard->mGoalSignTicks = 50;
    mBoard->mPaused = true;
    Canvas canvas;
    mBoard->Draw(canvas.g());
    // Black at alpha 128 over white.
    EXPECT_NEAR(canvas.Red(10, 300), 127, 2);
    EXPECT_NEAR(canvas.Green(10, 300), 127, 2);
    // The paused picture centred at y 180, nothing over it.
    EXPECT_TRUE(canvas.Is(350, 180, kBlue));
    EXPECT_FALSE(canvas.Is(349, 180, kBlue));
    // Only the veil shows here: a drawn goal sign would make this pixel full red.
    EXPECT_NEAR(canvas.Red(400, 200), 127, 2);
    // TearDown leaves IMAGE_PAUSED alone, and this picture is freed when the test ends.
    IMAGE_PAUSED = nullptr;

    mBoard->mPaused = false;
    Canvas running;
    mBoard->Draw(running.g());
    // Unpaused, the white cache shows through unveiled, and the full-size sign at tick 50 covers
    // the centre.
    EXPECT_TRUE(running.Is(10, 300, kWhite));
    EXPECT_TRUE(running.Is(400, 200, kRed));
}
