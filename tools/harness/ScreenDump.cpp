/*
 * Builds the mode screen's and the hall of fame's sections of the harness dump as JSON, reading
 * each field straight off the live screen object that HarnessApp holds. Each function returns a
 * null Json when its screen is absent, so the dump can tell "not shown" apart from an empty
 * screen.
 */
#include "ScreenDump.h"

#include "HarnessApp.h"

#include "game/screens/FameScreen.h"
#include "game/screens/ModeScreen.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"

namespace Tolo {
namespace Harness {

Json DumpModeScreen(HarnessApp& app) {
    ModeScreen* screen = app.mModeScreen;
    if (screen == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("challenge", screen->mChallenge);
    json.Set("openStage", screen->mOpenStage);
    // On the Challenge variant the radio groups are not read at all, and both choices are reported
    // as -1.
    const bool relax = !screen->mChallenge;
    json.Set("restaurant", relax ? screen->GetSelRadioButton(screen->mRestaurantRadios, ModeScreen::kNumStages) : -1);
    json.Set("option", relax ? screen->GetSelRadioButton(screen->mOptionRadios, ModeScreen::kNumOptions) : -1);
    // A screen with no checkbox reads as unchecked rather than failing.
    json.Set("check", screen->mCheckOption != nullptr && screen->mCheckOption->mChecked);
    return json;
}

Json DumpFameScreen(HarnessApp& app) {
    FameScreen* screen = app.mFameScreen;
    if (screen == nullptr)
        return Json();
    Json json = Json::MakeObject();
    // These three are static members of FameScreen, not fields of this screen object.
    json.Set("page", FameScreen::mPage);
    json.Set("trophyPage", FameScreen::mTrophyPage);
    json.Set("challengePage", FameScreen::mChallengePage);
    json.Set("info", screen->mInfoText);
    Json rows = Json::MakeArray();
    Json medals = Json::MakeArray();
    // Rows and medals are pushed in step, so medals[r] always belongs to rows[r].
    for (int r = 0; r < FameScreen::kNumRows; ++r) {
        Json row = Json::MakeArray();
        for (const std::string& cell : screen->mRows[r])
            row.Push(cell);
        rows.Push(std::move(row));
        medals.Push(screen->mRowMedal[r]);
    }
    json.Set("rows", std::move(rows));
    json.Set("medals", std::move(medals));
    return json;
}

} // namespace Harness
} // namespace Tolo
