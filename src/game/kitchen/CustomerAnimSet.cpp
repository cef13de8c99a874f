// A customer kind's fixed look: where its portrait and head sit, its animation strings,
// and the animation set a customer builds from them.
#include "game/kitchen/Customer.h"

#include "game/items/CustomerAnim.h"
#include "graphics/AnimInfo.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// Holds each customer kind's fixed portrait offset, head offset and animation strings in a table,
// and builds a customer's animation set from them. Lookups go by kind, and kinds missing from the
// table fall back to one default look. CalcAnimInfo first frees any old animations. It then builds
// the angry loop, padding it with a rest cel for older kinds, and uses that loop's highest cel as
// the cel offset of the happy animation. Idle, secondary and angry-start animations are built over
// the same portrait's cel rows. DeleteAnims frees all six animation pointers and then nulls them,
// while CalcIdleAnim can rebuild the idle animation on its own.
struct CustomerLook {
    // Kind number that LookOf matches. The table is searched linearly, so the entries' order does
    // not matter.
    int mType;
    int mOffsetX, mOffsetY; // the portrait
    int mHeadX, mHeadY;
    // Each cel string is a comma-separated list of 1-based cels, each optionally followed by a
    // colon and a number, parsed by GetAnimInfoFromString.
    const char* mIdle;
    const char* mAngry;
    const char* mHappy;
    const char* mAngryStart;
    // GetAngryLeaveAnimFrame adds one to this value, which turns it into the strings' 1-based
    // numbering.
    int mGrumpyCel; // 0-based: the cel of a finished customer rated 2 or 1
};

