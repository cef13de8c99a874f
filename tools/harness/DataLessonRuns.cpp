// "data lesson-runs": every level a player can start with every card the item choice offers
// there, as the harness arguments that start it, for the lesson walker. The offer depends on
// the cards taken before, so two players are followed through the story: one who takes the
// first card each time and one who takes the last; the first also starts each level on which
// the right-click lesson may come with that lesson due. Each expert level is started once.
#include "CardPlayer.h"
#include "CatalogueWorld.h"
#include "DataCommandRows.h"

#include "game/app/FrittoProfile.h"
#include "game/levels/GameMode.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"

#include <set>
#include <utility>

namespace Tolo {
namespace Harness {

namespace {

// The level indices on which the right-click lesson comes when it is due.
constexpr int kRightClickFirst = 4;
constexpr int kRightClickLast = 19;

std::string JoinPicks(const std::vector<uint8_t>& picks) {
    std::string out;
    for (uint8_t id : picks)
        out += (out.empty() ? "" : "/") + std::to_string(id);
    return out;
}

Json Run(const std::string& name, int story, int index, const std::string& player) {
    Json args = Json::MakeArray();
    args.Push("--level");
    args.Push(std::to_string(index));
    args.Push("--player");
    args.Push(player);
    Json run = Json::MakeObject();
    run.Set("name", name);
    run.Set("story", story);
    run.Set("args", std::move(args));
    return run;
}

} // namespace

bool RunLessonRuns(const DataRequest& request, Json* out, std::string* error, int* status) {
    if (!request.mArgs.empty()) {
        *error = "takes no arguments";
        *status = kDataBadArguments;
        return false;
    }
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    LevelParser story, expert;
    if (!ParseStoryLevels(&story, &expert, error, status))
        return false;
    std::set<int> storyLevels;
    for (const LevelSettings& level : story.GetLevels())
        if (level.mMode == GameMode_Adventure && level.mIndex < FrittoProfile::kNumStoryLevels)
            storyLevels.insert(level.mIndex);
    const int numLevels = storyLevels.empty() ? 0 : *storyLevels.rbegin() + 1;
    Json runs = Json::MakeArray();
    std::set<std::pair<int, int>> started; // level index and card id
    std::vector<uint8_t> fullHistory;
    for (const CardPlace place : {CardPlace::First, CardPlace::Last}) {
        FrittoProfile profile;
        TakeCards(&profile, place, numLevels, [&](int index, const ItemChooser::InfoList& offer) {
            if (storyLevels.count(index) == 0)
                return;
            std::vector<uint8_t> picks(profile.mStoryItemChoices.begin(), profile.mStoryItemChoices.end());
            picks.resize(static_cast<size_t>(index), 0);
            for (const ItemChooseInfo& card : offer) {
                if (!started.insert({index, card.mId}).second)
                    continue;
                std::vector<uint8_t> withCard = picks;
                withCard.push_back(static_cast<uint8_t>(card.mId));
                const std::string name = "level " + std::to_string(index + 1) + ", " +
                                         (card.mName.empty() ? std::string("no choice") : "pick '" + card.mName + "'");
                // The level is the newest the player has reached, as on a first play: what the
                // card adds is new there and blinks in.
                runs.Push(Run(name, 0, index,
                              "max=" + std::to_string(index) + ",tutorial=none,picks=" + JoinPicks(withCard)));
            }
            if (place == CardPlace::First && index >= kRightClickFirst && index <= kRightClickLast) {
                std::vector<uint8_t> withCard = picks;
                withCard.push_back(static_cast<uint8_t>(offer.front().mId));
                runs.Push(Run("level " + std::to_string(index + 1) + ", the right-click lesson due", 0, index,
                              "max=" + std::to_string(index) +
                                  ",tutorial=none,rightClickLesson=1,picks=" + JoinPicks(withCard)));
            }
        });
        if (place == CardPlace::First)
            fullHistory.assign(profile.mStoryItemChoices.begin(), profile.mStoryItemChoices.end());
    }
    for (const LevelSettings& level : expert.GetLevels())
        runs.Push(Run("expert level " + std::to_string(level.mIndex + 1), 1, level.mIndex,
                      "max=" + std::to_string(FrittoProfile::kNumStoryLevels) +
                          ",story=1,tutorial=none,picks=" + JoinPicks(fullHistory)));
    *out = Json::MakeObject();
    out->Set("runs", std::move(runs));
    return true;
}

} // namespace Harness
} // namespace Tolo
