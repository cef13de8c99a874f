// The filling machine at work: which items it takes, the fill over time with its sounds, and
// handing the finished item back.
#include "game/kitchen/FillingStation.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "game/app/BubbleSystem.h"
#include "game/items/AvailableItems.h"
#include "game/items/CerealItem.h"
#include "game/items/ImageInfo.h"
#include "game/items/ComplexItem.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/levels/TutorialMgr2.h"

#include <algorithm>

namespace Tolo {

namespace {

// An item within this squared distance of the machine's point lands in it.
constexpr float kDropRadiusSq = 2500.0f;
// The fill sound plays at least this long, however short the fill.
constexpr int kMinSoundTicks = 50;
// Upper bound on the fill sound's length in ticks; PlayFillSound clamps the fill time between
// kMinSoundTicks and this.
constexpr int kMaxSoundTicks = 100000;
// The fill sound fades out over its last ticks.
constexpr int kSoundFadeTicks = 30;

// A machine may lack a given sound, so sound ids are held as pointers; a null one plays nothing.
void PlaySoundPtr(const int* sound) {
    if (sound != nullptr)
        PlaySound(*sound);
}

// Yields the item as a ComplexItem only when IsComplex says it is one, else null, so one test
// covers both a missing item and a plain one.
ComplexItem* AsDish(Item* item) {
    return item != nullptr && item->IsComplex() ? static_cast<ComplexItem*>(item) : nullptr;
}

} // namespace

// The current rule's own done sound wins over the machine's; with no rule active, or none set on
// it, the machine's mDoneSound is used, which may itself be null.
int* FillingStation::GetDoneSoundId() const {
    if (mCurFillInfo != nullptr && mCurFillInfo->mDoneSound != nullptr)
        return mCurFillInfo->mDoneSound;
    return mDoneSound;
}

// Accepts the item when its squared distance from the machine's point (mX, mY) is below
// kDropRadiusSq, i.e. closer than 50 pixels; distSq is written only on success.
bool FillingStation::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr)
        return false;
    const float d = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    if (d >= kDropRadiusSq)
        return false;
    distSq = d;
    return true;
}

// Moving parts are tested before the static images, so a pixel under both a foreground and a
// static image reports Moving.
Station::BodyLayer FillingStation::BodyLayerAt(int x, int y) {
    // The platform, the idle stream and the foregrounds are drawn each frame; the rest is still.
    for (const SmartPtr<ImageInfo>& info : mForegroundImages)
        if (info != nullptr && info->Covers(x, y))
            return BodyLayer::Moving;
    if (mStreamImage != nullptr && mStreamImage->mShowIdle && mStreamImage->Covers(x, y))
        return BodyLayer::Moving;
    if (mPlatformImage != nullptr && mPlatformImage->Covers(x, y))
        return BodyLayer::Moving;
    if (HeldItemShows(x, y))
        return BodyLayer::Moving;
    for (const SmartPtr<ImageInfo>& info : mStaticImages)
        if (info != nullptr && info->Covers(x, y))
            return BodyLayer::Still;
    return BodyLayer::None;
}

bool FillingStation::HeldItemShows(int x, int y) { return mHeldItem && mHeldItem->CheckPixelCollision(x, y); }

