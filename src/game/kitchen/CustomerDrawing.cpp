// How a customer looks: the portrait with its poses, fade and tints, the steam, the order
// bubble or the rating, and the star bar of the remaining patience.
#include "game/kitchen/Customer.h"

#include "core/Ramps.h"
#include "core/ToloCommon.h"
#include "game/items/CustomerAnim.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cstdio>

namespace Tolo {

namespace {

// IsNinja compares a customer's image id with this portrait id. That customer is drawn without the
// walk offset and fades in and out while walking.
constexpr int kNinjaPortrait = 330;
constexpr int kCustomerHilite = 64;
// For example, a walk timer of 10 draws the customer 40 px lower.
constexpr int kWalkStep = 4; // pixels per walk tick
// Once a price is set, the order items stay in the bubble until mLeaveTimer passes this; after
// that the rating is drawn instead. The same test hides the dog's thought bubble.
constexpr int kRatingDelay = 20;
// mAngryTimer runs in cycles of this length. The first kAngerStartTicks of each cycle use the
// start animation and the rest use the looping angry animation. When the customer is not annoyed,
// each full cycle of wait past the threshold also takes 50 off the tint.
constexpr int kAngerCycle = 250;
constexpr int kAngerStartTicks = 100;
// The lowest green and blue value of the tint. Red stays at 255, so an angry face turns red but
// never darker than this.
constexpr int kMinTint = 80;
// String id of the tip line; the tip's money string is substituted into it.
constexpr int kStrTip = 8;
// For example, tip level 3 uses string id 36 for its text and for its dx and dy.
constexpr int kStrFirstRating = 33; // + the tip level

// One look per tip level. Without localization only the image and its offset are used; with it,
// the text and outline colours and the star image are used.
struct RatingLook {
    Image** mImage;
    int mDx, mDy;
    int mText, mOutline; // 0xRRGGBB
    Image** mStar;
};

// By tip level 1 to 5.
const RatingLook kRatings[] = {
    {&IMAGE_SERVICE_1, -30, -28, 0x7D0202, 0xEEC5C4, &IMAGE_RED_STAR},
    {&IMAGE_SERVICE_2, -32, -38, 0x7D0202, 0xEEC5C4, &IMAGE_RED_STAR},
    {&IMAGE_SERVICE_3, -32, -37, 0x885716, 0xFCFFD2, &IMAGE_YELLOW_STAR},
    {&IMAGE_SERVICE_4, -37, -38, 0x00811E, 0x00F723, &IMAGE_GREEN_STAR},
    {&IMAGE_SERVICE_5, -45, -38, 0x025215, 0x00F723, &IMAGE_GREEN_STAR},
};

bool IsNinja(const Customer& c) { return c.GetImageId() == kNinjaPortrait; }

constexpr size_t kFourSeats = 4;

// At fewer seats a customer stands some 90 to 130 px left of his seat, beside his bubble. Four
// seats lie 200 px apart, too close for that: there each stands under his own bubble, the
// middle of his heads this far left of his seat and their top this far below it, just under
// the bubble's foot and clear of its tail, with the patience widget moved a little right and
// up, clear right of the widest heads and left of the next customer's; the dog's thought
// bubble stands under the widget, its foot on the window's bottom. A figure wider than the
// first seat leaves at the window's left edge stands right of it instead.
constexpr int kFourSeatsHeadMiddle = -66;
constexpr int kFourSeatsHeadTop = 52;
// DrawStarBar adds this to the widget's place and everything on it, at four seats only.
const TPoint<int> kFourSeatsBarShift(24, -15);
// GetThoughtShift returns this at four seats; DrawOrder adds it to the dog's thought bubble.
const TPoint<int> kFourSeatsThoughtShift(96, 1);
// The dog rides a little higher in the bag there, its muzzle inside the window.
constexpr int kFourSeatsDogLift = 4;

// Without a board this is false, so the fewer-seats layout is used.
bool AtFourSeats(const Customer& c) {
    return c.mBoard != nullptr && c.mBoard->mCustomerSlots.size() == kFourSeats;
}

// The portrait's top left corner relative to the customer's place.
TPoint<int> PortraitOrigin(const Customer& c) {
    if (AtFourSeats(c)) {
        const CustomerHeadTop head = GetCustomerHeadTop(c.mType);
        // The larger value wins. Either the head's middle goes 66 px left of the seat, or the
        // portrait moves right just enough that the point head.mLeft inside it lands at screen x
        // 0. For example, mX 100, mMiddle 80 and mLeft 20 give max(-146, -120) = -120, and 100 -
        // 120 + 20 = 0.
        const int left = std::max(kFourSeatsHeadMiddle - head.mMiddle, -head.mLeft - c.mX);
        // This puts the portrait's y plus head.mTop exactly kFourSeatsHeadTop below the customer's
        // y.
        return TPoint<int>(left, kFourSeatsHeadTop - head.mTop);
    }
    // With fewer seats, the per-kind table offset is used, moved 160 px left and 11 px down.
    const TPoint<int> offset = GetCustomerImageOffsetOld(c.mType);
    return TPoint<int>(offset.mX - 160, offset.mY + 11);
}

// Walking customers are drawn lower by kWalkStep per remaining walk tick; the ninja is not.
int DrawY(const Customer& c) { return IsNinja(c) || c.mWalkTimer == 0 ? c.mY : c.mY + kWalkStep * c.mWalkTimer; }

// Anger shows from the threshold, or from three quarters of it while an annoyed customer
// hurries.
int AngerStart(const Customer& c) {
    // Same as Update's hurried test. Annoyed for at least 100 ticks, not in the arrival walk (the
    // IsArriving condition written out), and order not complete.
    const bool hurried =
        c.mAnnoyedTime > 99 && !(c.mWalkTimer > 0 && c.mLeaveTimer == 0 && c.mAge <= 99) && !c.mOrderComplete;
    // For example, a threshold of 1000 becomes 750 while hurried.
    return hurried ? c.mAngryThreshold * 3 / 4 : c.mAngryThreshold;
}

// Without an animation, the first cel is used.
int CelOf(const AnimInfo* anim, int time) { return anim != nullptr ? anim->GetCel(time) : 0; }

// Sets up the fade (and a red tint) for what follows; false when nothing changes.
void BeginFade(Graphics* g, int alpha, int tint) {
    // A fully opaque, untinted draw leaves colorizing off.
    if (alpha >= 255 && tint >= 255)
        return;
    g->SetColorizeImages(true);
    // Red stays full and green and blue drop to the tint, so the image reddens. The alpha carries
    // the fade.
    g->SetColor(Color(255, tint, tint, alpha));
}

// Always paired after BeginFade, even when it returned early. Colorizing off and white colour keep
// later draws from inheriting the fade.
void EndFade(Graphics* g) {
    g->SetColorizeImages(false);
    g->SetColor(Color(255, 255, 255));
}

void DrawIf(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

void DrawCelIf(Graphics* g, Image* image, int x, int y, int cel) {
    // An out-of-range cel is skipped rather than drawn.
    if (image != nullptr && cel >= 0 && cel < image->GetNumCels())
        g->DrawImageCel(image, x, y, cel);
}

} // namespace

// Only a walking ninja fades. The divisor is 50 ticks while leaving and 30 while arriving. For
// example, walk timer 15 on arrival gives 255 - 3825/30 = 255 - 127 = 128; at or past the divisor
// it is 255.
int Customer::GetAlpha() {
    if (!IsNinja(*this) || mWalkTimer < 1)
        return 255;
    const int d = mLeaveTimer > 0 ? 50 : 30;
    return mWalkTimer < d ? 255 - mWalkTimer * 255 / d : 255;
}

TPoint<int> Customer::GetThoughtShift() const {
    return AtFourSeats(*this) ? kFourSeatsThoughtShift : TPoint<int>(0, 0);
}

// Without full, this gives the head's x and the portrait's top. Full adds the head's y offset and,
// except for the ninja, the walk drop.
ToloVector2 Customer::GetHeadPos(bool full) {
    const TPoint<int> origin = PortraitOrigin(*this);
    const TPoint<int> head = GetCustomerHeadOffset(mType);
    const int x = mX + origin.mX + head.mX;
    int y = mY + origin.mY;
    if (full) {
        y += head.mY;
        if (!IsNinja(*this))
            y += kWalkStep * mWalkTimer;
    }
    return ToloVector2(static_cast<float>(x), static_cast<float>(y));
}

void Customer::Draw(Graphics* g) {
    const int id = GetImageId();
    // Only the 22 ids from kFirstPortraitId up count as portraits; any other id draws nothing.
    Image* image = id >= kFirstPortraitId && id < kFirstPortraitId + 22 ? GetImageById(id) : nullptr;
    if (image == nullptr)
        return;
    const TPoint<int> origin = PortraitOrigin(*this);
    int originX = mX + origin.mX;
    int originY = DrawY(*this) + origin.mY;

    int tint = 255;
    // Annoyance drives the tint through LinearCombine toward kMinTint, but only while the order is
    // open.
    if (mAnnoyedTime >= 1 && !mOrderComplete)
        tint = LinearCombine(mAnnoyedTime, 255, kMinTint, 100);

    int cel = 0;
    // The second-order animation is timed by elapsed ticks, delay minus the timer counting down,
    // so it plays forward.
    if (mSecondOrderTimer > 0 && mSecondOrderTimer <= mSecondOrderDelay) {
        cel = CelOf(mSecondOrderAnim, mSecondOrderDelay - mSecondOrderTimer);
    } else if (mHappyTimer >= 1) {
        // During the happy delay the idle loop plays. After it, the happy animation plays, unless
        // the order is complete and the wait has reached the third threshold. Then the last frame
        // of the angry-leave animation is held.
        if (mHappyDelay >= 1)
            cel = CelOf(mIdleAnim, mAge);
        else if (mWait < mPatience[2] || !mOrderComplete)
            cel = CelOf(mHappyAnim, mHappyTimer);
        else
            cel = GetAngryLeaveAnimFrame(mType) - 1;
    } else if (mAngryTimer >= 1 && !mOrderComplete) {
        const int p = mAngryTimer % kAngerCycle;
        cel = p < kAngerStartTicks ? CelOf(mAngryStartAnim, mAngryTimer) : CelOf(mAngryAnim, p - kAngerStartTicks);
        // This applies only when annoyance isn't already tinting. For example, 600 ticks past the
        // threshold gives 600/250 = 2, so 255 - 100 = 155; it is clamped to 80..255.
        if (mAnnoyedTime < 1)
            tint = std::max(kMinTint, std::min(255, 255 - ((mWait - mAngryThreshold) / kAngerCycle) * 50));
        // The shake set in Update moves the whole portrait.
        originX += mShakeX;
        originY += mShakeY;
    } else if (mAngryTimer >= 1) {
        // An angry customer whose order is complete holds cel 0.
        cel = 0;
    } else {
        cel = CelOf(mIdleAnim, mAge);
    }

    const int alpha = GetAlpha();
    BeginFade(g, alpha, tint);
    // An invalid cel skips the portrait but still draws the extra animation.
    if (cel >= 0 && cel < image->GetNumCels())
        DrawImageHilite(g, image, originX, originY, image->GetCelRect(cel), kCustomerHilite, mHilite);
    if (mExtraAnim != nullptr)
        mExtraAnim->Draw(g, this, originX, originY - (AtFourSeats(*this) ? kFourSeatsDogLift : 0));
    EndFade(g);

    Image* steam = IMAGE_BOILINGPOTANIM_BOILSTEAM;
    // Same condition as IsArriving.
    const bool arriving = !(mWalkTimer < 1 || mLeaveTimer > 0 || mAge > 99);
    // Steam is drawn outside the fade. It appears for a customer annoyed for over 99 ticks, not
    // arriving, with the order open.
    if (steam != nullptr && mAnnoyedTime > 99 && !arriving && !mOrderComplete) {
        const ToloVector2 head = GetHeadPos(true);
        const int cels = steam->GetNumCels();
        const int left = static_cast<int>(head.x - static_cast<float>(steam->GetCelWidth() / 2));
        // The steam is centred on the head's x, with its bottom 15 px below the head point.
        const int top = static_cast<int>(head.y - static_cast<float>(steam->GetCelHeight()) + 15.0f);
        // The cel advances every 6 ticks and wraps at the cel count.
        g->DrawImageCel(steam, left, top, (mAge / 6) % cels);
    }
}

void Customer::DrawOrder(Graphics* g) {
    // Nothing is drawn while walking in, so the bubble appears only on arrival.
    if (IsArriving())
        return;
    const int x = mX;
    const int y = DrawY(*this);
    const int alpha = GetAlpha();
    BeginFade(g, alpha, 255);

    // The bubble turns bad from the same anger start as the portrait, including the hurried
    // three-quarters, except in Relax.
    Image* bubble = mWait >= AngerStart(*this) && !mIsRelax ? IMAGE_SPEECHBUBBLE_BAD : IMAGE_SPEECHBUBBLE_PERFECT;

    bool thoughtShown = false;
    // The dog's treat is the last line of the order.
    if (mType == kDogBagType && !mItems.empty()) {
        const ItemInfo& dog = mItems.back();
        const bool open = dog.mNumDelivered < dog.mNumNeeded;
        // While the treat is still wanted, the thought bubble is hidden for the first 50 ticks. It
        // then blinks in 15-tick spans until tick 110. For example, age 70 gives 20/15 = 1, odd,
        // so hidden; age 90 gives 2, so shown.
        const bool blinkingIn = open && (mAge < 51 || (mAge < 110 && ((mAge - 50) / 15) % 2 == 1));
        const bool doneAndStayed = mPrice > 0 && mLeaveTimer > kRatingDelay;
        thoughtShown = dog.mShown && !doneAndStayed && !blinkingIn;
        const TPoint<int> shift = GetThoughtShift();
        if (thoughtShown)
            DrawIf(g, IMAGE_THOUGHTBUBBLE, x - 126 + shift.mX, y + 75 + shift.mY);
    }
    // Drawn after the thought bubble so the speech bubble lies on top.
    DrawIf(g, bubble, x - 81, y - 45);

    // Items show until a price is set and the leave timer has passed kRatingDelay.
    if (mPrice < 1 || mLeaveTimer <= kRatingDelay) {
        // Item positions are relative to the customer, as are the flying items' positions that
        // Update sets.
        g->Translate(x, y);
        for (ItemInfo& line : mItems) {
            // The dog's line is drawn only inside its visible thought bubble.
            if (!line.mShown || line.mItem == nullptr || (line.mIsDogLine && !thoughtShown))
                continue;
            Item* proto = line.mItem.get();
            const int n = line.mNumNeeded;
            // Units still flying in count as delivered but are not yet landed.
            const int landed = line.mNumDelivered - static_cast<int>(line.mFlying.size());
            const bool hilite = proto->mHilite;
            for (int k = 0; k < n; k++) {
                // Copies stack diagonally toward the top left, with the last one at the item's own
                // place. For example, n = 3 puts copies at (-16,-8), (-8,-4) and (0,0).
                const int dx = 8 * (k + 1 - n);
                const int dy = 4 * (k + 1 - n);
                // Only the next unit to serve keeps the highlight, and units already landed draw
                // in black and white.
                proto->mHilite = k == landed ? hilite : false;
                Item::mBlackAndWhite = k < landed;
                g->Translate(dx, dy);
                proto->Draw(g);
                // The bubbles go only on the front copy, and only while it is not yet served.
                if (k == n - 1 && k >= landed)
                    proto->DrawBubbles(g);
                g->Translate(-dx, -dy);
            }
            // The flag is global and the prototype shared, so both are restored before the next
            // line or the next customer.
            Item::mBlackAndWhite = false;
            proto->mHilite = hilite;
            for (ItemFly& fly : line.mFlying)
                if (fly.mItem != nullptr)
                    fly.mItem->Draw(g);
            if (landed >= n && IMAGE_CHECKMARK != nullptr) {
                // Centred on the served item (a little right and down), so that it stays in
                // the bubble wherever the item stands in it.
                const int cx = static_cast<int>(proto->mX) + 5 - IMAGE_CHECKMARK->mWidth / 2;
                const int cy = static_cast<int>(proto->mY) + 5 - IMAGE_CHECKMARK->mHeight / 2;
                g->DrawImage(IMAGE_CHECKMARK, cx, cy);
            }
        }
        // Undoes the translation and fade and returns, so the rating isn't drawn over the order.
        g->Translate(-x, -y);
        EndFade(g);
        return;
    }

    const bool known = mTipLevel >= 1 && mTipLevel <= 5;
    // Without localization, the rating is a per-level image at its table offset; an unknown level
    // draws nothing here.
    if (!gLocalize) {
        if (known) {
            const RatingLook& look = kRatings[mTipLevel - 1];
            DrawIf(g, *look.mImage, x + look.mDx, y + look.mDy);
        }
    } else if (FONT_MEDIUM_OUTLINE2 != nullptr) {
        const int id = kStrFirstRating + mTipLevel;
        // The text's dx and dy come from the string table, with 0 when absent.
        const int dx = StrGetIntByName(id, "dx", 0);
        const int dy = StrGetIntByName(id, "dy", 0);
        // An unknown level gets white text with a black outline.
        const int text = known ? kRatings[mTipLevel - 1].mText : 0xFFFFFF;
        const int outline = known ? kRatings[mTipLevel - 1].mOutline : 0x000000;
        Font* font = FONT_MEDIUM_OUTLINE2;
        font->SetLayerColor("Outline", Color(outline, alpha));
        g->SetFont(font);
        g->SetColor(Color(text, alpha));
        g->WriteWordWrapped(TRect<int>(x - 80 + dx, y - 40 + dy, 160, 100), StrLookup(id), -1, 0);
        // The outline is set back to black so other users of this font are unaffected.
        font->SetLayerColor("Outline", Color(0x000000));
        Image* star = known ? *kRatings[mTipLevel - 1].mStar : nullptr;
        if (star != nullptr && mTipLevel > 0) {
            // Stars are centred with 1 px gaps. For example, level 3 with 20 px stars gives a row
            // width of 62 and stars at x-31, x-10 and x+11.
            const int rowWidth = mTipLevel * star->mWidth + (mTipLevel - 1);
            g->SetColor(Color(0xFFFFFF, alpha));
            for (int i = 0; i < mTipLevel; i++)
                g->DrawImage(star, x - rowWidth / 2 + i * (star->mWidth + 1), y);
        }
    }
    // The tip is drawn under the rating in either mode.
    if (mTip != 0 && FONT_SMALL != nullptr) {
        g->SetFont(FONT_SMALL);
        g->SetColor(Color(0x000000, alpha));
        DrawCenteredString(g, StrSub(kStrTip, GetMoneyString(mTip, true)), x, y + 30);
    }
    EndFade(g);
}

void Customer::DrawStarBar(Graphics* g) {
    if (IsArriving())
        return;
    // At four seats the whole widget moves by kFourSeatsBarShift.
    const TPoint<int> shift = AtFourSeats(*this) ? kFourSeatsBarShift : TPoint<int>(0, 0);
    const int x = mX + shift.mX;
    const int y = DrawY(*this) + shift.mY;
    BeginFade(g, GetAlpha(), 255);
    const bool annoyed = mAnnoyedTime > 99;
    DrawIf(g, annoyed ? IMAGE_PATIENCE_WIDGET_ANNOY : IMAGE_PATIENCE_WIDGET, x - 26, y + 55);

    // An annoyed customer shows half the stars, rounded up, so 5 becomes 3. The count is then
    // clamped to 1..6, and c is its cel index 0..5.
    int s = annoyed ? (mNumStars + 1) / 2 : mNumStars;
    s = std::max(1, std::min(6, s));
    const int c = s - 1;

    // Level 5 is the band [0, t1), 4 [t1, t2) ... 1 [t4, t5]; a longer wait still counts as 1.
    int level = kNumPatienceLevels;
    // The loop doesn't stop early, so the last threshold passed wins. For example, a wait between
    // t1 and t2 passes only i = 0 and gives level 4.
    for (int i = 0; i < kNumPatienceLevels - 1; i++)
        if (mWait >= mPatience[i])
            level = kNumPatienceLevels - 1 - i;
    // For example, level 4 gives the band [mPatience[0], mPatience[1]) and level 1 gives
    // [mPatience[3], mPatience[4]].
    int bandStart = level == kNumPatienceLevels ? 0 : mPatience[kNumPatienceLevels - 1 - level];
    int bandEnd = mPatience[kNumPatienceLevels - level];
    // In Challenge the bar drains once over the whole patience rather than per level.
    if (mIsChallenge) {
        bandStart = 0;
        bandEnd = mPatience[kNumPatienceLevels - 1];
    }
    // The length is at least 1 to avoid dividing by zero. The fill is the share of the band still
    // left, clamped to 0..1.
    const int length = std::max(1, bandEnd - bandStart);
    const float fill = std::max(0.0f, std::min(1.0f, static_cast<float>(bandEnd - mWait) / static_cast<float>(length)));

    DrawCelIf(g, IMAGE_PATIENCE_BAR_BASE, x - 24, y + 75, c);
    Image* bar = IMAGE_PATIENCE_BAR;
    if (bar != nullptr && c < bar->GetNumCels()) {
        // A cel's fillable width grows 12 px per size step. For example, c = 2 at half fill gives
        // 0.5 × 38 = 19 px, capped at the cel width.
        const int width = std::min(bar->GetCelWidth(), static_cast<int>(fill * static_cast<float>(12 * c + 14)));
        if (width > 0) {
            TRect<int> src = bar->GetCelRect(c);
            src.mWidth = width;
            g->DrawImage(bar, x - 23, y + 77, src);
        }
    }
    // Notches exist only from two stars up, so their cel is s - 2.
    if (c > 0)
        DrawCelIf(g, IMAGE_PATIENCE_BAR_NOTCHES, x - 12, y + 77, s - 2);

    const int freeze = mBoard != nullptr ? mBoard->mFreezeTicks : 0;
    // One star per patience level, 15 px apart. They are hidden once the wait passes the last
    // threshold, unless frozen or a robot is serving.
    if ((mWait < mPatience[kNumPatienceLevels - 1] || freeze > 0 || mRobotServing) && IMAGE_PATIENCE_STAR != nullptr)
        for (int i = 0; i < level; i++)
            g->DrawImage(IMAGE_PATIENCE_STAR, x - 25 + 15 * i, y + 57);

    Image* ice = IMAGE_PATIENCE_ICE;
    if (freeze > 0 && ice != nullptr) {
        if (mHappyFxTimer > 0) {
            // The happy effect shrinks the ice from 5× to 1× as its timer falls. For example, a
            // timer of 50 gives 5.0 and 25 gives 3.0.
            const float scale = 1.0f + 4.0f * static_cast<float>(mHappyFxTimer) / 50.0f;
            // Scaled about its centre, so it shrinks onto the bar.
            const float cx = static_cast<float>(x - 33 + ice->mWidth / 2);
            const float cy = static_cast<float>(y + 48 + ice->mHeight / 2);
            g->SetScale(scale, scale, cx, cy);
            g->DrawImage(ice, x - 33, y + 48);
            g->EndScale();
        } else if (!(freeze <= 200 && (freeze / 20) % 2 == 1)) {
            g->DrawImage(ice, x - 33, y + 47);
        }
    }
    EndFade(g);
}

// Lines without an item are skipped; the rest get bubbles and stop steaming.
void Customer::CreateBubbles(std::vector<ItemInfo>& list) {
    for (ItemInfo& line : list) {
        if (line.mItem == nullptr)
            continue;
        line.mItem->CreateBubbles();
        line.mItem->mSteaming = false;
    }
}

bool Customer::WriteCustomerImageHeights() {
    // Writes one tab-separated row per kind 0 to 20 into _customers.txt in the working directory,
    // overwriting it.
    std::FILE* file = std::fopen("_customers.txt", "w");
    if (file == nullptr)
        return false;
    bool ok = true;
    for (int type = 0; type <= 20; type++) {
        const int id = kFirstPortraitId + type;
        Image* image = GetImageById(id);
        const int oy = GetCustomerImageOffsetOld(type).mY;
        const int celHeight = image != nullptr ? image->GetCelHeight() : 0;
        // Needed is 132 minus the offset's y. Unused is how far the cel height plus that offset
        // exceeds 132; it is negative when short.
        const int unused = celHeight + oy - 132;
        // Computed in long long so that rows × width × cels stays exact for large portraits.
        const long long savings =
            image != nullptr ? static_cast<long long>(unused) * image->mWidth * image->GetNumCels() : 0;
        const char* name = GetStringIdById(id);
        if (std::fprintf(file, "%s\tNeeded=%d\tUnused=%d\tSavings=%lld\n", name != nullptr ? name : "", 132 - oy,
                         unused, savings) < 0)
            ok = false;
    }
    if (std::fclose(file) != 0)
        ok = false;
    return ok;
}

} // namespace Tolo