// Cels in the strings count from 1. The portrait's x offset puts each kind's head (with its
// hat or cap) clear left of the order bubble's lower left corner, so that the bubble, and
// the patience bar right of it, never lie over a face.
const CustomerLook kLooks[] = {
    {0, -23, 28, 76, 0, "1:200,2,3,4:200,3,2,1:200,2,3,4:300,3,2", "1,2,5,6,5,6,5,6,5:75,2,1", "8,9,10,11,10,11,10,11",
     "1", 4},
    {1, 0, 0, 43, 0, "2:10,3:10,2:10,3:200,2:10,3:300", "1:50,2,3:100,2,1", "1,2,3,2,4,2,4", "1", 0},
    {2, -4, 0, 55, 0, "2,3,2,4,2,3,2:200", "1,2,3,2,4,2,3,2:500", "1,2,3,4,5,6,7,6,5,4,5,6,7,6,5,4,3", "1", 0},
    {3, -11, 1, 42, 0, "1:200,2,3:100,2,1:300,2,3:150,2", "1,4,5,6,7:200", "1,2,3,4,5,4,3,6,3,4,5,4,3", "1", 6},
    {4, -23, -10, 62, 5, "1:250,2,3,4:80,2,1:200,2,3,4:30,2,1", "1,2,3,4:50,2,5,6,1", "1,2,3,2,1,4,5,4,1,2,3,2,1", "1",
     0},
    {5, -11, -5, 38, 5, "5:200,4,3,2,1:150,2,3,4,5:300,4,3,2,1:200,2,3,4", "1,2,3,4,5:300", "1,2,3,4,3,4,3,4", "1", 3},
    {6, 1, 0, 48, 10, "1:200,5,6,7:200,6,5,1:300,5,6,7:150,6,5", "1,2,3,4:100,3,2,1", "1,2,3,4,5,4,5,4,5", "1", 3},
    {7, 2, 0, 45, 5, "3:225,2,1:150,2,3:250,2,1:130,2", "3,2,1:500", "1,2,1,3,1,2,1,3,1", "3", 2},
    {8, -31, -20, 82, 25, "3:200,4,5:40,4,3:250,4,5:70,4,2,1:150,2", "2,3:500", "4,5,6,5,4,5,6", "1", 0},
    {9, -8, 0, 35, 0, "1:200,4:100,1:100,5:100,1:100,4:200,5:100", "1,2,3,2,1,4,1,2,3,2,1", "1,5,6,7,6,7,6,7,8", "1",
     0},
    {10, -29, 30, 104, 5, "3:200,2,1:75,2,3:300,2,1:100,2", "1,2,3:100,2", "1,2,3,4,5,4,5,4,5,4,3,2,1", "1", 0},
    {11, -7, 0, 32, 5, "1:200,2,3:200,2,1:200,2,3,4:300,3,2", "1,2,3,4,5,4,3,2,1,2,3,4,5,4,3,2,1",
     "6,7,8,9,8,10,8,9,8,10,8,9,8,10", "1", 0},
    {12, -38, -5, 80, 10, "1:200,7:20,1:200,7:20,1:20,7:20", "1,2,3,4,5,6:500", "1,7,8,7,1,9,10,9", "1", 5},
    {13, -40, -10, 93, 5, "1:100,8,9:200,8,1:200", "1,2,3,2,1,4,5,4,1,2,3,2,1:500", "1,6,1,7,1,6,1,7,1", "1", 0},
    {14, -20, -10, 64, 5, "2,3:40,4,5:200,2,3:70,4,5:250", "2,3:150,4,5:500", "1,2,3,2,1,2,3,2,1", "5", 4},
    {15, -3, 0, 45, 0, "1:200,2,3,4:50,3,2,1:100", "12,11,10,11,12,11,10,11,12,11,10,11,12:500", "14:6,15:6,16:50,15",
     "9,10,11,12", 0},
    {16, -12, -10, 45, 5, "1:200,2,3,4:20,2,1:100", "11,13,11,12,11,13,11,12,11,13,11:500",
     "8:4,9:4,14:4,15:4,16:4,15:4,14:4,13", "9,10,11", 0},
    {17, 0, -5, 50, 0, "1:200,2,3:100,2,1:100", "8,9,10,11,12,11,10,11,12,11,10,11,12,11,10,9,8,1:500",
     "8:4,9:4,13:4,14:4,15:4,16", "1", 0},
    {18, -30, -20, 60, 20, "1:200,2,3,4:100,3,2", "12,11,10,11,12,11,10,11,12,11,10,11,12:500", "8:4,9:4,14:4,15:4,16",
     "9,10,11,12", 0},
    {19, -13, -10, 53, 0, "1:200,2,3,4,5,6,7", "12,11,10,11,12,11,10,11,12:500", "8:4,9:4,13,14,15,16,15,14,13",
     "9,10,11,12", 0},
    {20, 0, 5, 30, 5, "2:200,2,3,4:300,3", "10,11,10,12,10,11,10,12,10,11:500",
     "8:4,9:4,13:4,14:4,15:4,14:4,13:4,14:4,15:4", "8,9,10", 10},
    {21, -30, -20, 60, 20, "1:200,2,3,4:100,3,2", "12,11,10,11,12,11,10,11,12,11,10,11,12:500", "8:4,9:4,14:4,15:4,16",
     "9,10,11,12", 0},
};

// Where each kind's heads begin in its first cel, as the customers' generator draws them: the
// middle of the heads (all of a group's, hats and hair included), their top row, and the
// figure's leftmost column. Four seats stand each customer by his heads, under his own bubble;
// the fit check holds them to the pictures.
const CustomerHeadTop kHeadTops[] = {
    {0, 76, 8, 37},   {1, 52, 7, 15},   {2, 55, 8, 14},   {3, 52, 2, 13},   {4, 62, 11, 21},  {5, 52, 9, 15},
    {6, 50, 12, 11},  {7, 73, 6, 11},   {8, 82, 10, 40},  {9, 55, 9, 13},   {10, 79, 15, 15}, {11, 55, 8, 14},
    {12, 84, 11, 37}, {13, 93, 3, 25},  {14, 67, 19, 24}, {15, 52, 9, 13},  {16, 52, 8, 16},  {17, 52, 9, 6},
    {18, 59, 17, 15}, {19, 58, 9, 8},   {20, 50, 7, 13},  {21, 59, 17, 15},
};

