#include "TrophyCommands.h"

#include "HarnessApp.h"

#include "game/levels/TrophyInfo.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/MainMenu.h"

#include <algorithm>
#include <cstddef>

namespace Tolo {
namespace Harness {

namespace {

// As many as the dialog shows side by side: its narrowest columns.
constexpr std::size_t kShown = 4;

} // namespace

bool CheckWonTrophies(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 0)
        return true;
    *error = "won-trophies takes nothing";
    return false;
}

Outcome RunWonTrophies(HarnessApp& app, const ScriptArgs&) {
    MainMenu* menu = app.mMainMenu.get();
    if (menu == nullptr || app.mTrophyMgr == nullptr)
        return Fail("won-trophies: the main menu is not shown");
    std::vector<SmartPtr<TrophyInfo>> trophies = app.mTrophyMgr->mTrophies;
    // The longest title first, the longest description among equals: the title is written on
    // the trophy's base, the description wrapped beneath it.
    std::stable_sort(trophies.begin(), trophies.end(), [](const SmartPtr<TrophyInfo>& a, const SmartPtr<TrophyInfo>& b) {
        return std::make_pair(a->mTitle.size(), a->mDesc.size()) > std::make_pair(b->mTitle.size(), b->mDesc.size());
    });
    trophies.resize(std::min(trophies.size(), kShown));
    app.mTrophyMgr->mNewTrophies = trophies;
    app.mTrophyMgr->SortNewTrophies();
    menu->DoTrophyDialog();
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
