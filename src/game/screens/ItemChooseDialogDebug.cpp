// The item choice's debug keys and lists: every choice of the catalogue, the past picks and
// the choices of other levels.
#include "game/screens/ItemChooseDialog.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/ItemChooser.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kFirstCatalogueId = 1;
constexpr int kLastCatalogueId = 999;
constexpr int kLastSyncedLevel = 200;
constexpr int kLastRandomSearchLevel = 20;

} // namespace

void ItemChooseDialog::RefreshDebugHeader() {
    if (!mDebugHeader)
        return;
    // Pages count from 1 in the header, which is only rewritten after a debug list has set
    // mDebugHeader.
    mHeader = "History (Page " + std::to_string(mPage + 1) + ")";
    MarkDirty();
}

void ItemChooseDialog::KeyChar(char c) {
    // Every debug key is ignored unless cheats are on.
    if (!CheatEnabled())
        return;
    if (c >= '0' && c <= '3') {
        // Keys '1' to '3' pick time of day 0 to 2; '0' gives -1, which SyncDebugLevelWithTimeOfDay
        // treats as off.
        mDebugTimeOfDay = c - '1';
        SyncDebugLevelWithTimeOfDay();
        return;
    }
    switch (c) {
    case 'C':
        mDebugPickRecords = true;
        DoAllChoices(-1);
        break;
    case 'c':
        InitChoices();
        break;
    case 'i':
        mDebugLevel = -1;
        mDebugHeader = false;
        InitChoices();
        break;
    case 'm':
        // 'm' steps the debug level down but not below 1; from -1 the level stays unset and the
        // play level is used.
        if (mDebugLevel > 1)
            --mDebugLevel;
        InitChoices();
        break;
    case 'n':
        // 'n' from -1 gives level 0, which switches the debug level on.
        ++mDebugLevel;
        InitChoices();
        break;
    case 'd':
        ReportToListener(0);
        break;
    case 'h':
        DoHistory();
        break;
    case 'q':
        mApp->KillDialog(this);
        break;
    case 'r':
        // Searches levels 1 to 19 for the first that has choices; if none has any, the debug level
        // ends at 20.
        for (mDebugLevel = 1; mDebugLevel < kLastRandomSearchLevel; ++mDebugLevel) {
            if (InitChoices())
                break;
        }
        break;
    default:
        break;
    }
}

void ItemChooseDialog::DoAllChoices(int forcedId) {
    mChoices.clear();
    // From the main menu no level is being prepared, so every meal's choices are listed.
    const int playLevel = mProfile != nullptr ? std::max(mProfile->mPlayLevel, 0) : 0;
    // Otherwise only the current meal counts, taken as the play level modulo 3, with a negative
    // play level counted as 0.
    const int meal = mApp->mMainMenu.mWidget != nullptr ? -1 : playLevel % 3;
    mPage = 0;
    for (int id = kFirstCatalogueId; id <= kLastCatalogueId; ++id) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(id);
        // Ids are read in order and the list ends at the first missing id, so later entries after
        // a gap are not listed.
        if (info == nullptr)
            break;
        if (info->mHidden)
            continue;
        const bool allowed = meal < 0 ? (ItemChooser::CategoryAllowed(info->mCategory, 0) ||
                                         ItemChooser::CategoryAllowed(info->mCategory, 1) ||
                                         ItemChooser::CategoryAllowed(info->mCategory, 2))
                                      : ItemChooser::CategoryAllowed(info->mCategory, meal);
        if (!allowed)
            continue;
        // The forced choice's page is where it lands: a forced choice kept seventh, at index 6,
        // sets mPage to 2.
        if (info->mId == forcedId)
            mPage = static_cast<int>(mChoices.size()) / kNumButtons;
        mChoices.push_back(*info);
    }
    // The full list always gets page buttons, even when one page holds it.
    mNextPageButton->SetVisible(true);
    mPrevPageButton->SetVisible(true);
    mDebugHeader = true;
    InitButtons();
    if (mManager != nullptr)
        CenterOnWindow();
    RefreshDebugHeader();
}

void ItemChooseDialog::DoHistory() {
    mChoices.clear();
    if (mProfile != nullptr) {
        const std::vector<uint8_t>& picks =
            mProfile->mModeChoicesActive ? mProfile->mModeItemChoices : mProfile->mStoryItemChoices;
        size_t count = picks.size();
        // Story picks are cut to the levels reached, the play level plus one or the highest level
        // plus one when not playing; mode picks are listed whole.
        if (!mProfile->mModeChoicesActive) {
            const int level = mProfile->mPlayLevel >= 0 ? mProfile->mPlayLevel : mProfile->GetCurMaxLevel();
            count = std::min(count, static_cast<size_t>(std::max(level + 1, 0)));
        }
        for (size_t i = 0; i < count; ++i) {
            // Picks whose id no longer names a catalogue entry are dropped.
            if (const ItemChooseInfo* info = gItemChooser.GetInfoById(picks[i]))
                mChoices.push_back(*info);
        }
    }
    mPage = 0;
    const bool pages = mChoices.size() > static_cast<size_t>(kNumButtons);
    mNextPageButton->SetVisible(pages);
    mPrevPageButton->SetVisible(pages);
    mDebugHeader = true;
    InitButtons();
    if (mManager != nullptr)
        CenterOnWindow();
    RefreshDebugHeader();
}

void ItemChooseDialog::SyncDebugLevelWithTimeOfDay() {
    if (mDebugTimeOfDay < 0)
        return;
    // Starts from the current choice level and walks up through level 199 until a level whose
    // number modulo 3 matches the time of day has choices; otherwise it stops at 200.
    if (mDebugLevel < 0)
        mDebugLevel = ChoiceLevel();
    while (mDebugLevel < kLastSyncedLevel) {
        if (mDebugLevel % 3 == mDebugTimeOfDay && InitChoices())
            return;
        ++mDebugLevel;
    }
}

} // namespace Tolo
