/*
 * Builds, on the first call, the table of dialog ids and the names that describe them, mixing the
 * DialogIds constants with ids owned by the profile manager and the two simple dialogs.
 */
#include "game/app/DialogIds.h"

#include "ui/dialogs/SimpleInputDialog.h"
#include "ui/dialogs/SimpleOptionsDialog.h"
#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

const std::vector<DialogIdName>& GameDialogList() {
    using namespace DialogIds;
    // A function-local static is built once, on first use, and the reference returned stays valid
    // for the rest of the program; a new entry needs a name not used elsewhere in the list.
    static const std::vector<DialogIdName> list = {
        {ProfileMgr::DLG_USERS, "players"},
        {kLevelPickerDialog, "level picker"},
        {SimpleInputDialog::kDialogId, "level input"},
        {ProfileMgr::DLG_CREATE, "new player"},
        {ProfileMgr::DLG_RENAME, "rename player"},
        {ProfileMgr::DLG_CONFIRM_DELETE, "delete player"},
        {kQuitDialog, "quit"},
        {ProfileMgr::DLG_ERROR, "player error"},
        {kOptionsDialog, "options"},
        {kItemChooseDialog, "item choice"},
        {kMapDialog, "map"},
        {kReplayDialog, "replay"},
        {kHelpDialog, "help"},
        {kStoryDialog, "story"},
        {kLockedDialog, "locked"},
        {kModeIntroDialog, "mode intro"},
        {kCustomerIntroDialog, "customer intro"},
        {kLessonIntroDialog, "lesson intro"},
        {kRecipeBookDialog, "recipe book"},
        {kModesUnlockedDialog, "modes unlocked"},
        {kTrophyDialog, "trophies"},
        {kJukeboxDialog, "jukebox"},
        {kRecipeNoticeDialog, "recipe notice"},
        {ProfileMgr::DLG_NOTICE, "player notice"},
        {SimpleOptionsDialog::kMessageDialogId, "options message"},
    };
    return list;
}

} // namespace Tolo
