// The game's application on the scripted platform with a player and an empty board, for the
// data commands that read a layout onto a board or draw its parts.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <memory>

namespace Tolo {
namespace Harness {

inline Platform* MakeBoardWorldPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// As the level set-up has them when it reads the layout.
class BoardWorld {
public:
    BoardWorld() {
        ToloAppBase::SetPlatformFactory(&MakeBoardWorldPlatform);
        mApp = std::make_unique<MyApp>();
        // The board's menu button is a skin button; the counted default skin owns it.
        DialogSkin::mDefSkin = new DialogSkin();
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        CommonInit();
        mBoard = std::make_unique<Board>(mApp.get());
    }
    ~BoardWorld() {
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
    }
    Board* GetBoard() const { return mBoard.get(); }
    MyApp* GetApp() const { return mApp.get(); }

private:
    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<Board> mBoard;
};

} // namespace Harness
} // namespace Tolo