// LookOf returns this for kinds absent from kLooks: every animation is the single cel "1", the
// portrait offset is zero and the head x is -100.
const CustomerLook kUnknownLook = {-1, 0, 0, -100, 0, "1", "1", "1", "1", 0};
// For kinds 0 to 15, CalcAnimInfo appends "1:100" to the angry string, so kind 1's loop
// "1:50,2,3:100,2,1" ends with cel 1 held for kAngryRestTicks.
constexpr int kLastOldStyleType = 15; // kinds up to here end their angry loop on a rest cel
constexpr int kAngryRestTicks = 100;
// Frame delay used by every animation except the angry-start one, which runs at
// kAngryStartFrameDelay.
constexpr int kFrameDelay = 8;
constexpr int kAngryStartFrameDelay = 4;
// Only a customer whose portrait has this id gets an extra CustomerAnim, built on kDogPortrait.
constexpr int kDogBagPortrait = 331;
constexpr int kDogPortrait = 333;
// Upper bound of the portrait ids that PortraitOf resolves to an image.
constexpr int kLastPortrait = 332;

// Never returns null. It falls back to kUnknownLook when no entry matches.
const CustomerLook& LookOf(int type) {
    for (const CustomerLook& look : kLooks)
        if (look.mType == type)
            return look;
    return kUnknownLook;
}

// Parses the string with no image and the given cel offset, sets the play mode and delay, then
// computes frames over the given row count. The caller owns the result, and DeleteAnims frees it.
AnimInfo* MakeAnim(const char* text, int celOffset, AnimType kind, int frameDelay, int rows) {
    AnimInfo* anim = GetAnimInfoFromString(text, -1, celOffset, nullptr);
    anim->mAnimType = kind;
    anim->mFrameDelay = frameDelay;
    anim->Compute(rows, 0, 0);
    return anim;
}

} // namespace

// Chooses the happy animation's cel offset. Kinds 0, 9, 11, 12, 13 and 15 to 21 get 0 and kind 8
// gets 5. Every other kind gets the largest entry of the angry loop's frame map, or 0 when the
// loop is null or its map is empty.
int GetMaxFrameInAnim(const AnimInfo* anim, int type) {
    switch (type) {
    case 0:
    case 9:
    case 11:
    case 12:
    case 13:
        return 0;
    case 8:
        return 5;
    default:
        break;
    }
    if (type >= 15 && type <= 21)
        return 0;
    if (anim == nullptr || anim->mFrameMap.empty())
        return 0;
    return *std::max_element(anim->mFrameMap.begin(), anim->mFrameMap.end());
}

// Portrait offset exactly as stored; GetCustomerImageOffset gives the same point 3 pixels lower.
TPoint<int> GetCustomerImageOffsetOld(int type) {
    const CustomerLook& look = LookOf(type);
    return TPoint<int>(look.mOffsetX, look.mOffsetY);
}

TPoint<int> GetCustomerHeadOffset(int type) {
    const CustomerLook& look = LookOf(type);
    return TPoint<int>(look.mHeadX, look.mHeadY);
}

// An unknown kind gets a default head top with middle 50 and a top row and left column of 0.
CustomerHeadTop GetCustomerHeadTop(int type) {
    for (const CustomerHeadTop& head : kHeadTops)
        if (head.mType == type)
            return head;
    return CustomerHeadTop{type, 50, 0, 0};
}

// Kind 0's stored offset (-23, 28) comes back as (-23, 31).
TPoint<int> Customer::GetCustomerImageOffset(int type) {
    const CustomerLook& look = LookOf(type);
    return TPoint<int>(look.mOffsetX, look.mOffsetY + 3);
}

