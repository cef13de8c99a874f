// Fixture of the results screen's tests: finished boards built to order (mode, money, the
// stars each finished customer gave, won or lost) and the results screen opened on them as
// the application opens it.
#pragma once

#include "ScreensTestSupport.h"

#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/EndLevelScreen.h"

#include <vector>

namespace Tolo {
namespace test {

class ResultsFixture : public ScreensFixture {
protected:
    static constexpr int kSalesSound = 41;
    static constexpr int kBadgeSound = 42;

    void SetUp() override {
        ScreensFixture::SetUp();
        mSavedSales = SOUND_NEW_MACHINE;
        mSavedBadge = SOUND_HAPPY_POWERUP;
        SOUND_NEW_MACHINE = kSalesSound;
        SOUND_HAPPY_POWERUP = kBadgeSound;
    }

    void TearDown() override {
        if (mScreen != nullptr) {
            mApp->mWidgetManager->RemoveWidget(mScreen);
            delete mScreen;
            mScreen = nullptr;
        }
        delete mApp->mNextBoard;
        mApp->mNextBoard = nullptr;
        SOUND_NEW_MACHINE = mSavedSales;
        SOUND_HAPPY_POWERUP = mSavedBadge;
        ScreensFixture::TearDown();
    }

    struct Finished {
        int mMode = GameMode_Adventure;
        bool mWon = true;
        std::vector<int> mStars; // one finished customer per entry
        int mFood = 300;
        int mTips = 50;
        int mBonus = 0;
        int mGoal = 200;
        int mStage = 1;
        int mRound = 0;
    };

    // A board as a finished level leaves it; the board's money is the level's earnings.
    Board* MakeBoard(const Finished& f) {
        auto* board = new Board(mApp.get());
        board->mLevelSettings->mMode = f.mMode;
        board->mLevelSettings->mStage = f.mStage;
        board->mProfile = mProfile;
        board->mStage = f.mStage;
        board->mRound = f.mRound;
        board->mWon = f.mWon;
        board->mFoodMoney = f.mFood;
        board->mTipMoney = f.mTips;
        board->mBonusMoney = f.mBonus;
        board->mMoney = f.mFood + f.mTips + f.mBonus;
        board->mEarningGoal = f.mGoal;
        board->mTotalCustomers = static_cast<int>(f.mStars.size());
        for (int stars : f.mStars) {
            SmartPtr<Customer> customer = new Customer();
            customer->mTipLevel = stars;
            board->mDoneCustomers.push_back(customer);
            board->mStarsTotal += stars;
        }
        return board;
    }

    static std::vector<int> Stars(int n, int stars) { return std::vector<int>(n, stars); }

    // The results screen as the application shows it: full window, added and focused.
    EndLevelScreen* Open(Board* board) {
        mScreen = new EndLevelScreen(mApp.get(), board);
        mScreen->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mScreen);
        mApp->mWidgetManager->SetFocus(mScreen);
        return mScreen;
    }

    // One update of the screen, with the application's update counter moving as in the game.
    void Step() {
        ++mApp->mUpdateCount;
        mScreen->Update();
    }

    // Updates until the screen leaves the state; the updates it took.
    int RunState(EndLevelScreen::EndLevelState state) {
        int n = 0;
        while (mScreen->mState == state && n < 10000) {
            Step();
            ++n;
        }
        return n;
    }

    int UpdatesToDone() {
        int n = 0;
        while (mScreen->mState != EndLevelScreen::STATE_DONE && n < 10000) {
            Step();
            ++n;
        }
        return n;
    }

    EndLevelScreen* mScreen = nullptr;
    int mSavedSales = 0;
    int mSavedBadge = 0;
};

} // namespace test
} // namespace Tolo
