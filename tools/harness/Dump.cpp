#include "Dump.h"

#include "HarnessApp.h"
#include "FxScene.h"
#include "HarnessPlatform.h"
#include "HarnessSound.h"
#include "ProfileDump.h"

#include "game/app/FBPlane.h"
#include "game/screens/MainMenu.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"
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
         for (const ScriptedPlatform::MessageBoxCall& call : app.GetPlatform().mMessageBoxes) {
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
    // The playlist songs that loaded, the play order, and the song last started (-1 none).
    {"music",
     [](HarnessApp& app) {
         Json json = Json::MakeObject();
         Json songs = Json::MakeArray();
         for (int song : app.mSongs)
             songs.Push(song);
         json.Set("songs", std::move(songs));
         Json playlist = Json::MakeArray();
         for (int song : app.mPlaylist)
             playlist.Push(song);
         json.Set("playlist", std::move(playlist));
         json.Set("current", app.mCurSong);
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
