#include "game/kitchen/Board.h"

#include "core/ToloCommon.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/GameSettings.h"
#include "game/levels/LevelSettings.h"
#include "game/app/SoundMgr.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {

Board::Board(MyApp* app)
    : mApp(app), mProfile(nullptr), mLevelParser(nullptr), mLevelSettings(new LevelSettings()),
      mGameSettings(new GameSettings()), mTutorialMgr(nullptr), mFloatingTextMgr(new FloatingTextMgr()),
      mParticleMgr(new ParticleMgr()), mSoundMgr(new SoundMgr()), mRunning(false), mPaused(false), mEndless(false),
      mLevelIndex(0), mTotalCustomers(0), mTick(0), mPowerupStartTick(0), mPowerupExpired() {
    mTutorialMgr = new TutorialMgr2(this);
    // OUTLINE: takes the level list from the application and sets its board pointer.
}

Board::~Board() {
    // The kitchen reaches the level's settings through the global: it must not outlive them.
    if (gLevelSettings == mLevelSettings)
        gLevelSettings = nullptr;
    delete mLevelSettings;
    delete mGameSettings;
    delete mTutorialMgr;
    delete mFloatingTextMgr;
    delete mParticleMgr;
    delete mSoundMgr;
}

Station* Board::GetStationById(const std::string& id) {
    for (const SmartPtr<Station>& station : mStations) {
        if (station != nullptr && stricmp(station->mId.c_str(), id.c_str()) == 0)
            return station.get();
    }
    return nullptr;
}

void Board::GenerateCustomerSlots(int) {
    // OUTLINE: lays out and initialises the slots.
}

FrittoProfile* Board::GetCurProfile() {
    // OUTLINE: asks the application for its current profile.
    return nullptr;
}

void Board::Reset() {
    // OUTLINE: takes the profile, sets the level up through the level list (retrying after
    // an error box), copies the level's settings into mLevelSettings, points gLevelSettings at
    // that copy and clears the kitchen's globals.
}

bool Board::IsPaused() {
    // OUTLINE: also paused without the application's focus or with a dialog open.
    return mPaused;
}

void Board::DoUpdate() {
    // OUTLINE: one tick; in the endless modes it tops the queue up to 10 customers.
}

void Board::ResetExpiredPowerups() {
    for (bool& expired : mPowerupExpired)
        expired = false;
}

void Board::DebugClearCustomers() {
    // OUTLINE: removes every customer from the board.
}

void Board::DebugClearItems() {
    // OUTLINE: removes every loose item from the board.
}

void Board::GetAvailableItems(AvailableItems&, bool) {
    // OUTLINE: asks every station in order, then files the hand's item.
}

void Board::CreatePowerups() {
    // OUTLINE: puts the power-ups the player's specials allow on the belt.
}

} // namespace Tolo
