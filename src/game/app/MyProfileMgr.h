// The game's player list: makes FrittoProfiles and writes the list file in the game's own
// version, with no data of its own after the players.
#pragma once

#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

class MyProfileMgr : public ProfileMgr {
public:
    explicit MyProfileMgr(ToloAppBase* app);

    void SyncStateHook(DataSync& sync) override;
    int GetVersion() override;
};

} // namespace Tolo