// Returns false to refuse the item; on acceptance ruleOut holds the rule to fill by, or stays null
// when the item only rests on the machine unchanged. On a real drop with mAddAtDrop the caller's
// item may be replaced by its combination with the rule's ingredient.
bool FillingStation::LookUpRule(SmartPtr<Item>& item, bool test, FillInfo** ruleOut) {
    *ruleOut = nullptr;
    FillInfo* rule = nullptr;
    bool rests = false;
    const auto found = mFillInfoMap.find(item->mType);
    if (found != mFillInfoMap.end()) {
        rule = &found->second;
        if (rule->mComplexBase) {
            // Such a dish is filled by what its base ingredient's rule says.
            if (!item->IsComplex())
                return false;
            // If the base ingredient has no entry, rule becomes null and the fallback lookup below
            // decides.
            const auto base = mFillInfoMap.find(item->GetBaseIngredient());
            rule = base != mFillInfoMap.end() ? &base->second : nullptr;
        }
    }
    // No rule from the type map: GetFillInfo may supply one or mark the item rest-only; failing
    // both, only a type listed in mRestTypes is accepted, as a resting item.
    if (rule == nullptr) {
        bool restOnly = false;
        rule = GetFillInfo(item.get(), restOnly);
        if (restOnly)
            rests = true;
        else if (rule == nullptr) {
            if (mRestTypes.count(item->mType) == 0)
                return false;
            rests = true;
        }
    }
    // A rest-only rule with base types takes only complex dishes whose base ingredient is listed;
    // with an empty list any item under the rule rests.
    if (!rests && rule->mRestOnly) {
        if (!rule->mBaseTypes.empty()) {
            if (!item->IsComplex())
                return false;
            const ItemType base = item->GetBaseIngredient();
            if (std::find(rule->mBaseTypes.begin(), rule->mBaseTypes.end(), base) == rule->mBaseTypes.end())
                return false;
        }
        rests = true;
    }
    // A rule that adds an ingredient: a dish already holding it just rests, otherwise the
    // ingredient must combine with the item, tested against a single Item built once per rule and
    // kept in it.
    if (!rests && rule->mIngredientType != ItemType_None) {
        ComplexItem* dish = AsDish(item.get());
        if (dish != nullptr && dish->mItemCounter.GetCount(rule->mIngredientType) > 0) {
            rests = true;
        } else {
            if (!rule->mIngredientItem)
                rule->mIngredientItem = SmartPtr<Item>(new Item(rule->mIngredientType));
            if (!CombineItems(rule->mIngredientItem.get(), item.get(), true, nullptr))
                return false;
        }
    }
    // A right click sends an item only where it is made into something.
    if (rests && Station::mIsRightClickDrop)
        return false;
    // The ingredient is combined in at once; the dish's new-ingredient fade then runs during the
    // fill and ends in FinalizeFill. If combining fails the item goes in unchanged.
    if (!rests && !test && mAddAtDrop && rule->mIngredientType != ItemType_None) {
        SmartPtr<Item> ingredient(new Item(rule->mIngredientType));
        SmartPtr<Item> combined;
        if (CombineItems(ingredient.get(), item.get(), false, &combined) && combined) {
            item = combined;
            if (ComplexItem* dish = AsDish(item.get()))
                dish->StartNewItemFade(ingredient.get());
        }
    }
    // A resting item leaves ruleOut null, which DropItem turns into a fill that is complete at
    // once.
    if (!rests)
        *ruleOut = rule;
    return true;
}

// With an item already held, a drop first tries to combine with it, which needs a finished fill;
// in test mode handBack only shows what would come back. Failing that, the drop becomes a swap:
// the new item must pass LookUpRule, the held one goes to handBack and the new one takes its
// place.
bool FillingStation::DropItem(Item* dropped, bool test, SmartPtr<Item>* handBack) {
    if (dropped == nullptr)
        return false;
    SmartPtr<Item> item(dropped);
    if (mHeldItem) {
        if (Station::mIsRightClickDrop || !IsFillComplete())
            return false;
        SmartPtr<Item> combined;
        if (CombineItems(item.get(), mHeldItem.get(), test, &combined)) {
            if (test) {
                if (handBack != nullptr)
                    *handBack = mHeldItem;
                return true;
            }
            if (combined)
                mHeldItem = combined;
            if (handBack != nullptr) {
                // The player takes the combination with them.
                *handBack = mHeldItem;
                RemoveItem();
            }
            return true;
        }
        // Without a hand to take the finished item there is nothing to exchange.
        if (handBack == nullptr)
            return false;
    }

    FillInfo* rule = nullptr;
    if (!LookUpRule(item, test, &rule))
        return false;
    if (handBack != nullptr)
        *handBack = mHeldItem;
    if (test)
        return true;

    if (rule == nullptr)
        mFillCount = mFillTime; // resting: complete at once, and silent
    else
        StartFill(item.get(), rule);
    CompleteDropItem(item.get());
    return true;
}

// Clears the fill count; Update then advances mFillCount each tick until it reaches mFillTime.
void FillingStation::StartFill(Item* item, FillInfo* rule) {
    mCurFillInfo = rule;
    // A layout may give a per-type time below 0; like 0 it means the machine's own time,
    // since a fill that is complete at once would never be finalized.
    mFillTime = rule->mFillTime > 0 ? rule->mFillTime : mDefFillTime;
    // Speedy mode and an active tutorial override any per-type or default time.
    if (mSpeedy)
        mFillTime = kSpeedyFillTime;
    else if (IsTutorialActive())
        mFillTime = kTutorialFillTime;
    mFillCount = 0;
    // The type is switched only long enough to build bubbles for the result, then restored with
    // its display type, so the item stays what it was until FinalizeFill sets the result.
    if (rule->mResultType != ItemType_None) {
        // The bubbles already show what the item is becoming.
        const ItemType type = item->mType;
        const ItemType displayType = item->mDisplayType;
        item->SetType(rule->mResultType);
        item->CreateBubbles();
        item->SetType(type);
        item->SetDisplayType(displayType);
    }
    PlaySoundPtr(mDropSound);
    int* doneSound = GetDoneSoundId();
    // In speedy mode the done sound plays at once in place of the fill sound; otherwise the fill
    // sound starts here only when mFillSoundStart is 0 or less, else Update starts it when the
    // count reaches mFillSoundStart.
    if (mSpeedy && doneSound != nullptr) {
        ReleaseSound();
        PlaySound(*doneSound);
    } else if (mFillSound != nullptr) {
        ReleaseSound();
        if (mFillSoundStart <= 0)
            PlayFillSound();
    }
    if (TutorialMgr2* tutorial = GetTutorialMgr2())
        tutorial->NotifyBeginFill();
}

