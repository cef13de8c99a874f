/*
 * Builds the animations of one customer kind from short cel-list strings and picks among them each
 * frame from the customer's timers. CalcAnim parses each description through
 * GetAnimInfoFromString, sets the slot's frame delay and loop type from kAnimSlots, and stores the
 * result through the slot's member pointer. DeleteAnimInfo walks the same table to free them, so
 * the object owns every animation it holds. Draw asks PickAnim for an animation and a time, turns
 * them into a cel, and draws that cel of the kind's picture at the kind's offset.
 */
#include "game/items/CustomerAnim.h"

#include "game/items/DrawingHelpers.h"
#include "game/kitchen/Customer.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <cstdio>

namespace Tolo {

namespace {
constexpr int kCustomerHilite = 64;
constexpr int kThirdPatienceLevel = 2;

// There is one row for each animation member, giving where it is stored, its frame delay and
// whether it loops. CalcAnim, DeleteAnimInfo and NullAnimInfo all walk this table, so a new
// animation member also needs a row here.
struct AnimSlot {
    AnimInfo* CustomerAnim::*mMember;
    int mFrameDelay;
    AnimType mType;
};

const AnimSlot kAnimSlots[] = {
    {&CustomerAnim::mAngryAnim, 8, ANIM_LOOP},
    {&CustomerAnim::mHappyAnim, 8, ANIM_ONCE},
    {&CustomerAnim::mIdleAnim, 8, ANIM_LOOP},
    {&CustomerAnim::mIntroAnim, 8, ANIM_ONCE},
    {&CustomerAnim::mAngryTransitionAnim, 8, ANIM_LOOP},
    {&CustomerAnim::mSecondaryAnim, 4, ANIM_ONCE},
};
} // namespace

// Splits the text on commas and reads each entry as cel[:time]. An entry without a time, or one
// sscanf cannot read, keeps 0 for what is missing. With celBase -1 and celOffset 0, "4:20" gives
// cel 3 with time 20, and "1" gives cel 0, which takes no offset.
void AppendCelList(AnimInfo& anim, const std::string& text, int celBase, int celOffset) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int cel = 0;
        int time = 0;
        std::sscanf(entry.c_str(), "%d:%d", &cel, &time);
        cel += celBase;
        if (cel != 0)
            cel += celOffset;
        anim.mFrameMap.push_back(cel);
        anim.mPerFrameDelay.push_back(time);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

AnimInfo* GetAnimInfoFromString(const std::string& text, int celBase, int celOffset, Image*) {
    AnimInfo* anim = new AnimInfo();
    AppendCelList(*anim, text, celBase, celOffset);
    return anim;
}

CustomerAnim::CustomerAnim(int imageId) { Init(imageId); }

CustomerAnim::~CustomerAnim() { DeleteAnimInfo(); }

void CustomerAnim::Init(int imageId) {
    mKind = imageId - kFirstImageId;
    // Deleted, not only forgotten: Init also rebuilds an object for another kind.
    DeleteAnimInfo();
    CalcAnim();
}

Image* CustomerAnim::GetImage() const {
    const int id = kFirstImageId + mKind;
    // An id outside the resource range gives no picture. Draw and DrawNormalFrame then draw
    // nothing, and CalcAnim computes with one row.
    if (id < 0 || id >= RESOURCE_ID_MAX)
        return nullptr;
    return GetImageById(id);
}

void CustomerAnim::CalcAnim() {
    DeleteAnimInfo();
    Image* picture = GetImage();
    const int rows = picture != nullptr ? picture->mCelRows : 1;
    // Keep these in the same order as kAnimSlots, since entry i fills slot i. A null description
    // leaves its member null.
    const char* const descs[] = {GetAngryAnimDesc(), GetHappyAnimDesc(),           GetIdleAnimDesc(),
                                 GetIntroAnimDesc(), GetAngryTransitionAnimDesc(), GetSecondaryAnimDesc()};
    for (size_t i = 0; i < sizeof(kAnimSlots) / sizeof(kAnimSlots[0]); ++i) {
        if (descs[i] == nullptr)
            continue;
        // celBase -1 turns the one-based cels of the descriptions into zero-based ones.
        AnimInfo* anim = GetAnimInfoFromString(descs[i], -1, 0, picture);
        anim->mFrameDelay = kAnimSlots[i].mFrameDelay;
        anim->mAnimType = kAnimSlots[i].mType;
        anim->Compute(rows, 0, 0);
        this->*kAnimSlots[i].mMember = anim;
    }
    CalcOffset(&mOffsetX, &mOffsetY);
}

void CustomerAnim::DeleteAnimInfo() {
    for (const AnimSlot& slot : kAnimSlots) {
        delete (this->*slot.mMember);
        this->*slot.mMember = nullptr;
    }
}

// Drops the pointers without deleting them, so the destructor frees nothing they held.
void CustomerAnim::NullAnimInfo() {
    for (const AnimSlot& slot : kAnimSlots)
        this->*slot.mMember = nullptr;
}

// The checks run in a fixed order and the first match wins: arrival, then order change, then
// happy, then angry, then idle.
const AnimInfo* CustomerAnim::PickAnim(const Customer& customer, int* time) const {
    *time = 0;
    if (mIntroAnim != nullptr && customer.mAge < mIntroAnim->mTotalAnimTime) {
        *time = customer.mAge;
        return mIntroAnim;
    }
    const int countdown = customer.mSecondOrderTimer;
    const int length = customer.mSecondOrderDelay;
    if (countdown >= 1 && countdown <= length) {
        *time = length - countdown;
        return mAngryTransitionAnim;
    }
    if (customer.mHappyTimer >= 1) {
        // While a happy delay is still running, the idle animation plays at the customer's age.
        if (customer.mHappyDelay >= 1) {
            *time = customer.mAge;
            return mIdleAnim;
        }
        // A customer who has waited past the third patience level shows the plain first cel
        // instead of the happy animation.
        if (customer.mWait >= customer.mPatience[kThirdPatienceLevel])
            return nullptr;
        *time = customer.mHappyTimer;
        return mHappyAnim;
    }
    const int anger = customer.mAngryTimer;
    if (anger >= 1) {
        if (customer.mOrderComplete)
            return nullptr;
        // Anger 260 is phase 10, under 100, so the secondary animation plays with time 260, not
        // the phase. Anger 400 is phase 150, so the angry animation plays at time 50.
        const int phase = anger % kAngerCycle;
        if (phase < kSecondaryTicks) {
            *time = anger;
            return mSecondaryAnim;
        }
        *time = phase - kSecondaryTicks;
        return mAngryAnim;
    }
    *time = customer.mAge;
    return mIdleAnim;
}

void CustomerAnim::Draw(Graphics* g, Customer* customer, int x, int y) {
    Image* picture = GetImage();
    if (picture == nullptr || customer == nullptr)
        return;
    int time = 0;
    const AnimInfo* anim = PickAnim(*customer, &time);
    // With no animation, the picture's first cel is drawn.
    const int cel = anim != nullptr ? anim->GetCel(time) : 0;
    DrawImageHilite(g, picture, x + mOffsetX, y + mOffsetY, picture->GetCelRect(cel), kCustomerHilite,
                    customer->mHilite);
}

void CustomerAnim::DrawNormalFrame(Graphics* g, int x, int y) {
    Image* picture = GetImage();
    if (picture == nullptr || mIdleAnim == nullptr)
        return;
    // Draws the first idle cel at the kind's offset, without the hilite that Draw applies.
    g->DrawImageCel(picture, x + mOffsetX, y + mOffsetY, mIdleAnim->GetCel(0));
}

const char* CustomerAnim::GetAngryAnimDesc() const { return mKind == kDogKind ? "1:20,2,1,2,1:500" : "1"; }

const char* CustomerAnim::GetHappyAnimDesc() const {
    return mKind == kDogKind ? "1:40,11,12,13,14,15,14,13,12,11,12,13,14,15" : "1";
}

const char* CustomerAnim::GetIdleAnimDesc() const {
    return mKind == kDogKind ? "2,3,4:20,5,6,7:100,8,9,10,11,12,13,14,15,2:100" : "1";
}

const char* CustomerAnim::GetIntroAnimDesc() const { return mKind == kDogKind ? "2:50,1:25,2" : nullptr; }

const char* CustomerAnim::GetAngryTransitionAnimDesc() const { return "1"; }

const char* CustomerAnim::GetSecondaryAnimDesc() const { return "1"; }

int CustomerAnim::GetAngryLeaveAnimFrame() const { return 1; }

void CustomerAnim::CalcOffset(int* x, int* y) const {
    // Only the dog is shifted, by -5 and 62. Draw and DrawNormalFrame add these to the position
    // they are given.
    const bool dog = mKind == kDogKind;
    *x = dog ? -5 : 0;
    *y = dog ? 62 : 0;
}

} // namespace Tolo
