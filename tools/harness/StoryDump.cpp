/*
 * Reads the harness app's story screen, credits screen and tutorial dialog into JSON objects for
 * the dump. Each function gives a null Json when its screen or dialog is absent, so a check can
 * tell "not shown" apart from real values.
 */
#include "StoryDump.h"

#include "HarnessApp.h"

#include "game/screens/CreditsScreen.h"
#include "game/screens/RecipeIndex.h"
#include "game/screens/StoryDialog.h"
#include "game/screens/StoryScreen.h"
#include "game/screens/TutorialDialog.h"

namespace Tolo {
namespace Harness {

Json DumpStory(HarnessApp& app) {
    StoryScreen* screen = app.mStoryScreen;
    // The story screen can exist without a dialog, and either one missing yields null.
    StoryDialog* dialog = screen != nullptr ? screen->GetDialog() : nullptr;
    if (dialog == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("num", dialog->mStoryNum);
    json.Set("panel", dialog->mPanelNum);
    json.Set("panels", dialog->mNumPanels);
    // The clock field is always present: it holds the time while the dialog shows the clock, and
    // is null otherwise.
    json.Set("clock", dialog->mShowClock ? Json(dialog->mClockTime) : Json());
    return json;
}

Json DumpCredits(HarnessApp& app) {
    CreditsScreen* screen = app.mCreditsScreen;
    if (screen == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("scroll", screen->mScroll);
    json.Set("start", screen->mStart);
    json.Set("end", screen->mEnd);
    json.Set("people", screen->mPeoplePos);
    json.Set("expert", screen->mExpert);
    return json;
}

Json DumpRecipe(HarnessApp& app) {
    auto* dialog = dynamic_cast<TutorialDialog*>(app.GetDialog(TutorialDialog::kDialogId));
    if (dialog == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("mode", dialog->mShowRecipes ? "book" : "explain");
    json.Set("page", dialog->mCurPage);
    json.Set("choice", dialog->mCurChoice);
    json.Set("recipes", static_cast<int>(dialog->mRecipes.size()));
    Json split = Json::MakeArray();
    // Only index pages that exist add a count, so indexSplit holds zero, one or two entries, each
    // the number of links on that page.
    for (RecipeIndex* page : {dialog->mIndexPage1, dialog->mIndexPage2}) {
        if (page != nullptr)
            split.Push(Json(static_cast<int>(page->mLinks.size())));
    }
    json.Set("indexSplit", std::move(split));
    return json;
}

} // namespace Harness
} // namespace Tolo
