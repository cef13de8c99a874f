#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundManager.h"
#include "core/ToloCommon.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/Item.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/GameSettings.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "graphics/MemoryImage.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"

namespace Tolo {

namespace {

constexpr int kBoardWidth = 800;
constexpr int kBoardHeight = 600;
// The annoying customer's portrait; a customer wearing the shirt has another.
constexpr int kAnnoyingPortraitId = 329;

} // namespace

Board::Board(MyApp* app)
    : mApp(app), mProfile(nullptr), mBackgroundImage(nullptr), mMenuButton(nullptr),
      mLevelParser(app != nullptr ? app->GetLevelParser() : nullptr), mLevelSettings(nullptr),
      mCoordParser(app != nullptr ? app->mCoordParser : nullptr), mGameSettings(nullptr), mTutorialMgr(nullptr),
      mFloatingTextMgr(nullptr), mParticleMgr(nullptr), mSoundMgr(nullptr), mStage(0), mTestLevelOffset(0),
      mEndless(false), mRound(0), mRoundTimer(0), mEndGraceTicks(0), mPatienceMult(1.0f), mGoalSignTicks(0),
      mPowerupLastTime(), mPowerupExpired(), mCustomersLost(0), mCustomersServed(0), mTotalCustomers(0), mMoney(0),
      mDisplayMoney(0), mRoundMoney(0), mRoundCustomers(0), mRoundTicks(0), mFoodMoney(0), mTipMoney(0),
      mBonusMoney(0), mStarsTotal(0), mPaused(false), mLevelIndex(0), mRunning(false), mEarningGoal(0),
      mExpertGoal(0), mTick(0), mPowerupStartTick(0), mCustomersOnBoard(0), mWaitingCustomers(0),
      mCustomersAdded(0), mArrivalCountdown(0), mAnnoyingCount(0), mRightClickDeliveries(0), mFrittoBotUsed(false),
      mFrittoBotCustomers(0), mSpeedTicks(0), mFreezeTicks(0), mDragOffsetX(0), mDragOffsetY(0),
      mRightClickFromX(0), mRightClickFromY(0), mRightClickTicks(0), mWon(false) {
    if (mLevelParser != nullptr)
        mLevelParser->mBoard = this;
    mTutorialMgr = new TutorialMgr2(this);
    mLevelSettings = new LevelSettings();
    mGameSettings = new GameSettings();
    mFloatingTextMgr = new FloatingTextMgr();
    mParticleMgr = new ParticleMgr();
    mSoundMgr = new SoundMgr();
    InitButtons();
    gDebugForceItem = -1;
    // Without an application (or a display) the picture is a plain software image.
    NativeImage* native = app != nullptr ? app->CreateNativeImage() : nullptr;
    MemoryImage* background = native != nullptr ? native : new MemoryImage();
    background->Create(kBoardWidth, kBoardHeight);
    background->SetImageMode(false, false);
    mBackgroundImage = background;
}

Board::~Board() {
    // The level list outlives the board: it must not set a level up on a board that is gone.
    if (mLevelParser != nullptr && mLevelParser->mBoard == this)
        mLevelParser->mBoard = nullptr;
    RemoveAllWidgets(true);
    mMenuButton = nullptr;
    delete mBackgroundImage;
    // The kitchen reaches the level's settings through the global: it must not outlive them.
    if (gLevelSettings == mLevelSettings)
        gLevelSettings = nullptr;
    delete mLevelSettings;
    delete mGameSettings;
    delete mFloatingTextMgr;
    delete mParticleMgr;
    delete mSoundMgr;
    delete mTutorialMgr;
}

void Board::InitButtons() {
    mMenuButton = CreateTinyMenuButton(kMenuButtonId, this);
    AddWidget(mMenuButton);
}

Station* Board::GetStationById(const std::string& id) {
    for (const SmartPtr<Station>& station : mStations) {
        if (station != nullptr && stricmp(station->mId.c_str(), id.c_str()) == 0)
            return station.get();
    }
    return nullptr;
}

void Board::GenerateCustomerSlots(int n) {
    // A level list may ask for any number; the counter has room for one to four.
    n = std::max(1, std::min(n, kMaxCustomerSlots));
    // Each customer stands about 110 px left of his seat, by his bubble's tail, and the
    // bubble reaches 79 px right of it: one seat starts far enough right that his dog and
    // thought bubble stay inside the window. Four seats 200 apart leave 40 px between the
    // bubbles, the last ending at the window's right edge; their customers stand under them.
    const int firstX = n == 4 ? 120 : n == 3 ? 180 : 200;
    const int step = n == 4 ? 200 : 250;
    mCustomerSlots.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        mCustomerSlots[static_cast<size_t>(i)].Init(this, i, firstX + i * step, kSlotY);
    // While a level is being built the board has not copied its settings yet: the mode and
    // delay come from the record being set up.
    const LevelSettings* level = mLevelSettings;
    if (Item::mDoingGenLevel && mLevelParser != nullptr && mLevelParser->mCurLevel != nullptr)
        level = mLevelParser->mCurLevel;
    mArrivalCountdown = level->mMode == GameMode_Challenge ? level->mInitCustomerDelay : kFirstArrivalDelay;
}

void Board::CalcCustomerTypes() {
    const int before = mAnnoyingCount;
    mAnnoyingCount = 0;
    for (const CustomerSlot& slot : mCustomerSlots) {
        const Customer* customer = slot.mCustomer.get();
        if (customer == nullptr || customer->GetImageId() != kAnnoyingPortraitId || customer->IsArriving())
            continue;
        mAnnoyingCount++;
    }
    if (before > 0 && mAnnoyingCount == 0 && gToloAppBase != nullptr && gToloAppBase->mSoundManager != nullptr &&
        SOUND_ANNOYING_MAD >= 0)
        gToloAppBase->mSoundManager->KillSoundsById(static_cast<unsigned>(SOUND_ANNOYING_MAD));
}

void Board::ZeroRoundMoneyAmounts() {
    mRoundMoney = 0;
    mRoundCustomers = 0;
    mRoundTicks = 0;
}

float Board::GetPatienceMult() {
    if (mLevelSettings->mMode == GameMode_Challenge)
        return mPatienceMult;
    return mLevelSettings->mPatienceMult;
}

FrittoProfile* Board::GetCurProfile() {
    return mApp != nullptr ? mApp->GetCurProfile() : nullptr;
}

void Board::RestartLevel() {
    DebugClearDialogs();
    Reset();
}

void Board::ResetExpiredPowerups() {
    for (bool& expired : mPowerupExpired)
        expired = false;
}

} // namespace Tolo
