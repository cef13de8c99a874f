/*
 * Sets up a filling machine: its defaults, its fill rules, the fill times, the partner machines it
 * draws and the movement of its pictures. The four rule setters all go through RuleFor, so a
 * source type has one rule that later calls refine, and the type's first appearance fixes its
 * place in mRuleOrder. Times are layered: SetFillTime sets the machine default, while
 * SetSubFillTime and CopyTimesFrom set per-rule times that only reach rules already added.
 * Partners hold plain pointers and change how Draw layers the machines.
 */
#include "game/kitchen/FillingStation.h"

#include "app/audio/SoundInstance.h"
#include "game/app/BubbleSystem.h"
#include "game/items/ItemTypeRelations.h"

namespace Tolo {

namespace {
// Ticks of a fill before SetFillTime is called; it seeds both the default and the current time.
constexpr int kDefaultFillTime = 200;
constexpr int kDefaultDoneSoundLead = 20;
constexpr int kDefaultFadeStart = 20;
// SetDrawForeground keeps no more than this many partners.
constexpr size_t kMaxForegroundPartners = 2;
} // namespace

FillingStation::FillingStation()
    : mFillCount(0), mDefFillTime(kDefaultFillTime), mFillTime(kDefaultFillTime), mCurFillInfo(nullptr),
      mSpeedy(false), mSpeedyBlink(0), mSpeedySpawnDelay(0), mSoundInstance(nullptr), mSoundTicks(0), mSoundPaused(false),
      mFillSound(nullptr), mDoneSound(nullptr), mDropSound(nullptr), mFillSoundStart(0), mFillSoundLoop(false),
      mDoneSoundLead(kDefaultDoneSoundLead), mHiliteForeground(false), mShadowIsShadow(true),
      mSplatImage(nullptr), mStreamClipped(false), mStreamStopsEarly(true), mAddAtDrop(false),
      mFadeStart(kDefaultFadeStart), mForegroundDrawnByOther(false) {}

FillingStation::~FillingStation() {
    // The running fill sound goes through ReleaseSound rather than a delete.
    ReleaseSound();
}

// With no subclass override no item has a rule, and restOnly is left as the caller set it.
FillingStation::FillInfo* FillingStation::GetFillInfo(Item*, bool&) {
    return nullptr;
}

// Returns the existing rule, or adds a default one and records its type in mRuleOrder only then,
// so a repeat call never lists a type twice. Since std::map entries keep their address across
// inserts, mCurFillInfo stays valid until the map is cleared.
FillingStation::FillInfo& FillingStation::RuleFor(ItemType source) {
    const auto found = mFillInfoMap.find(source);
    if (found != mFillInfoMap.end())
        return found->second;
    mRuleOrder.push_back(source);
    return mFillInfoMap[source];
}

FillingStation::FillInfo* FillingStation::AddType(ItemType source, ItemType result) {
    // Ingredient, base list and fill time set by earlier calls for this source stay as they were.
    // The result goes into mRestTypes so it may sit in the machine.
    FillInfo& info = RuleFor(source);
    info.mResultType = result;
    info.mRestOnly = false;
    mRestTypes.insert(result);
    return &info;
}

void FillingStation::AddTypeWithIngredient(ItemType base, ItemType ingredient) {
    // No result type: the fill adds the ingredient and the item keeps its own type.
    FillInfo& info = RuleFor(base);
    info.mIngredientType = ingredient;
    // Each call makes a new ingredient item, replacing any the rule had.
    info.mIngredientItem = SmartPtr<Item>(new Item(ingredient));
}

void FillingStation::AddDestType(ItemType type, ItemType base1, ItemType base2, ItemType base3) {
    FillInfo& info = RuleFor(type);
    info.mRestOnly = true;
    // The base list is replaced, not extended, and None entries are skipped: (T, A, None, B) gives
    // [A, B].
    info.mBaseTypes.clear();
    for (ItemType base : {base1, base2, base3})
        if (base != ItemType_None)
            info.mBaseTypes.push_back(base);
    mRestTypes.insert(type);
}

void FillingStation::AddComplexBaseCheck(ItemType type) {
    RuleFor(type).mComplexBase = true;
}

void FillingStation::ClearTypes() {
    // The machine is emptied before the rules go, and mCurFillInfo is nulled because it may point
    // into the cleared map.
    Clear();
    mFillInfoMap.clear();
    mRuleOrder.clear();
    mRestTypes.clear();
    mCurFillInfo = nullptr;
}

void FillingStation::SetFillTime(int ticks) {
    // Only the default changes; mFillTime, the running fill's length, is left as it is.
    mDefFillTime = ticks;
}

bool FillingStation::SetSubFillTime(int ticks, ItemType type) {
    // Every rule of the type counts, those that only let it rest or hand it to its base's
    // rule too: their time goes unused, but a layout naming the type names a type the
    // machine knows.
    bool matched = false;
    for (auto& entry : mFillInfoMap) {
        // A rule matches by its own source type or by that type's container type, so one call can
        // set several rules.
        if (entry.first == type || GetContainerType(entry.first) == type) {
            entry.second.mFillTime = ticks;
            matched = true;
        }
    }
    return matched;
}

void FillingStation::CopyTimesFrom(FillingStation* other) {
    if (other == nullptr || other == this)
        return;
    mDefFillTime = other->mDefFillTime;
    // Only rules both machines have get the other's time; rules this one lacks are not added.
    for (auto& entry : mFillInfoMap) {
        const auto found = other->mFillInfoMap.find(entry.first);
        if (found != other->mFillInfoMap.end())
            entry.second.mFillTime = found->second.mFillTime;
    }
}

void FillingStation::SetDrawBackground(FillingStation* other) {
    // Null and the machine itself are ignored.
    if (other != nullptr && other != this)
        mDrawBackgroundStations.push_back(other);
}

void FillingStation::SetDrawForeground(FillingStation* other) {
    if (other == nullptr || other == this)
        return;
    // A third partner takes the second one's place.
    if (mDrawForegroundStations.size() >= kMaxForegroundPartners)
        mDrawForegroundStations.back() = other;
    else
        mDrawForegroundStations.push_back(other);
    // The partner's flag makes its own Draw skip DrawForeground, so its front is drawn once, by
    // this machine. Adding A, B and then C leaves [A, C].
    other->mForegroundDrawnByOther = true;
}

void FillingStation::DoTranslateFromOldPos() {
    // Only the step since the last translation: the pictures already stand at the last place.
    const int dx = mLastPosDeltaX;
    const int dy = mLastPosDeltaY;
    // Null picture slots are skipped.
    auto move = [dx, dy](const SmartPtr<ImageInfo>& info) {
        if (info) {
            info->mX += dx;
            info->mY += dy;
        }
    };
    for (const auto& info : mStaticImages)
        move(info);
    for (const auto& info : mForegroundImages)
        move(info);
    for (const auto* info : {&mShadowImage, &mStreamImage, &mKnobImage, &mPlatformImage, &mPlatformLightImage})
        move(*info);
    if (mBubbles)
        mBubbles->Translate(dx, dy);
    // The basket pieces carry board coordinates of their own, so they move by the same step.
    for (SideInfo& piece : mSideInfo) {
        piece.mX += static_cast<float>(dx);
        piece.mY += static_cast<float>(dy);
    }
}

} // namespace Tolo
