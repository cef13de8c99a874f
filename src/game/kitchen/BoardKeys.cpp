// The board's keyboard: pause, the right-click key, the scenery switch and, with cheats on,
// the developer keys.
#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "core/NumberHelpers.h"
#include "game/app/FBExit.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/widgets/WidgetManager.h"

#include <cctype>
#include <cstring>

namespace Tolo {

namespace {

constexpr int kStrRobotBanner = 1612;
// The developer keys' amounts: power-up and slot-closing lengths in ticks, score steps added or
// taken away, and a cut to each seated customer's wait time.
constexpr int kDebugPowerupTicks = 3000;
constexpr int kDebugScoreBig = 5000000;
constexpr int kDebugScoreSmall = 500;
constexpr int kDebugCloseSlotTicks = 3000;
constexpr int kDebugWaitCut = 1000;
// The 'h' and 's' keys set these, and pressing the same key again sets them back to zero.
constexpr int kDebugFreezeTicks = 10000000;
constexpr int kDebugSpeedTicks = 1000000000;
// Upper bound given to GetDebugKeyNum when a key picks a tutorial test number.
constexpr int kMaxTutorialTest = 1000;

// The ASCII control code for a capital letter, as a held Ctrl with that letter types it: Ctrl('B')
// is 'B' - 'A' + 1 = 2.
constexpr char Ctrl(char letter) { return static_cast<char>(letter - 'A' + 1); }

} // namespace

// Checks the pause key first, then the space bar as a right click in the build that pauses on 'p';
// without cheats only 's' acts, and with cheats every other key goes to the developer keys.
void Board::KeyChar(char c) {
    // Passed through unsigned char so that characters above 127 never give std::tolower a negative
    // value.
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The build with the other pause key has no right button on every mouse: the space bar
    // stands in for it.
    const char pauseKey = gMacBuild ? 'p' : ' ';
    if (k == pauseKey) {
        mPaused = !mPaused;
        // Pausing stops the filling sounds; unpausing starts nothing again here.
        if (mPaused)
            StopFillingSounds();
        MarkDirty();
        return;
    }
    // Tested on the raw character: in this build a space reaches this line only because 'p' is the
    // pause key.
    if (gMacBuild && c == ' ') {
        // A click count of -1 makes MouseDown treat this as a right click at the last pointer
        // position, made relative to the board.
        if (mApp != nullptr && mApp->mWidgetManager != nullptr)
            MouseDown(mApp->mWidgetManager->mLastMouseX - mX, mApp->mWidgetManager->mLastMouseY - mY, -1);
        return;
    }
    if (!CheatEnabled()) {
        if (k == 's')
            ToggleScrollingBackground();
        return;
    }
    // Given the raw character, because some developer keys act differently in upper and lower
    // case.
    DebugKeyChar(c);
}

// While the second tutorial runs, a key that GetDebugKeyNum turns into a positive number picks a
// tutorial test and restarts the level, so it is checked before any other key.
void Board::DebugKeyChar(char c) {
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Assumes a level is loaded, as mLevelSettings is read here.
    const int mode = mLevelSettings->mMode;
    FrittoProfile* profile = mProfile;
    if (IsTutorial2Active()) {
        const int test = GetDebugKeyNum(static_cast<unsigned char>(c), kMaxTutorialTest);
        if (test > 0) {
            gTutorialTest = test;
            Reset();
            // A test that leaves the tutorial off after Reset makes a later Ctrl+Q replay fall
            // back to test 1.
            if (!IsTutorial2Active())
                gLastTutorialTest = 1;
            return;
        }
    }
    // '1' gives power-up type 0 and '6' gives type 5, each lasting kDebugPowerupTicks on the belt.
    if (k >= '1' && k <= '6') {
        if (mBelt != nullptr)
            mBelt->GivePowerup(static_cast<PowerupType>(k - '1'), kDebugPowerupTicks);
        return;
    }
    Item* held = mDragItem.get();
    // Only these letters mean one thing in lower and another in upper case.
    const bool caseMatters = c != '\0' && std::strchr("hHoOrRsSuU", c) != nullptr;
    switch (caseMatters ? c : k) {
    case '$':
        ActivatePowerup(Powerup_Money, nullptr, held, false);
        return;
    case '&':
    case '*':
    case '+':
    case '-':
        // '&' takes 5,000,000 away and '*' adds it; '+' adds 500 and '-' takes it away.
        IncScore(c == '&'   ? -kDebugScoreBig
                 : c == '*' ? kDebugScoreBig
                 : c == '+' ? kDebugScoreSmall
                            : -kDebugScoreSmall);
        // The shown money is set to the new total at once.
        mDisplayMoney = mMoney;
        return;
    case '.':
        mParticleMgr->AddParticle(new FBExit(this, StrLookup(kStrRobotBanner), true));
        return;
    case '/':
        // The round changes only in Challenge mode, and '?' never takes it below zero.
        if (mode == GameMode_Challenge)
            mRound++;
        return;
    case '?':
        if (mode == GameMode_Challenge && mRound > 0)
            mRound--;
        return;
    case ':':
        // Switches to the other set of diner images and rebuilds the background; the force flag is
        // set only around CreateBackgroundImage.
        gTryOldDinerImages = !gTryOldDinerImages;
        gForceLoadDinerImage = true;
        CreateBackgroundImage();
        gForceLoadDinerImage = false;
        return;
    case ';':
        CloseSlot(nullptr, kDebugCloseSlotTicks);
        return;
    case 'a':
        // Cuts 1000 from the wait time of each seated customer.
        for (CustomerSlot& slot : mCustomerSlots) {
            if (slot.mCustomer != nullptr)
                slot.mCustomer->DecWaitTime(kDebugWaitCut);
        }
        return;
    case 'c':
        ReparseModVal();
        return;
    case 'h':
        // The first press makes everyone happy and starts the long freeze; the next press clears
        // the freeze. 'H' only makes everyone happy.
        if (mFreezeTicks <= 0) {
            ActivatePowerup(Powerup_AllHappy, nullptr, nullptr, false);
            mFreezeTicks = kDebugFreezeTicks;
        } else {
            mFreezeTicks = 0;
        }
        return;
    case 'H':
        ActivatePowerup(Powerup_AllHappy, nullptr, nullptr, false);
        return;
    case 'i':
        gDrawExtraInfo = !gDrawExtraInfo;
        MarkDirty();
        return;
    case 'l':
        DebugClearDialogs();
        DoLevelDialog();
        return;
    case 'm':
        if (mTipMeter != nullptr)
            mTipMeter->DebugActivate();
        return;
    case 'o':
    case 'O':
        DoItemChooseDialog(true, c == 'o');
        return;
    case 'r':
    case 'R':
        DebugClearDialogs();
        // In Challenge mode, 'r' first copies the mode settings to the profile; both keys then
        // restart the level.
        if (c == 'r' && mode == GameMode_Challenge)
            CopyModeSettingsToProfile();
        Reset();
        return;
    case 's':
    case 'S': {
        // Both cases switch speed on or off. 's' then sets the speed machine, starting from the
        // held item if there is one; 'S' always activates the Speed power-up with the held item
        // instead.
        mSpeedTicks = mSpeedTicks != 0 ? 0 : kDebugSpeedTicks;
        if (c == 's') {
            const ToloVector2 from = held != nullptr ? ToloVector2(held->mX, held->mY) : ToloVector2(0, 0);
            SetSpeedMachine(mSpeedTicks != 0, held != nullptr ? &from : nullptr);
        } else {
            ActivatePowerup(Powerup_Speed, nullptr, held, false);
        }
        return;
    }
    case 't':
        ActivatePowerup(Powerup_Cookie, nullptr, held, false);
        return;
    case 'u':
    case 'U':
        DebugEndLevel(c == 'u', 0);
        return;
    case 'w':
        ToggleScrollingBackground();
        return;
    case '~':
        if (mApp == nullptr)
            return;
        // Relax goes to the mode screen with false, Challenge with true, and any other mode goes
        // to the map screen.
        if (mode == GameMode_Relax)
            mApp->ShowModeScreen(false);
        else if (mode == GameMode_Challenge)
            mApp->ShowModeScreen(true);
        else
            mApp->ShowMapScreen(true, -1);
        return;
    case Ctrl('B'):
        if (mApp != nullptr)
            mApp->ShowBeginLevelScreen();
        return;
    case Ctrl('C'):
        DoCustomerDialog(0);
        return;
    case Ctrl('E'):
    case Ctrl('P'):
        DebugEndLevel(true, c == Ctrl('E') ? 2 : 3);
        return;
    case Ctrl('N'):
        if (profile != nullptr && mApp != nullptr) {
            // Moves the profile on one level, sets the highest level reached to it, then opens the
            // map.
            profile->mPlayLevel++;
            profile->SetCurMaxLevel(profile->mPlayLevel);
            mApp->ShowMapScreen(false, -1);
        }
        return;
    case Ctrl('Q'):
        // Replays the test chosen last, or test 1 after a choice that left the tutorial off.
        gTutorialTest = gLastTutorialTest;
        Reset();
        return;
    case Ctrl('R'):
        if (profile != nullptr) {
            // Turns off the mode choices and draws random item choices for the current level
            // before restarting.
            profile->mModeChoicesActive = false;
            gItemChooser.MakeRandomChoices(profile, profile->mPlayLevel);
        }
        DebugClearDialogs();
        Reset();
        return;
    case Ctrl('S'):
        // Clears the customers, items and dialogs before ending the tutorial; outside the tutorial
        // this key does nothing.
        if (IsTutorial2Active()) {
            DebugClearCustomers();
            DebugClearItems();
            DebugClearDialogs();
            mTutorialMgr->EndTutorial();
        }
        return;
    case Ctrl('T'):
        if (profile != nullptr)
            profile->ResetTutorial();
        return;
    default:
        return;
    }
}

} // namespace Tolo
