#pragma once

#include <vector>

namespace Tolo {

// The ids of the game's dialogs, each the key the application keeps an open dialog under. Two
// open at once must not share one: a dialog opened under a taken id replaces the one there.
// The profile dialogs (ProfileMgr::DialogId), the options' message box
// (SimpleOptionsDialog::kMessageDialogId) and the typed prompt (SimpleInputDialog::kDialogId)
// keep their own ids; GameDialogList names them too.
namespace DialogIds {
// The level picker a developer key opens over a level.
constexpr int kLevelPickerDialog = 0;
// Closed at a level's end and when a level starts; no dialog is opened under them.
constexpr int kResultsDialog = 1;
constexpr int kBeginLevelDialog = 3;
constexpr int kQuitDialog = 4;
constexpr int kOptionsDialog = 5;
constexpr int kItemChooseDialog = 6;
constexpr int kMapDialog = 7;
constexpr int kReplayDialog = 8;
constexpr int kHelpDialog = 10;
constexpr int kStoryDialog = 11;
constexpr int kLockedDialog = 12;
constexpr int kModeIntroDialog = 13;
constexpr int kCustomerIntroDialog = 14;
constexpr int kLessonIntroDialog = 15;
constexpr int kRecipeBookDialog = 16;
constexpr int kModesUnlockedDialog = 17;
constexpr int kTrophyDialog = 18;
constexpr int kJukeboxDialog = 19;
constexpr int kRecipeNoticeDialog = 20;
} // namespace DialogIds

struct DialogIdName {
    int mId;
    // One word or a few, lower case, unique in the list.
    const char* mName;
};

// Every dialog the game can open, the profile dialogs and the options' message box included,
// in the order of their ids. The ids closed without a dialog of their own are not in it.
const std::vector<DialogIdName>& GameDialogList();

} // namespace Tolo