// Clears falling pieces and blinking left from the previous item, takes the item and snaps it to
// the machine's point.
void FillingStation::CompleteDropItem(Item* item) {
    mFallInfo.clear();
    mBlinkCount = 0;
    mHeldItem = item;
    item->SetPos(static_cast<float>(mX), static_cast<float>(mY));
}

// Timers and the sound run every tick; the fill only steps while an item is held and unfinished.
void FillingStation::Update() {
    if (mBlinkCount > 0)
        mBlinkCount--;
    if (mBubbles)
        mBubbles->Update();
    if (mSpeedy) {
        if (mSpeedyBlink != 0)
            mSpeedyBlink--;
        if (mSpeedySpawnDelay != 0)
            mSpeedySpawnDelay--;
    }
    UpdateFillSound();
    if (!mHeldItem)
        return;
    mHeldItem->Update();
    if (IsFillComplete())
        return;
    mFillCount++;
    // An equality test, so the sound starts once on that exact tick; the count is at least 1 here,
    // so a start of 0 or less never matches and is left to StartFill.
    if (mFillCount == mFillSoundStart)
        PlayFillSound();
    UpdateNewItemFade();
    // The done sound leads the end by mDoneSoundLead ticks: with mFillTime 100 and a lead of 20 it
    // plays at count 80.
    if (mFillCount == mFillTime - mDoneSoundLead)
        PlaySoundPtr(GetDoneSoundId());
    UpdateSideInfo();
    UpdateCerealFlakes();
    if (mFillCount >= mFillTime)
        FinalizeFill();
}

// Counts down the lifetime PlayFillSound gave the sound. A sound paused by StopSound is replayed
// once it is no longer playing. Over the last kSoundFadeTicks ticks the volume falls linearly: 15
// ticks left gives 15/30 = 0.5; at 0 the instance is released.
void FillingStation::UpdateFillSound() {
    if (mSoundTicks <= 0)
        return;
    if (mSoundInstance == nullptr) {
        mSoundTicks = 0;
        return;
    }
    if (mSoundPaused && !mSoundInstance->IsPlaying()) {
        mSoundInstance->Play(mFillSoundLoop, false);
        mSoundPaused = false;
    }
    mSoundTicks--;
    if (mSoundTicks == 0)
        ReleaseSound();
    else if (mSoundTicks < kSoundFadeTicks)
        mSoundInstance->SetVolume(static_cast<double>(mSoundTicks) / kSoundFadeTicks);
}

// Fades the ingredient combined at drop into view from 0 to 255; mFadeStart 0 means no fade. A
// negative start counts back from the end: with mFillTime 100 and mFadeStart -40 the fade begins
// at 60, and at count 80 is (80-60)*255/40 = 127. A start at or past the end fades over the whole
// fill.
void FillingStation::UpdateNewItemFade() {
    ComplexItem* dish = AsDish(mHeldItem.get());
    if (!mAddAtDrop || mFadeStart == 0 || dish == nullptr || mFillTime <= 0)
        return;
    int start = mFadeStart;
    if (start < 0)
        start = std::max(0, std::min(mFillTime + mFadeStart, mFillTime));
    if (start >= mFillTime)
        dish->SetNewItemFade(mFillCount * 255 / mFillTime);
    else if (mFillCount > start)
        dish->SetNewItemFade((mFillCount - start) * 255 / (mFillTime - start));
}

// With no result type the rule's ingredient is added, or, when it was added at drop, only its fade
// ends; milk on cereal goes into the cereal dish; any other result changes the item's type and
// rebuilds its bubbles.
void FillingStation::FinalizeFill() {
    FillInfo* rule = mCurFillInfo;
    if (rule != nullptr && mHeldItem) {
        if (rule->mResultType == ItemType_None) {
            if (rule->mIngredientType != ItemType_None) {
                if (mAddAtDrop) {
                    if (ComplexItem* dish = AsDish(mHeldItem.get()))
                        dish->EndNewItemFade();
                } else {
                    SmartPtr<Item> ingredient(new Item(rule->mIngredientType));
                    SmartPtr<Item> combined;
                    if (CombineItems(ingredient.get(), mHeldItem.get(), false, &combined) && combined)
                        mHeldItem = combined;
                }
            }
        } else if (mHeldItem->mType == Cereal && mMachineType == MachineMilk) {
            // Milk goes into the cereal dish, which stays a cereal dish.
            if (auto* cereal = dynamic_cast<CerealItem*>(mHeldItem.get()))
                cereal->AddMilk(false);
        } else {
            mHeldItem->SetType(rule->mResultType);
            mHeldItem->CreateBubbles();
        }
    }
    if (TutorialMgr2* tutorial = GetTutorialMgr2())
        tutorial->NotifyEndFill();
    mFallInfo.clear();
    for (SideInfo& piece : mSideInfo)
        piece.mJitterX = piece.mJitterY = 0;
}

