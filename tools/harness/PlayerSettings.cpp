#include "PlayerSettings.h"

#include "CardPlayer.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/levels/ItemChooser.h"
#include "ui/profiles/ProfileMgr.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>

namespace Tolo {
namespace Harness {

namespace {

// Every lesson, those of today and any added later.
constexpr int kAllTutorials = -1;

bool ParseInt(const std::string& text, int* value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// The picks before each of the story's first N levels by a player who took the card in the
// given place each time, as the item choice offered them.
bool TakeCardsFor(FrittoProfile* profile, const std::string& value, CardPlace place) {
    int levels = 0;
    if (!ParseInt(value, &levels) || levels < 0 || levels > FrittoProfile::kNumStoryLevels)
        return false;
    if (profile != nullptr) {
        profile->mStoryItemChoices.clear();
        TakeCards(profile, place, levels);
    }
    return true;
}

struct PlayerKey {
    const char* mName;
    const char* mValues; // for the error text
    // Checks the value and, with a profile, sets it.
    bool (*mApply)(FrittoProfile* profile, const std::string& value);
};

const PlayerKey kPlayerKeys[] = {
    {"tutorial", "done, none or a mask",
     [](FrittoProfile* profile, const std::string& value) {
         int mask = 0;
         if (value == "done")
             mask = kAllTutorials;
         else if (value != "none" && !ParseInt(value, &mask))
             return false;
         if (profile != nullptr)
             profile->mTutorialMask = mask;
         return true;
     }},
    // The current and the highest level of the normal story.
    {"max", "a level number from 0 on",
     [](FrittoProfile* profile, const std::string& value) {
         int level = 0;
         if (!ParseInt(value, &level) || level < 0)
             return false;
         if (profile != nullptr)
             profile->mStories[0].SetCurMaxLevel(level);
         return true;
     }},
    // Every level of the story played (story= given first) earned this much with five stars,
    // as the map's level dialog then shows under its text.
    {"played", "an amount of money from 1 on",
     [](FrittoProfile* profile, const std::string& value) {
         int money = 0;
         if (!ParseInt(value, &money) || money < 1)
             return false;
         if (profile != nullptr) {
             for (int level = 0; level < FrittoProfile::kNumStoryLevels; ++level) {
                 profile->SetLevelMoney(level, money);
                 profile->SetLevelService(level, 5.0f);
             }
         }
         return true;
     }},
    // The current and the highest level of the expert story.
    {"expertMax", "a level number from 0 on",
     [](FrittoProfile* profile, const std::string& value) {
         int level = 0;
         if (!ParseInt(value, &level) || level < 0)
             return false;
         if (profile != nullptr)
             profile->mStories[1].SetCurMaxLevel(level);
         return true;
     }},
    // The story the player plays: 0 the normal one, 1 the expert one, whose level list
    // "--level" then numbers.
    {"story", "0 or 1",
     [](FrittoProfile* profile, const std::string& value) {
         if (value != "0" && value != "1")
             return false;
         if (profile != nullptr)
             profile->mCurStory = value == "1" ? 1 : 0;
         return true;
     }},
    // The right-click lesson is due: the player's last level was served without a right click.
    {"rightClickLesson", "0 or 1",
     [](FrittoProfile* profile, const std::string& value) {
         if (value != "0" && value != "1")
             return false;
         if (profile != nullptr)
             profile->SetNeedRightClickTut(value == "1");
         return true;
     }},
    // The normal story's chapter is due before the map (the show-story flag).
    {"showStory", "0 or 1",
     [](FrittoProfile* profile, const std::string& value) {
         if (value != "0" && value != "1")
             return false;
         if (profile != nullptr)
             profile->mStories[0].mShowStory = value == "1";
         return true;
     }},
    // The items picked before each of the story's first N levels, each drawn from what the
    // item choice offers there, as a player who got that far would have them.
    {"choices", "a number of levels from 0 to the story's length",
     [](FrittoProfile* profile, const std::string& value) {
         int levels = 0;
         if (!ParseInt(value, &levels) || levels < 0 || levels > FrittoProfile::kNumStoryLevels)
             return false;
         if (profile != nullptr && levels > 0)
             gItemChooser.MakeRandomChoices(profile, levels - 1);
         return true;
     }},
    // The items picked before each of the story's first N levels by a player who took the first
    // card of every offer, or the last.
    {"firstCards", "a number of levels from 0 to the story's length",
     [](FrittoProfile* profile, const std::string& value) { return TakeCardsFor(profile, value, CardPlace::First); }},
    {"lastCards", "a number of levels from 0 to the story's length",
     [](FrittoProfile* profile, const std::string& value) { return TakeCardsFor(profile, value, CardPlace::Last); }},
    // What a Challenge or Relax run made in its rounds so far: the next round starts from it
    // (with --mode-round, a run already under way).
    {"modeMoney", "an amount of money from 0 on",
     [](FrittoProfile* profile, const std::string& value) {
         int money = 0;
         if (!ParseInt(value, &money) || money < 0)
             return false;
         if (profile != nullptr)
             profile->mModeState.mMoney = money;
         return true;
     }},
    // The items picked before each level, in order, as item ids joined by "/".
    {"picks", "item ids joined by /",
     [](FrittoProfile* profile, const std::string& value) {
         std::vector<int> picks;
         size_t start = 0;
         while (start <= value.size()) {
             const size_t end = std::min(value.find('/', start), value.size());
             int id = 0;
             if (!ParseInt(value.substr(start, end - start), &id) || id < 0)
                 return false;
             picks.push_back(id);
             start = end + 1;
         }
         if (profile != nullptr)
             profile->mStoryItemChoices.assign(picks.begin(), picks.end());
         return true;
     }},
};

const PlayerKey* FindKey(const std::string& name) {
    for (const PlayerKey& key : kPlayerKeys) {
        if (name == key.mName)
            return &key;
    }
    return nullptr;
}

} // namespace

bool ParsePlayerSettings(const std::string& text, std::vector<PlayerSetting>* settings, std::string* error) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            *error = "--player takes KEY=VALUE,..., not '" + item + "'";
            return false;
        }
        PlayerSetting setting{item.substr(0, equals), item.substr(equals + 1)};
        const PlayerKey* key = FindKey(setting.mKey);
        if (key == nullptr) {
            *error = "--player has no key '" + setting.mKey + "'";
            return false;
        }
        if (!key->mApply(nullptr, setting.mValue)) {
            *error = "--player " + setting.mKey + " takes " + key->mValues + ", not '" + setting.mValue + "'";
            return false;
        }
        settings->push_back(setting);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

void ApplyPlayerSettings(MyApp& app, const std::vector<PlayerSetting>& settings) {
    if (settings.empty())
        return;
    if (app.GetCurProfile() == nullptr) {
        Profile* player = app.mProfileMgr->GetProfile("Player", true);
        if (player == nullptr)
            player = app.mProfileMgr->CreateProfile("Player");
        app.mProfileMgr->SetCurProfile(player);
    }
    FrittoProfile* profile = app.GetCurProfile();
    if (profile == nullptr)
        return;
    for (const PlayerSetting& setting : settings)
        FindKey(setting.mKey)->mApply(profile, setting.mValue);
    profile->mDirty = true;
}

} // namespace Harness
} // namespace Tolo
