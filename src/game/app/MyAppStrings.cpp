// The string table and what is made from it: the trophies, the item catalogue's names, the
// framework's dialog and message texts, and the story file.
#include "game/app/MyApp.h"

#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/app/StoryParser.h"
#include "game/items/StringLookups.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/TrophyMgr.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/SimpleOptionsDialog.h"
#include "ui/profiles/ProfileMgr.h"

#include <string>

namespace Tolo {

namespace {

constexpr int kRetryCancelBox = 5;
constexpr int kAnswerCancel = 2;
constexpr int kStrThousandsSeparator = 10;

struct FrameworkText {
    const char* mKey;
    int mStringId;
};

constexpr FrameworkText kFrameworkTexts[] = {{"HARDWARE_ACCEL_NOT_WORKING", 18}, {"HARDWARE_ACCEL_CONFIRMATION", 19},
                                             {"HARDWARE_ACCEL_SWITCHED_ON", 20}, {"FATAL_ERROR", 21},
                                             {"PLEASE_SET_COLOR_DEPTH", 22},     {"FAILED_INIT_DIRECTDRAW", 1743}};

} // namespace

void MyApp::LoadStrings() {
    static bool firstCall = true;
    // A reload that the player gives up on ends the game as shut-down would, progress saved.
    const bool reload = !firstCall;
    if (!firstCall)
        mTrophyMgr->DeleteTrophyImages();
    StrSetDefines(gMacBuild != 0 ? "mac" : "");
    StrLoadData("properties/strings.xml");
    if (!firstCall)
        gItemChooser.Init(this, mComplexItemParser);
    // Start-up builds the catalogue itself, once the item trees are read.
    firstCall = false;

    while (!mTrophyMgr->InitTrophies()) {
        if (MsgBox(mTrophyMgr->mError, "TrophyMgr error", kRetryCancelBox) == kAnswerCancel) {
            if (reload)
                SavePlayerDataAtTheEnd();
            DoExit(kFatalExitCode);
        }
        StrLoadData("properties/strings.xml");
    }
    SimpleOptionsDialog::InitStrings(gLocalizer, 617, 630);
    ProfileMgr::InitStrings(gLocalizer, 646, 658);
    while (!mStoryParser->Parse("properties/story.xml")) {
        if (MsgBox(mStoryParser->GetError(), "Story.xml error", kRetryCancelBox) == kAnswerCancel) {
            if (reload)
                SavePlayerDataAtTheEnd();
            DoExit(kFatalExitCode);
        }
    }
    for (const FrameworkText& text : kFrameworkTexts)
        SetString(text.mKey, StringToWString(StrLookup(text.mStringId)));
    DIALOG_OK_STRING = StrLookup(0);
    DIALOG_CANCEL_STRING = StrLookup(1);
    DIALOG_YES_STRING = StrLookup(2);
    DIALOG_NO_STRING = StrLookup(3);
    const std::string separator = StrLookup(kStrThousandsSeparator);
    gToloCommaChar = separator.empty() ? 0 : separator[0];
}

} // namespace Tolo
