// Where the order's items stand in the speech bubble: fixed patterns by the number of lines,
// the biggest dish in the roomiest place.
#include "game/kitchen/Customer.h"

#include "game/items/ItemType.h"

#include <algorithm>
#include <utility>

namespace Tolo {

namespace {

// The middle of the bubble's light inside (columns 3 to 155 of the 160-wide picture).
constexpr int kBubbleCentreX = 80;
constexpr int kBubbleCentreY = 42;
// The bubble's centre relative to the bubble's corner, which lies at (x - 81, y - 45).
constexpr int kBubbleX = 81;
constexpr int kBubbleY = 45;
// The patterns below stand the tallest pictures' tops on the bubble's top row and their
// bottoms no lower than row 85; the bubble's outline takes its top three rows and its
// inside reaches row 91, so the order lines are set this much lower to lie on the inside.
constexpr int kOrderDrop = 4;
// The bubble's light inside: columns 3 to 155 and rows from 3 (the end of the columns, the
// first row past them).
constexpr int kInsideLeft = 3;
constexpr int kInsideRight = 156;
constexpr int kInsideTop = 3;
constexpr int kDogLineX = 0;
constexpr int kDogLineY = 140;
// Two lines side by side span at most the bubble's inside less a pixel each side.
constexpr int kMaxSpan = 150;
constexpr int kRowGap = 35;

// The prototype's bounds grown to hold the stack of copies behind it.
TRect<int> Widened(const Customer::ItemInfo& line, bool minusFlair) {
    TRect<int> r = minusFlair ? line.mItem->ElementGetBoundsMinusFlair() : line.mItem->ElementGetBounds();
    const int extra = std::max(0, line.mNumNeeded - 1);
    r.mX -= 8 * extra;
    r.mY -= 4 * extra;
    r.mWidth += 8 * extra;
    r.mHeight += 4 * extra;
    return r;
}

void MoveBy(Item* item, int dx, int dy) {
    item->SetPos(item->mX + static_cast<float>(dx), item->mY + static_cast<float>(dy));
}

void SetWidenedLeft(const Customer::ItemInfo& line, int left) {
    MoveBy(line.mItem.get(), left - Widened(line, false).mX, 0);
}

void SetWidenedBottom(const Customer::ItemInfo& line, int bottom) {
    const TRect<int> r = Widened(line, false);
    MoveBy(line.mItem.get(), 0, bottom - (r.mY + r.mHeight));
}

void SetPosX(Item* item, int x) { item->SetPos(static_cast<float>(x), item->mY); }

void SetPosY(Item* item, int y) { item->SetPos(item->mX, static_cast<float>(y)); }

// Lower ranks are bigger dishes; -1 has none.
int DishRank(ItemType type) {
    switch (type) {
    case 246:
    case 250:
    case 252:
        return 0;
    case 256:
        return 1;
    case 259:
        return 2;
    case 247:
    case 257:
        return 3;
    case 128:
    case 129:
    case 130:
    case 150:
    case 151:
    case 152:
    case 258:
    case 260:
        return 4;
    case 248:
    case 251:
        return 5;
    default:
        return -1;
    }
}

// Sets the line lower by the drop, then moves it clear of the bubble's outline where its
// picture (or a hot drink's steam) still stands on it: a wide extra in an upper corner, a
// tall stack.
void KeepInside(const Customer::ItemInfo& line) {
    MoveBy(line.mItem.get(), 0, kOrderDrop);
    const TRect<int> r = Widened(line, false);
    const int dx = std::max(0, kInsideLeft - r.mX) - std::max(0, r.mX + r.mWidth - kInsideRight);
    const int dy = std::max(0, kInsideTop - std::min(r.mY, line.mItem->GetSteamTop()));
    MoveBy(line.mItem.get(), dx, dy);
}

} // namespace

void Customer::ArrangeItems() {
    DoArrangeItems();
    for (ItemInfo& line : mItems) {
        if (line.mItem == nullptr)
            continue;
        if (!line.mIsDogLine)
            KeepInside(line);
        MoveBy(line.mItem.get(), -kBubbleX, -kBubbleY);
    }
}

void Customer::DoArrangeItems() {
    for (const ItemInfo& line : mItems)
        if (line.mItem == nullptr)
            return;
    int n = static_cast<int>(mItems.size());
    bool rearrange = true;
    for (const ItemInfo& line : mItems)
        if (!line.mItem->mAllowRearrange)
            rearrange = false;
    int h = 0;
    int big = -1;
    int bigRank = 0;
    for (int i = 0; i < static_cast<int>(mItems.size()); i++) {
        ItemInfo& line = mItems[static_cast<size_t>(i)];
        if (mType == kDogBagType && i == static_cast<int>(mItems.size()) - 1) {
            line.mItem->SetPos(kDogLineX + GetThoughtShift().mX, kDogLineY + GetThoughtShift().mY);
            line.mRequired = false;
            line.mIsDogLine = true;
            n -= 1;
            break;
        }
        h = std::max(h, line.mItem->GetHeightFromOrigin() + 4 * line.mNumNeeded);
        const int rank = DishRank(line.mItem->mType);
        if (rank >= 0 && (big < 0 || rank <= bigRank)) {
            big = i;
            bigRank = rank;
        }
    }
    const int H = std::max(60, std::min(75, h));
    auto at = [this](int i) -> ItemInfo& { return mItems[static_cast<size_t>(i)]; };

    if (big >= 0 && n == 3) {
        std::swap(at(big), at(2));
        SetPosX(at(0).mItem.get(), 30);
        SetWidenedBottom(at(0), 40);
        SetPosX(at(1).mItem.get(), 130);
        SetWidenedBottom(at(1), 40);
        SetPosX(at(2).mItem.get(), kBubbleCentreX);
        SetWidenedBottom(at(2), 78);
        return;
    }
    if (big >= 0 && n == 4 && rearrange)
        std::swap(at(big), at(3));

    if (n == 1) {
        const TRect<int> r = Widened(at(0), false);
        MoveBy(at(0).mItem.get(), kBubbleCentreX - (r.mX + r.mWidth / 2), kBubbleCentreY - (r.mY + r.mHeight / 2));
    } else if (n == 2) {
        const int w0 = Widened(at(0), false).mWidth;
        const int w1 = Widened(at(1), false).mWidth;
        if (w0 + w1 > kMaxSpan && at(1).mNumNeeded == 1) {
            SetPosY(at(0).mItem.get(), 32);
            SetPosY(at(1).mItem.get(), 60);
        } else {
            SetPosY(at(0).mItem.get(), H);
            SetPosY(at(1).mItem.get(), H);
        }
        const int span = std::min(kMaxSpan, w0 + w1 + 10);
        const int left = kBubbleCentreX - span / 2;
        SetWidenedLeft(at(0), left);
        SetWidenedLeft(at(1), left + span - w1);
    } else if (n == 3) {
        const int xs[] = {40, 85, 130};
        for (int i = 0; i < 3; i++)
            at(i).mItem->SetPos(static_cast<float>(xs[i]), static_cast<float>(H));
    } else if (n == 4) {
        const int grid[4][2] = {{48, 35}, {115, 35}, {48, 75}, {115, 75}};
        for (int i = 0; i < 4; i++)
            at(i).mItem->SetPos(static_cast<float>(grid[i][0]), static_cast<float>(grid[i][1]));
        for (int column = 0; column < 2; column++) {
            ItemInfo& upper = at(column);
            ItemInfo& lower = at(column + 2);
            const int upperTop = Widened(upper, true).mY;
            const int lowerTop = Widened(lower, true).mY;
            if (lowerTop - upperTop < kRowGap) {
                const int o = lowerTop - upperTop - kRowGap;
                // Divisions towards zero, as the layout always did.
                SetPosY(upper.mItem.get(), 35 + 2 * o / 3);
                SetPosY(lower.mItem.get(), 75 - o / 3);
            }
        }
    }
}

} // namespace Tolo
