#include "Dump.h"

#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "ProfileDump.h"

#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace Harness {

namespace {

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
    {"profile", [](HarnessApp& app) { return DumpProfile(app); }},
    {"highscores", [](HarnessApp& app) { return DumpHighScores(app); }},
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
