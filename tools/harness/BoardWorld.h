// The game's application on the scripted platform with a player and an empty board, for the
// data commands that read a layout onto a board or draw its parts; with the resources a level
// loads before its board when they draw.
#pragma once

#include "DataCommandRows.h"
#include "HarnessSound.h"
#include "Json.h"

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Station.h"
#include "game/levels/LayoutParser.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <memory>
#include <string>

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
        UnloadLevelResources();
        mLayout.reset();
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
    }
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    // The machines' builders and the board's drawing take their pictures from the loaded
    // resources; the group's sounds load into the harness's silent sound manager, which the
    // application owns. False with the resource manager's error text and kDataReadFailed.
    bool LoadLevelResources(std::string* error, int* status) {
        mApp->mSoundManager = new HarnessSoundManager();
        ResourceManager* manager = mApp->mResourceManager;
        if (!manager->ParseResourcesFile("properties/resources.xml") || !manager->LoadResources("LoadingThread") ||
            !ExtractLoadingThreadResources(manager)) {
            *error = manager->GetErrorText();
            *status = kDataReadFailed;
            return false;
        }
        mLoaded = true;
        return true;
    }
    // The layout's stations and the board's seats go first, then the pictures they were drawn with.
    void UnloadLevelResources() {
        if (!mLoaded)
            return;
        mLayout.reset();
        mBoard->mStations.clear();
        mBoard->mCustomerSlots.clear();
        mApp->mResourceManager->DeleteResources("");
        mApp->CleanSharedImages();
        mLoaded = false;
    }
    // The layout file read onto the board as a level reads it, in place of the stations of one
    // read before; with an active list named, only its stations take part. Null with the
    // reader's error text when it does not read.
    const LayoutParser* ReadLayout(const std::string& file, const std::string& activeId, std::string* error) {
        // The reader holds the stations it made too: it lets them go first.
        mLayout.reset();
        mBoard->mStations.clear();
        mLayout = std::make_unique<LayoutParser>(mBoard.get());
        if (!activeId.empty())
            mLayout->SetActiveId(activeId);
        if (mLayout->Parse(file))
            return mLayout.get();
        *error = mLayout->GetError();
        return nullptr;
    }
    // Each station on the board by its id and place, with what more adds to its entry.
    template <class More>
    Json StationsJson(More more) const {
        Json stations = Json::MakeArray();
        for (const SmartPtr<Station>& station : mBoard->mStations) {
            if (station == nullptr)
                continue;
            Json entry = Json::MakeObject();
            entry.Set("id", station->mId);
            entry.Set("x", station->mX);
            entry.Set("y", station->mY);
            more(station.get(), &entry);
            stations.Push(std::move(entry));
        }
        return stations;
    }
    Board* GetBoard() const { return mBoard.get(); }
    MyApp* GetApp() const { return mApp.get(); }

private:
    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<Board> mBoard;
    std::unique_ptr<LayoutParser> mLayout;
    bool mLoaded = false;
};

} // namespace Harness
} // namespace Tolo
