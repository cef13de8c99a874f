/*
 * Swallows items dropped into the can. An item is accepted when its x lies within the mouth and
 * its bounds meet the drop box; taking it may anger the board outside lessons, plays a slurp and
 * queues the item in mSwallowed. Each Update first pulls an item that is still below the lip up to
 * the lip point, then sinks it towards a point under the reference point. Once its top passes the
 * gone depth, the item is erased and a bulge count starts. GetBulgeFrames turns that count into
 * cross-faded cels, and GetSinkScale gives how small a sinking item is drawn.
 */
#include "game/kitchen/TrashCan.h"

#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

const BulgePoint gBulgeData[16] = {{226, 70}, {217, 78}, {201, 84}, {183, 86}, {163, 75}, {142, 75},
                                   {132, 94}, {133, 101}, {136, 107}, {144, 115}, {129, 127}, {105, 130},
                                   {86, 130}, {61, 127},  {41, 125},  {19, 125}};

namespace {
// Where a drop is taken, around the reference point.
constexpr int kDropLeft = 25, kDropRight = 24;
// The drop box is 50 wide, starting 25 left of mX, and 70 tall, starting 50 above mY.
constexpr int kDropTop = 50, kDropBottom = 20;
// The bottom the sinking items fall towards, and the depth at which one is gone.
constexpr int kSinkTargetDY = 30;
constexpr int kGoneDY = 19;
// The pull strength is divided by the squared distance to the target. The divisor is capped at
// 900, so distant items still move at a useful speed.
constexpr float kPull = 100.0f;
constexpr float kMaxPullDiv = 900.0f;
constexpr float kMinFallSpeed = 4.0f;
} // namespace

TrashCan::TrashCan(Board* board) : mBoard(board), mBulgeTicks(0) {
    mId = "trash";
}

TrashCan::~TrashCan() = default;

void TrashCan::SetPos(int x, int y) {
    mX = x;
    mY = y;
}

// Drops every swallowed item at once, with no bulge.
void TrashCan::Clear() {
    mSwallowed.clear();
}

bool TrashCan::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    // The x test runs first, then the bounding-rectangle overlap with the drop box.
    const int x = static_cast<int>(item->mX);
    if (x < mX - kDropLeft || x > mX + kDropRight)
        return false;
    const TRect<int> r = item->GetBoundingRect();
    const TRect<int> area(mX - kDropLeft, mY - kDropTop, 2 * kDropLeft, kDropTop + kDropBottom);
    if (r.mX >= area.mX + area.mWidth || r.mX + r.mWidth <= area.mX || r.mY >= area.mY + area.mHeight ||
        r.mY + r.mHeight <= area.mY)
        return false;
    distSq = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    return true;
}

bool TrashCan::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    if (test)
        return true;
    mBlinkCount = 0;
    // Dropped from above the lip, it falls straight in.
    if (item->mY < static_cast<float>(mY - kLipDY))
        item->mLanded = 1;
    PlaySound(SOUND_RECYCLE_SLURP);
    AddItem(item);
    if (mBoard != nullptr && mBoard->mTutorialMgr != nullptr)
        mBoard->mTutorialMgr->NotifyItemGone(item);
    // Nothing comes back to the hand.
    if (handBack != nullptr)
        *handBack = SmartPtr<Item>();
    return true;
}

void TrashCan::AddItem(Item* item) {
    // What a lesson asks the player to throw away is no waste to be cross about.
    if (mBoard != nullptr && (mBoard->mTutorialMgr == nullptr || !mBoard->mTutorialMgr->InLesson()))
        mBoard->AddAnger(kAngerTicks);
    mSwallowed.push_back(SmartPtr<Item>(item));
}

