/*
 * Reports the end-of-level results screen to the harness. DumpResults turns the screen's state,
 * tally values and its three buttons into an object, and StateName turns the state enum into text.
 * ResultsDone uses the same names to describe what it saw each time the wait line is checked. Both
 * read app.mEndLevelScreen and treat null as the screen not being shown.
 */
#include "ResultsDump.h"

#include "HarnessApp.h"

#include "game/screens/EndLevelScreen.h"
#include "ui/controls/ButtonWidget.h"

namespace Tolo {
namespace Harness {

namespace {

// A state not listed here prints as "?", so a newly added state shows that way until it gets a
// case.
const char* StateName(EndLevelScreen::EndLevelState state) {
    switch (state) {
    case EndLevelScreen::STATE_START:
        return "START";
    case EndLevelScreen::STATE_SALES:
        return "SALES";
    case EndLevelScreen::STATE_SERVICE:
        return "SERVICE";
    case EndLevelScreen::STATE_BADGE:
        return "BADGE";
    case EndLevelScreen::STATE_MONEY_AND_RANK:
        return "MONEY_AND_RANK";
    case EndLevelScreen::STATE_TROPHY:
        return "TROPHY";
    case EndLevelScreen::STATE_SHOW_ALL:
        return "SHOW_ALL";
    case EndLevelScreen::STATE_DONE:
        return "DONE";
    }
    return "?";
}

Json DumpButton(ButtonWidget* button) {
    Json json = Json::MakeObject();
    json.Set("id", button->mId);
    json.Set("label", button->mLabel);
    json.Set("visible", button->mVisible);
    json.Set("x", button->mX);
    json.Set("y", button->mY);
    return json;
}

} // namespace

Json DumpResults(HarnessApp& app) {
    EndLevelScreen* screen = app.mEndLevelScreen;
    if (screen == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("state", StateName(screen->mState));
    // The diner's room the screen draws behind everything (empty: the time of day's own).
    json.Set("room", screen->GetRoomBackground() != nullptr ? screen->mRoomBackgroundName : std::string());
    json.Set("stateTick", screen->mStateTick);
    json.Set("subState", screen->mSubState);
    json.Set("serviceStars", screen->mServiceStars);
    json.Set("badgeMoney", screen->mBadgeMoney);
    json.Set("totalMoney", screen->mTotalMoney);
    json.Set("goalMet", screen->mGoalMet);
    json.Set("expert", screen->mExpert);
    json.Set("perfect", screen->mPerfect);
    json.Set("tipIndex", screen->mTipIndex);
    json.Set("storyToShow", screen->mStoryToShow);
    json.Set("showTrophies", screen->mShowTrophies);
    Json buttons = Json::MakeArray();
    // The buttons go in left, middle, right order, and DumpButton dereferences each one, so none
    // may be null while the screen exists.
    for (ButtonWidget* button : {screen->mLeftButton, screen->mMiddleButton, screen->mRightButton})
        buttons.Push(DumpButton(button));
    json.Set("buttons", std::move(buttons));
    return json;
}

// Both texts are filled even when it returns true, so the caller can always report them; it is
// true only at STATE_DONE.
bool ResultsDone(HarnessApp& app, std::string* wanted, std::string* found) {
    EndLevelScreen* screen = app.mEndLevelScreen;
    *wanted = "the results' tally done";
    *found = screen == nullptr ? "no results screen" : StateName(screen->mState);
    return screen != nullptr && screen->mState == EndLevelScreen::STATE_DONE;
}

} // namespace Harness
} // namespace Tolo
