// The jukebox: a play button and a mix box per song and a shuffle switch; its choices go
// straight to the music playlist and to the player's profile.
#pragma once

#include "game/app/DialogIds.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Listeners.h"

#include <vector>

namespace Tolo {

class MyApp;
class SimpleCheckbox;

class JukeboxDialog : public SimpleDialog, public CheckboxListener {
public:
    static constexpr int kDialogId = DialogIds::kJukeboxDialog;
    static constexpr int kMixIdBase = 1000;
    static constexpr int kShuffleId = 42;

    explicit JukeboxDialog(MyApp* app);
    ~JukeboxDialog() override;

    void Update() override;
    void KeyChar(char c) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void CheckboxChecked(int id, bool checked) override;

    // Checks the play button of the application's current song only.
    void SyncCurSongId();
    // Checks the mix box of every song in the playlist.
    void SyncCurMix();
    // Puts the song into the mix or takes it out, in the playlist and the player's profile.
    void ChangeMix(int song, bool included);

    MyApp* mApp;
    std::vector<SimpleCheckbox*> mPlayButtons;
    std::vector<SimpleCheckbox*> mMixBoxes;
    SimpleCheckbox* mShuffleBox;
    int mShownSong = -1;
};

} // namespace Tolo
