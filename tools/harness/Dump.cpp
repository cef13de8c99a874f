#include "Dump.h"

#include "DialogDump.h"
#include "DiskFilesDump.h"
#include "PlayerServe.h"
#include "HarnessApp.h"
#include "FxScene.h"
#include "HandScript.h"
#include "HarnessDemo.h"
#include "HarnessBoard.h"
#include "IntroCommands.h"
#include "MapCommands.h"
#include "HarnessPlatform.h"
#include "HarnessSound.h"
#include "ProfileDump.h"
#include "ScreenDump.h"
#include "ResultsDump.h"
#include "StoryDump.h"
#include "StationDump.h"

#include "game/app/FBPlane.h"
#include "game/app/MyDialogSkin.h"
#include "game/app/MyDialogSkinInst.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "game/screens/MainMenu.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace Harness {

namespace {

Json DumpFx(FxScene* scene) {
    if (scene == nullptr)
        return Json();
    Json fx = Json::MakeObject();
    Json particles = Json::MakeArray();
    for (const SmartPtr<Particle>& particle : scene->mParticleMgr.mParticles) {
        Json entry = Json::MakeObject();
        entry.Set("type", static_cast<int>(particle->mType));
        entry.Set("age", particle->mAge);
        entry.Set("life", particle->mLife);
        entry.Set("x", particle->mX);
        entry.Set("y", particle->mY);
        particles.Push(std::move(entry));
    }
    fx.Set("particles", std::move(particles));
    Json texts = Json::MakeArray();
    for (const SmartPtr<FloatingText>& text : scene->mFloatingTextMgr.mTexts) {
        Json entry = Json::MakeObject();
        entry.Set("age", text->mAge);
        entry.Set("x", text->mX);
        entry.Set("y", text->mY);
        texts.Push(std::move(entry));
    }
    fx.Set("texts", std::move(texts));
    Json plane;
    if (FBPlane* flying = scene->GetPlane()) {
        plane = Json::MakeObject();
        plane.Set("x", flying->mPlaneX);
        plane.Set("headCel", flying->GetHeadCel());
        // Its age counts the updates since its flight began.
        plane.Set("updates", flying->mAge > 0 ? flying->mAge : 0);
    }
    fx.Set("plane", std::move(plane));
    return fx;
}

Json DumpBoard(Board* board) {
    if (board == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("running", board->mRunning);
    json.Set("tick", board->mTick);
    json.Set("levelIndex", board->mLevelIndex);
    json.Set("mode", board->mLevelSettings->mMode);
    json.Set("stage", board->mStage);
    json.Set("endless", board->mEndless);
    json.Set("round", board->mRound);
    json.Set("roundTimer", board->mRoundTimer);
    json.Set("patienceMult", board->GetPatienceMult());
    json.Set("arrivalCountdown", board->mArrivalCountdown);
    json.Set("powerupStartTick", board->mPowerupStartTick);
    json.Set("waitMin", CustomerSlot::mWaitMin);
    json.Set("totalCustomers", board->mTotalCustomers);
    Json slots = Json::MakeArray();
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        Json entry = Json::MakeObject();
        entry.Set("x", slot.mSeatX);
        entry.Set("y", slot.mSeatY);
        slots.Push(std::move(entry));
    }
    json.Set("slots", std::move(slots));
    Json stations = Json::MakeArray();
    for (const SmartPtr<Station>& station : board->mStations) {
        Json entry = Json::MakeObject();
        entry.Set("id", station->mId);
        entry.Set("machineType", static_cast<int>(station->mMachineType));
        entry.Set("x", station->mX);
        entry.Set("y", station->mY);
        DumpStationDetails(station.get(), entry);
        stations.Push(std::move(entry));
    }
    json.Set("stations", std::move(stations));
    Json tutorial = Json::MakeObject();
    tutorial.Set("state", board->mTutorialMgr != nullptr ? board->mTutorialMgr->mState : 0);
    json.Set("tutorial", std::move(tutorial));
    // The player's pause, not the pause an open dialog or a lost focus makes.
    json.Set("paused", board->mPaused);
    return json;
}

struct DumpField {
    const char* mName;
    Json (*mRead)(HarnessApp& app);
};

const DumpField kDumpFields[] = {
    {"tick", [](HarnessApp& app) { return Json(app.mUpdateCount); }},
    {"app",
     [](HarnessApp& app) {
         Json json = Json::MakeObject();
         json.Set("width", app.mWidth);
         json.Set("height", app.mHeight);
         json.Set("title", app.mWindowTitle);
         return json;
     }},
    {"mouse",
     [](HarnessApp& app) {
         Json json = Json::MakeArray();
         json.Push(app.mWidgetManager->mLastMouseX);
         json.Push(app.mWidgetManager->mLastMouseY);
         return json;
     }},
    // The open dialogs, oldest first.
    {"dialogs",
     [](HarnessApp& app) {
         Json json = Json::MakeArray();
         for (const Dialog* dialog : app.mDialogList)
             json.Push(dialog->mId);
         return json;
     }},
    // Every message box shown so far, first first.
    {"messageBoxes",
     [](HarnessApp& app) {
         Json json = Json::MakeArray();
         HarnessPlatform* platform = app.GetScriptedPlatform();
         if (platform == nullptr)
             return json; // a window's boxes are the desktop's
         for (const ScriptedPlatform::MessageBoxCall& call : platform->mMessageBoxes) {
             Json box = Json::MakeObject();
             box.Set("title", call.mCaption);
             box.Set("text", call.mText);
             box.Set("flags", static_cast<int64_t>(call.mFlags));
             json.Push(std::move(box));
         }
         return json;
     }},
    // Every sound played so far, by its resource name, with the update it played in.
    {"sounds",
     [](HarnessApp& app) {
         Json json = Json::MakeArray();
         if (HarnessSoundManager* sounds = app.GetSounds()) {
             for (const HarnessSoundManager::Play& play : sounds->mPlays) {
                 Json entry = Json::MakeObject();
                 entry.Set("name", GetStringIdById(GetIdBySound(play.mSoundId)));
                 entry.Set("update", play.mUpdate);
                 json.Push(std::move(entry));
             }
         }
         return json;
     }},
    // The --fx scene's effects; null in other runs.
    {"fx", [](HarnessApp& app) { return DumpFx(app.GetFxScene()); }},
    {"profile", [](HarnessApp& app) { return DumpProfile(app); }},
    {"highscores", [](HarnessApp& app) { return DumpHighScores(app); }},
    // The level shown on the board with the hand and the filling machines; null when none is.
    {"board",
     [](HarnessApp& app) {
         Json json = DumpBoard(app.mBoard.get());
         if (app.mBoard) {
             AddBoardPlay(*app.mBoard, json);
             AddBoardHand(app, json);
             AddBoardBelt(*app.mBoard, json);
             AddBoardStations(*app.mBoard, json);
         }
         return json;
     }},
    // The --autoserve player's record of the belt and the customers lost; null in other runs.
    {"serve", [](HarnessApp& app) { return app.GetPlayer() != nullptr ? app.GetPlayer()->Report() : Json(); }},
    // The topmost dialog with its controls; the music: the song last started (-1 none), the
    // playlist songs that loaded, the play order and the shuffle; and the current player's
    // file as a fresh start reads it, with the player folder's data files.
    {"dialog", [](HarnessApp& app) { return DumpTopDialog(app); }},
    {"music", [](HarnessApp& app) { return DumpMusic(app); }},
    {"disk",
     [](HarnessApp& app) {
         Json json = Json::MakeObject();
         // What is on disk, read past any demo: the read is the harness's, not the game's.
         DemoBypass bypass(&app);
         json.Set("profile", DumpDiskProfile(app));
         json.Set("files", DumpDiskFiles());
         return json;
     }},
    // The level or round end the board asked for (won, award); null before one.
    {"end", [](HarnessApp& app) { return DumpLevelEnd(app); }},
    // The screen shown: the name of the filled slot, "none" between screens.
    {"screen",
     [](HarnessApp& app) {
         static const char* const kSlotNames[] = {"beginLevel", "board", "credits", "endLevel", "fame",
                                                  "loading",    "mainMenu", "map",   "mode",     "story"};
         for (size_t i = 0; i < app.mScreenSlots.size() && i < std::size(kSlotNames); ++i) {
             if (*app.mScreenSlots[i] != nullptr)
                 return Json(kSlotNames[i]);
         }
         return Json("none");
     }},
    {"transition", [](HarnessApp& app) { return Json(app.mTransitionScreen != nullptr); }},
    // The loading thread: resources to load, loaded, and the update it was started in (-1 not yet).
    {"loading",
     [](HarnessApp& app) {
         Json json = Json::MakeObject();
         json.Set("tasks", app.mNumLoadingThreadTasks.load());
         json.Set("completed", app.mCompletedLoadingThreadTasks.load());
         json.Set("threadStartedAt", app.mLoadingThreadStartedAt);
         json.Set("loaded", app.mLoaded);
         return json;
     }},
    // The main menu's state; null while it is not shown.
    {"mainMenu",
     [](HarnessApp& app) {
         MainMenu* menu = app.mMainMenu;
         if (menu == nullptr)
             return Json();
         Json json = Json::MakeObject();
         json.Set("modesLocked", menu->mModesLocked);
         json.Set("expertLocked", menu->mExpertLocked);
         json.Set("ribbons", menu->mRibbonCount);
         json.Set("introFrame", menu->mIntroFrame);
         return json;
     }},
    // The level intro's choices and portraits; null when it is not shown.
    {"intro", [](HarnessApp& app) { return DumpIntro(app); }},
    // Whether the window has the input focus (the board veils itself without it).
    {"focus", [](HarnessApp& app) { return Json(app.mHasFocus); }},
    // The mode screen's choices and the hall of fame's pages; null while not shown.
    {"mode", [](HarnessApp& app) { return DumpModeScreen(app); }},
    {"fame", [](HarnessApp& app) { return DumpFameScreen(app); }},
    // The skin new dialogs take ("game" or "framework"; null before one is installed) and the
    // sparkles of the topmost dialog (null when it has no game skin).
    {"skin",
     [](HarnessApp& app) {
         Json json = Json::MakeObject();
         DialogSkin* skin = DialogSkin::mDefSkin.get();
         json.Set("kind", skin == nullptr ? Json() : Json(dynamic_cast<MyDialogSkin*>(skin) != nullptr ? "game"
                                                                                                    : "framework"));
         Json sparkles;
         if (!app.mDialogList.empty()) {
             auto* top = dynamic_cast<SimpleDialog*>(app.mDialogList.back());
             auto* inst = top != nullptr ? dynamic_cast<MyDialogSkinInst*>(top->mSkinInst.get()) : nullptr;
             if (inst != nullptr)
                 sparkles = Json(static_cast<int>(inst->mSparkles.size()));
         }
         json.Set("topSparkles", std::move(sparkles));
         return json;
     }},
    // The results screen's tally and buttons; null when it is not shown.
    {"results", [](HarnessApp& app) { return DumpResults(app); }},
    // The story comic, the credits page and the recipe dialog; each null while not shown.
    {"story", [](HarnessApp& app) { return DumpStory(app); }},
    {"credits", [](HarnessApp& app) { return DumpCredits(app); }},
    {"recipe", [](HarnessApp& app) { return DumpRecipe(app); }},
    // The string table was reloaded during the last update.
    {"stringsReloaded", [](HarnessApp&) { return Json(gStringsReloaded); }},
    // The adventure map's state; null while it is not shown.
    {"map", [](HarnessApp& app) { return DumpMap(app); }},
};

} // namespace

Json BuildDump(HarnessApp& app) {
    Json dump = Json::MakeObject();
    for (const DumpField& field : kDumpFields)
        dump.Set(field.mName, field.mRead(app));
    return dump;
}

bool IsDumpField(const std::string& name) {
    for (const DumpField& field : kDumpFields) {
        if (name == field.mName)
            return true;
    }
    return false;
}

} // namespace Harness
} // namespace Tolo
