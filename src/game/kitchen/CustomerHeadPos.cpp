// Where a customer's head is in each portrait: what effects and the Shirt aim at.
#include "game/kitchen/Customer.h"

namespace Tolo {

namespace {

struct PortraitOffsets {
    int mImageX, mImageY;
    int mHeadX, mHeadY;
};

// By customer kind, 0 to 21.
constexpr PortraitOffsets kOffsets[] = {
    {-5, 28, 76, 0},    {15, 0, 43, 0},    {5, 0, 55, 0},     {20, 1, 42, 0},    {0, -10, 62, 5},
    {25, -5, 38, 5},    {10, 0, 48, 10},   {20, 0, 45, 5},    {-20, -20, 82, 25}, {15, 0, 35, 0},
    {-25, 30, 104, 5},  {25, 0, 32, 5},    {-15, -5, 80, 10}, {-25, -20, 93, 5}, {0, -10, 64, 5},
    {0, 0, 45, 0},      {-12, -10, 45, 5}, {20, -5, 50, 0},   {-30, -30, 60, 20}, {0, -10, 53, 0},
    {0, 5, 30, 5},      {-30, -30, 60, 20},
};
constexpr PortraitOffsets kOtherOffsets = {0, 0, -100, 0};
// The portrait is drawn this far left of the customer's point, and this far down.
constexpr int kPortraitLeft = 160;
constexpr int kPortraitDown = 11;

const PortraitOffsets& OffsetsOf(int type) {
    const int count = static_cast<int>(sizeof(kOffsets) / sizeof(kOffsets[0]));
    return type >= 0 && type < count ? kOffsets[type] : kOtherOffsets;
}

} // namespace

ToloVector2 Customer::GetHeadPos(bool full) {
    const PortraitOffsets& o = OffsetsOf(mType);
    const int x = mX + o.mImageX - kPortraitLeft + o.mHeadX;
    int y = mY + o.mImageY + kPortraitDown;
    if (full) {
        y += o.mHeadY;
        if (mType != kNinjaType)
            y += 4 * mWalkTimer;
    }
    return ToloVector2(static_cast<float>(x), static_cast<float>(y));
}

} // namespace Tolo
