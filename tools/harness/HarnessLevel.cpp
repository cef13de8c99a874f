// --level: the harness shows the player's play level on a board after its Reset, with the
// data a board needs read first when the game's start-up has not read it.
#include "HarnessApp.h"

#include "game/app/FrittoProfile.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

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
    if (mOptions.mModeRound >= 0)
        profile->mModeState.mRound = mOptions.mModeRound;

    // The board's menu button is a skin button; until the game's own skin is loaded with the
    // resources, a plain one serves.
    if (DialogSkin::mDefSkin == nullptr)
        DialogSkin::mDefSkin = new DialogSkin();
    // The menu button takes its size from its picture, which the loading thread would bring;
    // a --level run starts before it.
    if (IMAGE_DIALOG_BUTTON_TINY == nullptr)
        IMAGE_DIALOG_BUTTON_TINY = LoadImageById(mResourceManager, IMAGE_DIALOG_BUTTON_TINY_ID);
    // The board sits in the application's board slot, which owns it as when the game shows
    // a level: the end of the level or of the run deletes it.
    auto* board = new Board(this);
    mBoard = board;
    mPlaysLevel = true;
    board->Reset();
    mWidgetManager->AddWidget(board);
    // The keys go to the board, as when the game shows it.
    mWidgetManager->SetFocus(board);
}

void HarnessApp::FinishLoadingScreen() {
    if (!mPlaysLevel || mBoard == nullptr) {
        MyApp::FinishLoadingScreen();
        return;
    }
    mWaitForVSync = false;
    mYieldMainThread = false;
    Widget* loading = mLoadingScreen.mWidget;
    if (loading == nullptr)
        return;
    mLoadingScreen.mWidget = nullptr;
    mWidgetManager->RemoveWidget(loading);
    SafeDeleteWidget(loading);
}

} // namespace Harness
} // namespace Tolo
