// A seat at work: taking a customer from the queue, sliding the queue to the right, letting
// a customer go once it has walked off, and the cone that closes the seat for a while.
#include "game/kitchen/CustomerSlot.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kLostAnger = 200;
// With a customer seated the closing runs only while the cone falls.
constexpr int kConeFallTicks = 30;
constexpr int kConeLandDelay = 15;
constexpr int kSoundGap = 5;
constexpr int kConeLeft = 40;
constexpr int kConeGround = 70;
constexpr int kSparkSpacing = 5;
constexpr int kSparkColor = 0xFF8800;
constexpr int kSparkLife = 20;
constexpr int kSparkSpread = 20;
// What ExpireCloseTime leaves of a closing.
constexpr int kExpiredCloseTicks = 200;

} // namespace

void CustomerSlot::AddCustomer(Customer* customer) {
    if (HasCustomer() || mBoard == nullptr)
        return;
    if (customer == nullptr && (mBoard->mCustomerQueue.empty() || !mBoard->AllowAddCustomer()))
        return;
    if (mBoard->mLevelSettings->mSlideCustomersRight && mIndex != 0) {
        SlideCustomersOver();
        // A named customer (the tutorial's) takes the freed first seat rather than being lost.
        mBoard->mCustomerSlots[0].AddCustomer(customer);
        return;
    }
    // Shared only once seated: a refused customer stays its giver's.
    SmartPtr<Customer> given(customer);
    if (given == nullptr) {
        given = mBoard->mCustomerQueue.front();
        mBoard->mCustomerQueue.pop_front();
    }
    given->SetPos(mSeatX, mSeatY);
    mCustomer = given;
    mBoard->AddCustomer(given);
}

void CustomerSlot::RemoveCustomer() {
    const SmartPtr<Customer> customer = mCustomer;
    mCustomer = nullptr;
    if (customer != nullptr && mBoard != nullptr)
        mBoard->RemoveCustomer(customer);
}

void CustomerSlot::MoveCustomerHere(Customer* customer) {
    if (customer == nullptr)
        return;
    mCustomer = customer;
    customer->MoveTo(mSeatX, mSeatY);
}

void CustomerSlot::SlideCustomersOver() {
    std::vector<CustomerSlot>& slots = mBoard->mCustomerSlots;
    int gap = mIndex;
    for (int i = 0; i < mIndex; i++) {
        if (!slots[static_cast<size_t>(i)].HasCustomer()) {
            gap = i;
            break;
        }
    }
    for (int k = gap; k >= 1; k--) {
        CustomerSlot& to = slots[static_cast<size_t>(k)];
        CustomerSlot& from = slots[static_cast<size_t>(k - 1)];
        to.MoveCustomerHere(from.mCustomer);
        from.mCustomer = nullptr;
    }
}

bool CustomerSlot::HasUnfinishedCustomer() {
    return mCustomer != nullptr && !mCustomer->AllComplete(0);
}

void CustomerSlot::SetClosedTime(int ticks) {
    mClosedTime = ticks;
    mClosedElapsed = 0;
    if (ticks <= 0 || mBoard == nullptr)
        return;
    PlaySound(SOUND_CONE_DROP);
    mBoard->mSoundMgr->AddSoundDelay(SOUND_CONE_LAND, kConeLandDelay, kSoundGap);
    // Falling sparks along the cone's path, thicker towards the ground.
    const int h = IMAGE_TRAFFIC_CONE != nullptr ? IMAGE_TRAFFIC_CONE->mHeight : 0;
    const int x = mSeatX - kConeLeft;
    const int length = mSeatY + kConeGround;
    const int n = std::max(1, length / kSparkSpacing);
    for (int i = 0; i < n; i++) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        auto* spark = new Particle(PARTICLE_SPARKLE);
        spark->mColor = kSparkColor;
        spark->mLife = kSparkLife;
        spark->mAge = -(kConeFallTicks * i / n);
        spark->mX = spark->mStartX = static_cast<float>(x + Rand() % kSparkSpread - kSparkSpread / 2);
        spark->mY = spark->mStartY = static_cast<float>(-h) + t * t * static_cast<float>(length);
        mBoard->mParticleMgr->AddParticle(spark);
    }
}

void CustomerSlot::ExpireCloseTime() {
    if (mClosedElapsed >= 1 && mClosedTime - mClosedElapsed > kExpiredCloseTicks)
        mClosedElapsed = mClosedTime - kExpiredCloseTicks;
}

void CustomerSlot::Update() {
    if (mClosedTime > 0 && (!HasCustomer() || mClosedElapsed < kConeFallTicks)) {
        if (++mClosedElapsed > mClosedTime) {
            mClosedTime = 0;
            mClosedElapsed = 0;
            if (mBoard != nullptr)
                mBoard->NotifyCustomerSlotFree();
        }
    }
    if (!HasCustomer()) {
        mEmptyTime++;
        return;
    }
    const SmartPtr<Customer> customer = mCustomer;
    const bool complete = customer->AllComplete(0);
    if (!customer->mGone) {
        // The bar counts the day's customers still to serve: a lesson's own customers are
        // none of them, and counting them made the figure jump up and down during lessons.
        if (!complete && mBoard != nullptr &&
            (mBoard->mTutorialMgr == nullptr || !mBoard->mTutorialMgr->InLesson()))
            mBoard->mWaitingCustomers++;
        return;
    }
    if (mBoard == nullptr) {
        mCustomer = nullptr;
        mEmptyTime = 0;
        return;
    }
    if (!complete) {
        mBoard->AddAnger(kLostAnger);
        mBoard->mCustomersLost++;
        if (mBoard->mLevelSettings->mMode == GameMode_Adventure && mBoard->mProfile != nullptr)
            mBoard->mProfile->IncCustomerService(customer->GetImageNumForMiniDisp(), 0);
        PlaySound(SOUND_CUSTOMER_LOST);
    }
    mCustomer = nullptr;
    mBoard->RemoveCustomer(customer);
    mEmptyTime = 0;
    mBoard->CheckNoCustomersVisible();
}

} // namespace Tolo
