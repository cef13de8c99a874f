#include "Dump.h"

#include "HarnessApp.h"
#include "FxScene.h"
#include "HarnessPlatform.h"
#include "HarnessSound.h"
#include "ProfileDump.h"

#include "game/app/FBPlane.h"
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
    // Whether the window has the input focus (the board veils itself without it).
    {"focus", [](HarnessApp& app) { return Json(app.mHasFocus); }},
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
