// The game's application on the scripted platform with a new player and a board, as the level
// set-up finds them: for the "data" rows that set levels up.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <memory>

namespace Tolo {
namespace Harness {

class SetupWorld {
public:
    SetupWorld() {
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<MyApp>();
        // The board's menu button is a skin button; the counted default skin owns it.
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        mBoard = std::make_unique<Board>(mApp.get());
    }
    ~SetupWorld() {
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
    }
    SetupWorld(const SetupWorld&) = delete;
    SetupWorld& operator=(const SetupWorld&) = delete;

    // A board as a level finds it, with no stations or customers of an earlier set-up.
    Board* NewBoard() {
        mBoard.reset();
        mBoard = std::make_unique<Board>(mApp.get());
        return mBoard.get();
    }
    Board* GetBoard() const { return mBoard.get(); }
    FrittoProfile* GetProfile() const { return mProfile; }
    MyApp* GetApp() const { return mApp.get(); }

private:
    static Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
    std::unique_ptr<Board> mBoard;
};

} // namespace Harness
} // namespace Tolo
