/*
 * Runs the robot at the head of the conveyor belt. Each Update steps its eyes one cel toward their
 * target, and, while a belt is linked, waits out any pause, takes the next item when the belt has
 * room at its start, moves it along the robot's own short path and hands it to the belt once
 * progress reaches the belt spacing. Drops near its head are detected but never accepted, and
 * nothing can be grabbed from it.
 */
#include "game/kitchen/FrittoTron.h"

#include "game/items/AvailableItems.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kEyeX = 65;
constexpr int kEyeY = 32;
} // namespace

FrittoTron::FrittoTron(Board* board)
    : mBoard(board), mImage(nullptr), mProgress(0.0f), mPauseTimer(0), mConveyorSoundPlayed(false),
      mEyes(new ImageInfo(IMAGE_FRITTOTRONEYES, kEyeX, kEyeY, kEyeCels, ImageInfo::kNoLoop, ImageInfo::kNoLoop,
                          false)),
      mEyePos(kEyeRest), mEyeTarget(kEyeRest), mAngerTimer(0), mExpression(FrittoTronExpr_Normal) {
    mId = "frittotron";
}

FrittoTron::~FrittoTron() {
    delete mImage;
}

// The belt path's points before the second curve's first point, less the last one, become the
// robot's path; the belt loses everything up to that point, and its later curve starts shift down
// by k. With k = 5 on 12 points the robot gets points 0-3 and the belt keeps old points 5-11 as
// 0-6.
void FrittoTron::SetBelt(ConveyorBelt* belt) {
    mBelt = SmartPtr<ConveyorBelt>(belt);
    mPath.Clear();
    if (belt == nullptr)
        return;
    belt->SetFrittoTron(this);
    PointPath& path = belt->mPath;
    const int count = path.GetNumPoints();
    const int k = path.GetFirstPointOfCurve(1);
    if (k < 2 || k >= count) {
        // Without a second curve to run on, the belt keeps its whole path and the arm
        // stays at the start.
        if (count >= 1)
            mPath.mPoints.push_back(path.GetPoint(0));
        return;
    }
    mPath.mPoints.assign(path.mPoints.begin(), path.mPoints.begin() + (k - 1));
    path.mPoints.erase(path.mPoints.begin(), path.mPoints.begin() + k);
    std::vector<int> starts;
    for (int start : path.mCurveStarts)
        if (start >= k)
            starts.push_back(start - k);
    path.mCurveStarts = starts;
}

void FrittoTron::SetImage(Image* image) {
    if (image == mImage)
        return;
    delete mImage;
    mImage = image;
}

void FrittoTron::AddNextItem(Item* item) {
    if (item == nullptr)
        return;
    mNextItems.push_back(SmartPtr<Item>(item));
    mPauseTimer = 0;
}

void FrittoTron::PauseItemGen(int ticks) {
    mPauseTimer = ticks;
}

// Keeps the longer of the running and new anger times; the eyes head for cel 0 and return to rest
// when Update ends the anger.
void FrittoTron::AddAnger(int ticks) {
    mAngerTimer = std::max(mAngerTimer, ticks);
    mEyeTarget = 0;
    mExpression = FrittoTronExpr_Frown;
}

void FrittoTron::Update() {
    Station::Update();
    if (mAngerTimer > 0 && --mAngerTimer == 0) {
        mEyeTarget = kEyeRest;
        mExpression = FrittoTronExpr_Normal;
    }
    if (mEyePos < mEyeTarget)
        mEyePos++;
    else if (mEyePos > mEyeTarget)
        mEyePos--;

    if (!mBelt)
        return;
    // A new cycle starts only at progress 0: a pause ticks down first, then a full belt start
    // blocks it. If GenerateItem leaves the hand empty, progress still runs one full spacing as an
    // empty cycle.
    if (mProgress == 0.0f) {
        if (mPauseTimer > 0) {
            mPauseTimer--;
            return;
        }
        if (!mBelt->HasRoomAtStart())
            return;
        GenerateItem();
    }
    mProgress += mBelt->mSpeed;
    const int spacing = ConveyorBelt::BELT_SPACING;
    if (mProgress < static_cast<float>(spacing)) {
        const int n = mPath.GetNumPoints();
        if (mCarried && n > 0) {
            mCarried->Update();
            // The progress fraction picks the path point: with 4 points and spacing 40, progress
            // 25 gives point 2; min keeps it on the last point.
            const int i = std::min(n - 1, static_cast<int>(mProgress * static_cast<float>(n) / static_cast<float>(spacing)));
            const ToloVector2& at = mPath.GetPoint(i);
            mCarried->SetPos(at.x, at.y);
        }
        return;
    }
    if (mCarried)
        mBelt->AddItemToStart(mCarried.get());
    mCarried = SmartPtr<Item>();
    mProgress = 0.0f;
}

// Measured from the fixed head point (kDropX, kDropY), not the station's position; distSq is set
// only on success.
bool FrittoTron::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr)
        return false;
    const float dx = item->mX - static_cast<float>(kDropX);
    const float dy = item->mY - static_cast<float>(kDropY);
    const float d = dx * dx + dy * dy;
    if (d >= static_cast<float>(kDropRangeSq))
        return false;
    distSq = d;
    return true;
}

bool FrittoTron::DropItem(Item*, bool, SmartPtr<Item>*) {
    return false;
}

SmartPtr<Item> FrittoTron::GrabItem(int, int, bool) {
    return SmartPtr<Item>();
}

void FrittoTron::GetItems(std::vector<Item*>&) {}

void FrittoTron::GetAvailableItems(AvailableItems& items) {
    if (mCarried)
        items.AddItem(mCarried.get(), ItemType_None, nullptr);
}

// Drops the carried and queued items and restarts the cycle at idle.
void FrittoTron::DebugClearItems() {
    mCarried = SmartPtr<Item>();
    mNextItems.clear();
    mProgress = 0.0f;
    mPauseTimer = 0;
}

} // namespace Tolo