void TrashCan::Update() {
    if (mBlinkCount > 0)
        --mBlinkCount;
    // A bulge runs from 1 up to kBulgeTicks and then resets to 0. A value of 0 means no bulge.
    if (mBulgeTicks > 0 && ++mBulgeTicks > kBulgeTicks)
        mBulgeTicks = 0;
    const float lipY = static_cast<float>(mY - kLipDY);
    for (auto it = mSwallowed.begin(); it != mSwallowed.end();) {
        Item* item = it->get();
        if (item->mLanded == 0) {
            const float dx = static_cast<float>(mX) - item->mX;
            const float dy = lipY - item->mY;
            float px = dx * kPull;
            float py = -kPull;
            float s = dx * dx + 1.0f;
            // Only an item below the lip is pulled up by distance. For dx = 0 and dy = -20, s =
            // 400 and vy = -5. For dy = -40, s is capped at 900 and vy is about -4.44.
            if (dy <= -1.0f) {
                py = dy * kPull;
                s = dx * dx + dy * dy;
            }
            s = std::max(0.0f, std::min(s, kMaxPullDiv));
            item->mVelX = px / s;
            item->mVelY = py / s;
            item->SetPos(item->mX + item->mVelX, item->mY + item->mVelY);
            // The item lands once it reaches the lip. It is then snapped to the point centred on
            // mX.
            if (item->mY <= lipY + 1.0f) {
                item->mLanded = 1;
                item->mVelY = 0.0f;
                item->SetPos(static_cast<float>(mX), lipY);
            }
            ++it;
            continue;
        }
        const float dx = static_cast<float>(mX) - item->mX;
        const float dy = static_cast<float>(mY + kSinkTargetDY) - item->mY;
        float fy = kPull;
        float s = dx * dx + 1.0f;
        if (dy >= 1.0f) {
            fy = dy * kPull;
            s = dx * dx + dy * dy;
        }
        s = std::max(0.0f, std::min(s, kMaxPullDiv));
        // The item closes a quarter of its x gap each tick. Once that step is under a pixel, it
        // snaps to mX.
        float vx = dx / 4.0f;
        if (std::fabs(vx) < 1.0f)
            vx = dx;
        item->mVelX = vx;
        // The item falls at least 4 pixels per tick. For dx = 0 and dy = 20, it falls 2000 / 400 =
        // 5.
        item->mVelY = std::max(fy / s, kMinFallSpeed);
        item->SetPos(item->mX + item->mVelX, item->mY + item->mVelY);
        // The item is gone once its top is at or below mY + 19. This also starts the bulge.
        if (item->mY - static_cast<float>(item->GetHeightFromOrigin()) >= static_cast<float>(mY + kGoneDY)) {
            mBulgeTicks = 1;
            it = mSwallowed.erase(it);
            continue;
        }
        ++it;
    }
}

// Every 3 ticks advance one cel, and in between the two cels cross-fade. For c = 7, cel 2 is drawn
// at 170 and cel 3 at 85. For c = 6, only cel 2 is drawn, at 255. Past the last cel, no frames are
// returned.
int TrashCan::GetBulgeFrames(int c, BulgeFrame out[2]) {
    if (c <= 0)
        return 0;
    int n = 0;
    const int cel = c / 3;
    const int part = c % 3;
    if (cel < kNumBulgeCels)
        out[n++] = BulgeFrame{cel, 255 - part * 85};
    if (part != 0 && cel + 1 < kNumBulgeCels)
        out[n++] = BulgeFrame{cel + 1, part * 85};
    return n;
}

// The scale grows by 1/40 per pixel the item sits above the point kLipDY below mY, capped at 1. It
// never falls below 30/width or 0.2, whichever is larger. For width 100, the floor is 0.3: 20
// pixels above gives 0.5, and 10 pixels above gives 0.3.
float TrashCan::GetSinkScale(float width, float y) const {
    const float s0 = std::max(30.0f / width, 0.2f);
    const float s1 = (static_cast<float>(mY + kLipDY) - y) / 40.0f;
    return s1 >= s0 ? std::min(s1, 1.0f) : s0;
}

} // namespace Tolo
