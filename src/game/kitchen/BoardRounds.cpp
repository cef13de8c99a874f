// The endless modes' rounds on one board: the Challenge difficulty of each round, the start
// of the next round and the round in progress kept in the player's profile.
#include "game/kitchen/Board.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/levels/LevelSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tolo {

namespace {

// These separate the round entries. Inside an entry, fields are split on ':', which is not listed
// here.
constexpr const char* kEntrySeparators = " \t\n,";
// The highest value accepted for a 'w' field.
constexpr int kMaxWaitMin = 3000;

// The entries of a challenge settings string; a run of separators is one separator.
std::vector<std::string> SplitEntries(const std::string& text) {
    // "p1.2:s3, ,w50" gives "p1.2:s3" and "w50"; empty or all-separator text gives no entries.
    std::vector<std::string> entries;
    size_t pos = text.find_first_not_of(kEntrySeparators);
    while (pos != std::string::npos) {
        const size_t end = text.find_first_of(kEntrySeparators, pos);
        entries.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        // When end is npos, searching from npos also yields npos, which ends the loop.
        pos = text.find_first_not_of(kEntrySeparators, end);
    }
    return entries;
}

// The whole text must be the number: "p0.8x" is as invalid as "px".
bool ParseFloat(const std::string& text, float& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // errno is reset first so that an out-of-range ERANGE from strtod is not confused with an
    // earlier error.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // Trailing characters fail the whole parse, and the isfinite check also rejects "inf" and
    // "nan".
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The range bound keeps the value inside int before the cast.
    if (errno != 0 || *end != '\0' || parsed < -1000000 || parsed > 1000000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Ticks restored to a timer that was running: the round starts with the delay before its
// first customer, so a running timer gets the delay on top.
int RestoreTimer(int saved, int delay) {
    // For example, saved 200 with a delay of 150 gives 350; zero or negative values come back
    // unchanged.
    return saved > 0 ? saved + delay : saved;
}

} // namespace

// Entries apply cumulatively from round 0 through mRound, with later fields overriding earlier
// ones. A round past the end of the list therefore gets every entry applied, and the last entry
// wins. The slot count restarts from the level's value on each call, but mPatienceMult and
// mWaitMin keep whatever earlier calls set. For example, with "s2 s3:p0.9", round 0 gives 2 slots
// and round 1 gives 3 slots with patience 0.9.
void Board::CalcChallengeSettings() {
    if (mLevelSettings->mMode != GameMode_Challenge)
        return;
    int slots = mLevelSettings->mCustomerSlots;
    const std::vector<std::string> entries = SplitEntries(mLevelSettings->mLevelBalance);
    bool valid = true;
    // The first bad field stops parsing for all remaining rounds too.
    for (int round = 0; valid && round <= mRound && round < static_cast<int>(entries.size()); round++) {
        const std::string& entry = entries[static_cast<size_t>(round)];
        size_t start = 0;
        // Using <= means a trailing ':' yields an empty last field, which is rejected: "p1:" warns
        // after applying p1. After the last field, start becomes size + 1, which ends the loop.
        while (start <= entry.size()) {
            size_t end = entry.find(':', start);
            if (end == std::string::npos)
                end = entry.size();
            const std::string field = entry.substr(start, end - start);
            // The value is whatever follows the one-letter kind.
            const std::string value = field.empty() ? std::string() : field.substr(1);
            float patience = 0.0f;
            int number = 0;
            const char kind = field.empty() ? '\0' : field[0];
            if (kind == 'p' && ParseFloat(value, patience) && patience > 0.0f) {
                mPatienceMult = patience;
            } else if (kind == 's' && ParseInt(value, number) && number >= 1 && number <= kMaxCustomerSlots) {
                slots = number;
            } else if (kind == 'w' && ParseInt(value, number) && number >= 1 && number <= kMaxWaitMin) {
                // Assigned through the class name, so it is shared by all slots.
                CustomerSlot::mWaitMin = number;
            } else {
                // The bad field and whatever follows it stay unapplied.
                if (mApp != nullptr)
                    mApp->Popup("Warning: Invalid challenge settings: " + entry.substr(start), false);
                valid = false;
                break;
            }
            start = end + 1;
        }
    }
    // Runs even after a warning, using the slot count from the fields applied before the bad one.
    GenerateCustomerSlots(slots);
}

void Board::StartNextChallengeRound() {
    mDoneCustomers.clear();
    mBonusMoney = 0;
    mFoodMoney = 0;
    mTipMoney = 0;
    mRoundTimer = kChallengeRoundTicks;
    // The round number goes up before CalcChallengeSettings, so the new round's entry applies.
    mRound++;
    if (mProfile != nullptr) {
        // The profile's saved round moves with the board's, and the money carried into the round
        // is stored with it.
        mProfile->mModeState.mRound++;
        mProfile->mModeState.mMoney = mMoney;
    }
    CalcChallengeSettings();
    mRunning = true;
    mArrivalCountdown = mLevelSettings->mInitCustomerDelay;
}

// The shown money and star total are reset because a Relax round's award compares stars with its
// own finished customers.
void Board::StartNextRelaxRound() {
    AddDemoMarker();
    mDoneCustomers.clear();
    mTipMoney = 0;
    ZeroRoundMoneyAmounts();
    mDisplayMoney = 0;
    mStarsTotal = 0;
    mBonusMoney = 0;
    mFoodMoney = 0;
    mRound++;
    if (mProfile != nullptr)
        mProfile->mModeState.mRound++;
    // The current number of slots is kept; only the slots themselves are rebuilt.
    GenerateCustomerSlots(static_cast<int>(mCustomerSlots.size()));
    mRunning = true;
    mArrivalCountdown = kRelaxRoundArrivalDelay;
}

// Snapshots the mode state. A treat count of -1 marks that there is no treat station, and slots
// beyond the board's count are stored as 0.
void Board::CopyModeSettingsToProfile() {
    if (mProfile == nullptr)
        return;
    FrittoProfile::ModeState& state = mProfile->mModeState;
    state.mRound = mRound;
    state.mMoney = mMoney;
    state.mTipMeterFull = mTipMeter != nullptr && mTipMeter->mFill >= 1.0f;
    state.mTipMeterFill = mTipMeter != nullptr ? mTipMeter->mFill : 0.0f;
    state.mCustomersServed = mCustomersServed;
    state.mTreatsLeft = mTreatStation != nullptr ? mTreatStation->GetNumTreats() : -1;
    for (int i = 0; i < FrittoProfile::kNumModeSlots; i++) {
        const bool has = i < static_cast<int>(mCustomerSlots.size());
        state.mSlotClosedTime[i] = has ? mCustomerSlots[static_cast<size_t>(i)].mClosedTime : 0;
        state.mSlotClosedElapsed[i] = has ? mCustomerSlots[static_cast<size_t>(i)].mClosedElapsed : 0;
    }
    state.mFreezeTicks = mFreezeTicks;
    state.mSpeedTicks = mSpeedTicks;
}

// Round, money and customers served are restored only in Challenge; other modes keep the board's
// own values. A full tip meter is re-activated, while a partly filled one just gets its fill back.
void Board::CopyModeSettingsFromProfile() {
    if (mProfile == nullptr)
        return;
    const FrittoProfile::ModeState& state = mProfile->mModeState;
    const bool challenge = mLevelSettings->mMode == GameMode_Challenge;
    if (challenge) {
        mRound = state.mRound;
        mMoney = state.mMoney;
        mCustomersServed = state.mCustomersServed;
    }
    const int delay = challenge ? mLevelSettings->mInitCustomerDelay : 0;
    if (mTipMeter != nullptr) {
        if (state.mTipMeterFull)
            mTipMeter->Activate(true);
        else if (state.mTipMeterFill > 0.0f)
            mTipMeter->SetPercentFull(state.mTipMeterFill);
    }
    // A negative saved count means no treat station was saved, so the station keeps its own count.
    if (mTreatStation != nullptr && state.mTreatsLeft >= 0)
        mTreatStation->SetNumTreats(state.mTreatsLeft);
    for (int i = 0; i < FrittoProfile::kNumModeSlots && i < static_cast<int>(mCustomerSlots.size()); i++) {
        CustomerSlot& slot = mCustomerSlots[static_cast<size_t>(i)];
        slot.mClosedTime = RestoreTimer(state.mSlotClosedTime[i], delay);
        slot.mClosedElapsed = state.mSlotClosedElapsed[i];
    }
    mFreezeTicks = RestoreTimer(state.mFreezeTicks, delay);
    if (state.mSpeedTicks > 0) {
        // Speed is switched back on without bolts, and its saved ticks are shifted by the same
        // delay as the other timers.
        SetSpeedMachine(true, nullptr);
        mSpeedTicks = delay + state.mSpeedTicks;
    }
}

} // namespace Tolo
