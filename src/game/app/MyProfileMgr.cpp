/*
 * Builds the game's player list with FrittoProfile's factory, writes list version 1, and syncs
 * nothing after the players.
 */
#include "game/app/MyProfileMgr.h"

#include "game/app/FrittoProfile.h"

namespace Tolo {

namespace {

constexpr int kListVersion = 1;

} // namespace

MyProfileMgr::MyProfileMgr(ToloAppBase* app) : ProfileMgr(app, &FrittoProfile::Factory) {}

void MyProfileMgr::SyncStateHook(DataSync&) {}

int MyProfileMgr::GetVersion() { return kListVersion; }

} // namespace Tolo
