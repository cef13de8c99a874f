// --level: the harness shows the player's play level on a board, as the game does once its
// loading has finished, with the data a board needs read first when the game's start-up has
// not read it.
#include "HarnessApp.h"

#include "game/app/FrittoProfile.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "ui/profiles/ProfileMgr.h"

namespace Tolo {
namespace Harness {

bool HarnessApp::LoadLevelData(std::string* error) {
    // The game's start-up has read it all when the level list is there.
    if (!mLevelParser->GetLevels().empty())
        return true;
    CommonInit();
    mLoadedLevelData = true;
    StrSetDefines("mac");
    if (!StrLoadData("properties/strings.xml")) {
        *error = "properties/strings.xml does not read";
        return false;
    }
    struct Step {
        ZorvParser* mParser;
        bool (*mRead)(HarnessApp& app);
    };
    const Step steps[] = {
        {mCoordParser, [](HarnessApp& app) { return app.mCoordParser->Parse("levels/Coords.xml"); }},
        {mComplexItemParser,
         [](HarnessApp& app) {
             gCoordParser = app.mCoordParser;
             gItemInfo = app.mCoordParser->mItemInfo;
             gItemCombiner.Init();
             return app.mComplexItemParser->Parse("levels/ComplexItems.xml");
         }},
        {mLevelParser,
         [](HarnessApp& app) {
             // "Mode" lists name menu choices.
             gItemChooser.Init(&app, app.mComplexItemParser);
             return app.mLevelParser->ParseLevels("levels/Game.xml");
         }},
        {mExpertLevelParser, [](HarnessApp& app) { return app.mExpertLevelParser->ParseLevels("levels/GameExp.xml"); }},
    };
    for (const Step& step : steps) {
        if (!step.mRead(*this)) {
            *error = step.mParser->GetError();
            return false;
        }
    }
    mLevelParser->CopyLocationAttribTo(mExpertLevelParser);
    return true;
}

void HarnessApp::StartLevel() {
    std::string error;
    if (!LoadLevelData(&error)) {
        mRunFailed = true;
        mFailure = "--level: " + error;
        EndRun();
        return;
    }
    // A first start has no player yet: the harness's own, as --player makes it.
    if (GetCurProfile() == nullptr) {
        Profile* player = mProfileMgr->GetProfile("Player", true);
        if (player == nullptr)
            player = mProfileMgr->CreateProfile("Player");
        mProfileMgr->SetCurProfile(player);
    }
    FrittoProfile* profile = GetCurProfile();
    if (profile == nullptr) {
        mRunFailed = true;
        mFailure = "--level needs a player";
        EndRun();
        return;
    }
    int first = 0;
    int place = 0;
    ParseLevelOption(mOptions.mLevel, &first, &place);
    int index = first;
    LevelParser* levels = GetLevelParser();
    if (place > 0) {
        const int stageStart = levels->GetLevelNumForStage(first);
        index = stageStart < 0 || place > levels->GetNumLevelsInStage(first) ? -1 : stageStart + place - 1;
    }
    if (index < 0 || index >= static_cast<int>(levels->GetLevels().size())) {
        mRunFailed = true;
        mFailure = "--level " + mOptions.mLevel + ": the level list has no such level";
        EndRun();
        return;
    }
    profile->mPlayLevel = index;
    // A player the game shows a later story level to has picked an item before every level up
    // to it. One who has picked none gets the picks "--player choices=" makes, or the level
    // would have nothing to order and end won at once.
    if (index > 0 && index < FrittoProfile::kNumStoryLevels && profile->mStoryItemChoices.empty())
        gItemChooser.MakeRandomChoices(profile, index);
    if (mOptions.mModeRound >= 0)
        profile->mModeState.mRound = mOptions.mModeRound;

    // As the game shows a level once its loading has finished.
    mNextBoard = nullptr;
    DoShowBoard();
}

} // namespace Harness
} // namespace Tolo
