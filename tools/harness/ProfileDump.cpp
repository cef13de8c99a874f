/*
 * Builds JSON views of the current player and the high-score tables. DumpProfileOf turns one
 * FrittoProfile into an object, using DumpStory for each story and IntList for the integer lists.
 * DumpProfile applies it to the live player, and DumpDiskProfile applies it to a fresh profile
 * loaded from the player's file, so the two dumps come out in the same form and can be compared
 * field by field. DumpHighScores uses DumpList for the story, Relax and every Challenge table.
 * Each public function returns a null Json when there is no current player or no high-score
 * manager.
 */
#include "ProfileDump.h"

#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyApp.h"

namespace Tolo {
namespace Harness {

namespace {

// Copies the ints in order; an empty list gives an empty array, not null.
Json IntList(const std::vector<int>& list) {
    Json json = Json::MakeArray();
    for (int n : list)
        json.Push(n);
    return json;
}

Json DumpStory(const FrittoProfile::StoryInfo& story) {
    Json json = Json::MakeObject();
    json.Set("storyId", story.mStoryId);
    json.Set("maxLevel", story.mMaxLevel);
    json.Set("curLevel", story.mCurLevel);
    json.Set("money", story.mMoney);
    json.Set("maxMoney", story.mMaxMoney);
    json.Set("levelMoney", IntList(story.mLevelMoney));
    Json service = Json::MakeArray();
    // Each rating is pushed as a float, one per level in the story's order.
    for (float rating : story.mLevelService)
        service.Push(rating);
    json.Set("levelService", std::move(service));
    return json;
}

Json DumpList(const HighScoreList& list) {
    Json json = Json::MakeArray();
    // Each entry is dereferenced with no null check, so every SmartPtr in mScores must hold an
    // entry.
    for (const SmartPtr<HighScoreInfo>& entry : list.mScores) {
        Json row = Json::MakeObject();
        row.Set("name", entry->mName);
        row.Set("score", entry->mScore);
        row.Set("profileId", entry->mProfileId);
        row.Set("key", entry->mKey);
        row.Set("customers", entry->mCustomers);
        row.Set("time", entry->mTime);
        row.Set("level", entry->mLevel);
        row.Set("service", entry->mService);
        row.Set("expert", entry->mExpert);
        json.Push(std::move(row));
    }
    return json;
}

// The profile must not be null; both callers check before calling.
Json DumpProfileOf(const FrittoProfile* profile) {
    Json json = Json::MakeObject();
    json.Set("name", profile->mName);
    json.Set("id", profile->mId);
    json.Set("dirty", profile->mDirty);
    json.Set("curStory", profile->mCurStory);
    json.Set("playLevel", profile->mPlayLevel);
    Json stories = Json::MakeArray();
    for (const FrittoProfile::StoryInfo& story : profile->mStories)
        stories.Push(DumpStory(story));
    json.Set("stories", std::move(stories));
    json.Set("jukeboxExclude", IntList(profile->mJukeboxExclusions));
    Json choices = Json::MakeArray();
    // Item ids are stored as uint8_t and widened to int before pushing.
    for (uint8_t id : profile->mStoryItemChoices)
        choices.Push(static_cast<int>(id));
    json.Set("storyItemChoices", std::move(choices));
    // The Relax choices (saved) and the mode run in progress (never saved).
    Json relax = Json::MakeObject();
    relax.Set("restaurant", profile->mRelaxRestaurant);
    relax.Set("option", profile->mRelaxOption);
    relax.Set("check", profile->mRelaxCheckOption);
    json.Set("relax", std::move(relax));
    Json runState = Json::MakeObject();
    runState.Set("stage", profile->mModeState.mStage);
    runState.Set("option", profile->mModeState.mOption);
    runState.Set("check", profile->mModeState.mCheckOption);
    runState.Set("round", profile->mModeState.mRound);
    json.Set("runState", std::move(runState));
    // The notes of newly opened modes and of the expert story, once shown.
    json.Set("modesUnlockedShown", profile->mModesUnlockedShown);
    json.Set("expertUnlockedShown", profile->mExpertUnlockedShown);
    // Before the mask, whose place at the end the players' tests read.
    json.Set("nextTip", profile->mNextResultsTip);
    json.Set("tutorialMask", profile->mTutorialMask);
    return json;
}

} // namespace

Json DumpProfile(MyApp& app) {
    const FrittoProfile* profile = app.GetCurProfile();
    // A default Json is the null value the header promises when there is no player.
    return profile != nullptr ? DumpProfileOf(profile) : Json();
}

Json DumpDiskProfile(MyApp& app) {
    const FrittoProfile* profile = app.GetCurProfile();
    if (profile == nullptr)
        return Json();
    // The fresh profile gets only the id and the name, so the other fields start from defaults
    // rather than the live player's values, and the live profile is left as it is.
    FrittoProfile disk;
    disk.mId = profile->mId;
    disk.mName = profile->mName;
    disk.LoadDetails();
    return DumpProfileOf(&disk);
}

Json DumpHighScores(MyApp& app) {
    // Without a manager the whole field is null rather than an object of empty tables.
    if (app.mHighScoreMgr == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("story", DumpList(app.mHighScoreMgr->mStoryScores));
    json.Set("relax", DumpList(app.mHighScoreMgr->mRelaxScores));
    Json challenge = Json::MakeArray();
    // One array element per Challenge table, in the manager's stored order.
    for (const HighScoreList& list : app.mHighScoreMgr->mChallengeScores)
        challenge.Push(DumpList(list));
    json.Set("challenge", std::move(challenge));
    return json;
}

} // namespace Harness
} // namespace Tolo
