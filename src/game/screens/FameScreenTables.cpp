// The hall of fame's two high-score tables: the story table and the Challenge table with its
// eight restaurant buttons and medals.
#include "game/screens/FameScreen.h"

#include "core/ToloCommon.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"

#include <algorithm>

namespace Tolo {

namespace {

// Challenge levels are stage 12 of the level parser. A story level index of 120 or more means the
// story was finished.
constexpr int kChallengeStage = 12;
constexpr int kLevelsInStory = 120;
// Values read by DrawColumns: 1 right-aligns and 0 centres.
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 0;

// String ids.
constexpr int kStrScore = 113;
constexpr int kStrLevel = 114;
constexpr int kStrService = 115;
constexpr int kStrCustomers = 116;
constexpr int kStrRound = 118;
constexpr int kStrStoryDone = 119;
constexpr int kStrServiceValue = 120;
constexpr int kStrFirstDiner = 529;
constexpr int kStrChallengeTitle = 584;

} // namespace

// Sets only columns 1 to 3; column 0 keeps its earlier settings. Left and right share one x, so a
// right-aligned column ends at xs. At most kNumRows scores are copied.
void FameScreen::InitStory() {
    const int headers[] = {kStrScore, kStrLevel, kStrService};
    const int aligns[] = {kAlignRight, kAlignRight, kAlignCentre};
    const int xs[] = {415, 545, 665};
    const int centres[] = {380, 520, 665};
    for (int c = 1; c < kNumColumns; ++c) {
        mColumnHeaders[c] = StrLookup(headers[c - 1]);
        mColumnAlign[c] = aligns[c - 1];
        mColumnLeft[c] = mColumnRight[c] = xs[c - 1];
        mColumnCenter[c] = centres[c - 1];
    }
    if (mHighScoreMgr == nullptr)
        return;
    const auto& scores = mHighScoreMgr->mStoryScores.mScores;
    const int count = std::min(static_cast<int>(scores.size()), kNumRows);
    for (int r = 0; r < count; ++r) {
        const HighScoreInfo* entry = scores[r].get();
        mRows[r][0] = entry->mName;
        mRows[r][1] = GetMoneyString(entry->mScore, true);
        // Levels count from 0, so 4 shows "5", and 120 or more shows the finished text.
        mRows[r][2] = entry->mLevel < kLevelsInStory ? IntToString(entry->mLevel + 1) : StrLookup(kStrStoryDone);
        // The service value keeps two decimals, so 3.456 shows as "3.46".
        mRows[r][3] = StrSub(kStrServiceValue, StrFormat("%1.2f", entry->mService));
        mRowExpert[r] = entry->mExpert;
    }
}

// The table is refilled on every call. Buttons are made only when createButtons is set, so
// switching restaurant can refill the table without rebuilding them.
void FameScreen::InitChallenge(bool createButtons) {
    FillChallenge();
    if (!createButtons)
        return;
    DialogSkin* skin = DialogSkin::RequireDefSkin("The hall of fame");
    for (int k = 0; k < kNumChallenges; ++k) {
        ButtonWidget* button =
            skin->CreateDialogButton(kFirstChallengeButtonId + k, this, GetDinerName(k).c_str(), nullptr);
        // Four buttons to a row: button 5 lands at x 40 + 183 = 223, y 457 + 37 = 494, 165 wide.
        button->Resize(40 + 183 * (k % 4), 457 + 37 * (k / 4), 165, button->mHeight);
        mChallengeButtons[k] = button;
        AddWidget(button);
    }
}

void FameScreen::FillChallenge() {
    // At 19 px the tenth row starts at 265 + 9 × 19 = 436, above the button grid at 457.
    mRowHeight = 19;
    // Restaurant names are strings 529 onwards, indexed by mChallengePage.
    mSubTitle = StrSub(kStrChallengeTitle, StrLookup(kStrFirstDiner + mChallengePage));
    const int headers[] = {kStrScore, kStrRound, kStrCustomers};
    const int xs[] = {415, 545, 685};
    const int centres[] = {380, 520, 665};
    for (int c = 1; c < kNumColumns; ++c) {
        mColumnHeaders[c] = StrLookup(headers[c - 1]);
        mColumnAlign[c] = kAlignRight;
        mColumnLeft[c] = mColumnRight[c] = xs[c - 1];
        mColumnCenter[c] = centres[c - 1];
    }
    // Only a level of the Challenge stage itself gives medals: past the stage's end the
    // clamped look-up would give another level's thresholds.
    LevelParser* levels = mApp->GetLevelParser();
    LevelSettings* level = nullptr;
    // Takes the stage's first level index. A page within the stage's level count picks that level.
    const int first = levels != nullptr ? levels->GetLevelNumForStage(kChallengeStage) : -1;
    if (first >= 0 && mChallengePage < levels->GetNumLevelsInStage(kChallengeStage))
        level = levels->GetLevelByIndex(first + mChallengePage);
    // Medals go in column 1 (the score) only when the level was found.
    mMedalColumn = level != nullptr ? 1 : -1;
    // A page outside 0 to 7 leaves the rows unfilled.
    if (mHighScoreMgr == nullptr || mChallengePage < 0 || mChallengePage >= kNumChallenges)
        return;
    const auto& scores = mHighScoreMgr->mChallengeScores[mChallengePage].mScores;
    const int count = std::min(static_cast<int>(scores.size()), kNumRows);
    for (int r = 0; r < count; ++r) {
        const HighScoreInfo* entry = scores[r].get();
        mRows[r][0] = entry->mName;
        mRows[r][1] = GetMoneyString(entry->mScore, true);
        mRows[r][2] = CommaSeperate(entry->mLevel + 1);
        mRows[r][3] = CommaSeperate(entry->mCustomers);
        // The row's medal comes from the level's score thresholds, and is -1 with no level.
        mRowMedal[r] = level != nullptr ? level->GetMedalForScore(entry->mScore) : -1;
    }
}

} // namespace Tolo