// Replaces any current sound. Its lifetime is the fill time clamped to 50..100000 ticks, so a
// 20-tick fill still sounds for 50 ticks and fades over the last 30.
void FillingStation::PlayFillSound() {
    ReleaseSound();
    if (mFillSound == nullptr || gToloAppBase == nullptr || gToloAppBase->mSoundManager == nullptr)
        return;
    mSoundInstance = gToloAppBase->mSoundManager->GetSoundInstance(static_cast<unsigned int>(*mFillSound));
    if (mSoundInstance == nullptr)
        return;
    mSoundTicks = std::max(kMinSoundTicks, std::min(mFillTime, kMaxSoundTicks));
    mSoundInstance->Play(mFillSoundLoop, false);
}

// Clearing the tick count and pause flag keeps UpdateFillSound idle until the next PlayFillSound.
void FillingStation::ReleaseSound() {
    if (mSoundInstance != nullptr)
        mSoundInstance->Release();
    mSoundInstance = nullptr;
    mSoundTicks = 0;
    mSoundPaused = false;
}

// Stops without releasing and marks the sound paused, so UpdateFillSound replays it while ticks
// remain.
void FillingStation::StopSound() {
    if (mSoundInstance == nullptr)
        return;
    mSoundInstance->Stop(false);
    mSoundPaused = true;
}

// Only a finished item is given up, and only when the point lies on it; test mode returns it
// without removing it.
SmartPtr<Item> FillingStation::GrabItem(int x, int y, bool test) {
    if (!mHeldItem || !IsFillComplete() || !mHeldItem->Contains(x, y))
        return SmartPtr<Item>();
    SmartPtr<Item> item = mHeldItem;
    if (!test)
        RemoveItem();
    return item;
}

SmartPtr<Item> FillingStation::GrabItem(Item* item) {
    if (item == nullptr || item != mHeldItem.get() || !IsFillComplete())
        return SmartPtr<Item>();
    SmartPtr<Item> taken = mHeldItem;
    RemoveItem();
    return taken;
}

// force lets the caller take an item whose fill is still running.
bool FillingStation::RemoveItem(Item* item, bool force) {
    if (item == nullptr || item != mHeldItem.get())
        return false;
    if (!force && !IsFillComplete())
        return false;
    RemoveItem();
    return true;
}

// mCurFillInfo stays set, so GetDoneSoundId keeps the last rule's sound until Clear or the next
// StartFill.
void FillingStation::RemoveItem() {
    mHeldItem = SmartPtr<Item>();
    mFillCount = 0;
}

void FillingStation::Clear() {
    RemoveItem();
    mCurFillInfo = nullptr;
}

void FillingStation::GetItems(std::vector<Item*>& items) {
    if (mHeldItem && IsFillComplete())
        items.push_back(mHeldItem.get());
}

// An item still filling is passed along with its rule's result type; a finished item goes with
// ItemType_None.
void FillingStation::GetAvailableItems(AvailableItems& items) {
    if (!mHeldItem)
        return;
    ItemType type = ItemType_None;
    if (!IsFillComplete() && mCurFillInfo != nullptr)
        type = mCurFillInfo->mResultType;
    items.AddItem(mHeldItem.get(), type, nullptr);
}

// Turning speedy on mid-fill finishes the held item at once and silences its fill sound; turning
// it off leaves a running fill alone.
void FillingStation::SetSpeedy(bool speedy) {
    if (speedy == mSpeedy)
        return;
    mSpeedy = speedy;
    mSpeedyBlink = 0;
    if (speedy && mHeldItem && !IsFillComplete()) {
        mFillCount = mFillTime;
        FinalizeFill();
        ReleaseSound();
    }
}

// Always succeeds, giving the machine's point as the spawn position; Update counts the delay down.
bool FillingStation::DoSpeedySpawn(ToloVector2& pos, int frames) {
    pos = ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
    mSpeedySpawnDelay = frames;
    return true;
}

void FillingStation::DoSpeedyBlink(int ticks) { mSpeedyBlink = ticks; }

} // namespace Tolo