const char* Customer::GetIdleAnimDesc(int type) { return LookOf(type).mIdle; }
const char* Customer::GetAngryAnimDesc(int type) { return LookOf(type).mAngry; }
const char* Customer::GetHappyAnimDesc(int type) { return LookOf(type).mHappy; }
const char* Customer::GetAngryTransitionAnimDesc(int type) { return LookOf(type).mAngryStart; }
// Kind 0 gives 5, and a kind whose stored cel is 0 gives 1.
int Customer::GetAngryLeaveAnimFrame(int type) { return LookOf(type).mGrumpyCel + 1; }

// Only kOldChapType has a real secondary loop. Every other kind gets the one-cel string "1".
const char* Customer::GetSecondaryAnimDesc(int type) {
    return type == kOldChapType ? "17:4,18:4,19:4,20:4,21:200,20:4,19:4,18:4,17:85" : "1";
}

// Only ids from kFirstPortraitId to kLastPortrait resolve to an image. Other ids give null, and
// callers then compute frames over one row.
static Image* PortraitOf(const Customer& customer) {
    const int id = customer.GetImageId();
    return id >= Customer::kFirstPortraitId && id <= kLastPortrait ? GetImageById(id) : nullptr;
}

// The angry loop must be built before the happy animation, because GetMaxFrameInAnim reads the
// angry loop's frame map to pick the happy cel offset.
void Customer::CalcAnimInfo() {
    DeleteAnims();
    Image* image = PortraitOf(*this);
    // A cel row count of 0 or less is raised to 1, so Compute always gets at least one row.
    const int rows = image != nullptr ? std::max(1, image->mCelRows) : 1;

    // Built by hand rather than through MakeAnim so that the rest cel can be appended before
    // Compute, and with the portrait image passed in.
    mAngryAnim = GetAnimInfoFromString(GetAngryAnimDesc(mType), -1, 0, image);
    if (mType <= kLastOldStyleType)
        AppendCelList(*mAngryAnim, "1:" + std::to_string(kAngryRestTicks), -1, 0);
    mAngryAnim->mAnimType = ANIM_LOOP;
    mAngryAnim->mFrameDelay = kFrameDelay;
    mAngryAnim->Compute(rows, 0, 0);

    const int k = GetMaxFrameInAnim(mAngryAnim, mType);
    mHappyAnim = MakeAnim(GetHappyAnimDesc(mType), k, ANIM_ONCE, kFrameDelay, rows);
    CalcIdleAnim();
    mSecondOrderAnim = MakeAnim(GetSecondaryAnimDesc(mType), 0, ANIM_LOOP, kFrameDelay, rows);
    mAngryStartAnim = MakeAnim(GetAngryTransitionAnimDesc(mType), 0, ANIM_ONCE, kAngryStartFrameDelay, rows);
    // DeleteAnims has already nulled mExtraAnim, so every other portrait leaves it null.
    if (GetImageId() == kDogBagPortrait)
        mExtraAnim = new CustomerAnim(kDogPortrait);
}

// Frees and rebuilds only the idle animation from the current kind and portrait, leaving the other
// five untouched.
void Customer::CalcIdleAnim() {
    delete mIdleAnim;
    Image* image = PortraitOf(*this);
    const int rows = image != nullptr ? std::max(1, image->mCelRows) : 1;
    mIdleAnim = MakeAnim(GetIdleAnimDesc(mType), 0, ANIM_LOOP, kFrameDelay, rows);
}

// Nulling after the deletes means a second call, or a following CalcAnimInfo, deletes nothing
// twice.
void Customer::DeleteAnims() {
    delete mHappyAnim;
    delete mAngryAnim;
    delete mIdleAnim;
    delete mSecondOrderAnim;
    delete mAngryStartAnim;
    delete mExtraAnim;
    NullAnims();
}

// Clears the six pointers without freeing what they point to.
void Customer::NullAnims() {
    mHappyAnim = nullptr;
    mAngryAnim = nullptr;
    mIdleAnim = nullptr;
    mSecondOrderAnim = nullptr;
    mAngryStartAnim = nullptr;
    mExtraAnim = nullptr;
}

} // namespace Tolo
