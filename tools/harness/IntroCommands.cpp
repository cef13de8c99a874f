/*
 * Implements the intro's script commands as Check/Run pairs. Each Check validates the tokens and
 * writes an error text, and its Run then acts on the running HarnessApp, relying on that check.
 * RunSet writes the level into the current profile, and RunShow opens the begin-level screen once
 * a player and the dialog skin exist. RunAbort ends the process with status 0. DumpIntro reads the
 * begin-level screen, when there is one, into JSON: the room name, the item dialog's choice ids
 * and cards, and the portraits grouped into rows.
 */
#include "IntroCommands.h"

#include "HarnessApp.h"

#include "game/app/FrittoProfile.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "game/screens/BeginLevelScreen.h"
#include "game/screens/ItemChooseButton.h"
#include "game/screens/ItemChooseDialog.h"
#include "ui/dialogs/DialogSkin.h"

#include <cstdlib>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// The status of a run ended by "abort".
constexpr int kAbortStatus = 0;

} // namespace

// Only this one setting is known, and its level must parse within -1 and kNumStoryLevels - 1, the
// same bounds the error text names.
bool CheckSet(const ScriptArgs& args, std::string* error) {
    int level = 0;
    if (args.Count() == 2 && args.mTokens[0] == "profile.playLevel" &&
        ParseScriptInt(args.mTokens[1], -1, FrittoProfile::kNumStoryLevels - 1, &level))
        return true;
    *error = "set takes profile.playLevel and a level from -1 to " + std::to_string(FrittoProfile::kNumStoryLevels - 1);
    return false;
}

Outcome RunSet(HarnessApp& app, const ScriptArgs& args) {
    FrittoProfile* profile = app.GetCurProfile();
    if (profile == nullptr)
        return Fail("there is no player");
    // The parse result is not tested: CheckSet already accepted this token with the same bounds,
    // so the level goes straight into mPlayLevel.
    ParseScriptInt(args.mTokens[1], -1, FrittoProfile::kNumStoryLevels - 1, &profile->mPlayLevel);
    return Outcome();
}

bool CheckShow(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 1 && args.mTokens[0] == "intro")
        return true;
    *error = "show takes intro";
    return false;
}

Outcome RunShow(HarnessApp& app, const ScriptArgs&) {
    // The player is checked before the skin; either failure leaves the screen unopened.
    if (app.GetCurProfile() == nullptr)
        return Fail("there is no player");
    // The intro's dialogs are skinned; without a skin they could not be built.
    if (DialogSkin::mDefSkin == nullptr)
        return Fail("the intro needs the dialog skin, which is installed at the end of loading");
    app.DoShowBeginLevelScreen();
    return Outcome();
}

bool CheckAbort(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 0)
        return true;
    *error = "abort takes nothing";
    return false;
}

// std::_Exit skips destructors, atexit handlers and stream flushing, so nothing of the running
// game is shut down or saved.
Outcome RunAbort(HarnessApp&, const ScriptArgs&) { std::_Exit(kAbortStatus); }

Json DumpIntro(HarnessApp& app) {
    BeginLevelScreen* screen = app.mBeginLevelScreen.get();
    // Null when no begin-level screen exists.
    if (screen == nullptr)
        return Json();
    Json json = Json::MakeObject();
    // The diner's room the screen draws behind everything (empty: the time of day's own).
    json.Set("room", screen->GetRoomBackground() != nullptr ? screen->mRoomBackgroundName : std::string());
    Json choices = Json::MakeArray();
    // The dialog being shown is preferred; otherwise the screen's mItemDialog is used, and when
    // that is null too, choices and cards stay empty arrays.
    ItemChooseDialog* dialog = screen->GetShownItemDialog();
    if (dialog == nullptr)
        dialog = screen->mItemDialog;
    // The cards as their buttons write them: the choice's name and description.
    Json cards = Json::MakeArray();
    if (dialog != nullptr) {
        for (const ItemChooseInfo& choice : dialog->mChoices)
            choices.Push(choice.mId);
        for (const ItemChooseButton* button : dialog->mButtons) {
            // Buttons without info are skipped, so there can be fewer cards than buttons.
            if (button->mInfo == nullptr)
                continue;
            Json card = Json::MakeObject();
            card.Set("id", button->mInfo->mId);
            card.Set("name", button->mInfo->mName);
            card.Set("desc", button->mInfo->mDesc);
            cards.Push(std::move(card));
        }
    }
    json.Set("choices", std::move(choices));
    json.Set("cards", std::move(cards));
    Json portraits = Json::MakeArray();
    Json marks = Json::MakeArray();
    Json rows = Json::MakeArray();
    // Each row: its y, the x of its first portrait (where it stands when not sliding) and
    // how many portraits it holds.
    struct Row {
        int mY, mX, mCount;
    };
    std::vector<Row> found;
    // Rows are runs of equal y in widget order: widgets at y 40, 40, 90 give a row at 40 with the
    // first widget's x and count 2, then a row at 90 with count 1. Two widgets of the same y that
    // are not adjacent make two rows.
    for (const BeginLevelCharWidget* widget : screen->mCharWidgets) {
        portraits.Push(widget->mKind);
        marks.Push(widget->mIsNew);
        if (found.empty() || found.back().mY != widget->mY)
            found.push_back(Row{widget->mY, widget->mBaseX, 0});
        ++found.back().mCount;
    }
    for (const Row& each : found) {
        Json row = Json::MakeObject();
        row.Set("y", each.mY);
        row.Set("x", each.mX);
        row.Set("count", each.mCount);
        rows.Push(std::move(row));
    }
    // portraits and newMarks are parallel, one entry per widget in the same order.
    json.Set("portraits", std::move(portraits));
    json.Set("newMarks", std::move(marks));
    json.Set("rows", std::move(rows));
    return json;
}

} // namespace Harness
} // namespace Tolo
