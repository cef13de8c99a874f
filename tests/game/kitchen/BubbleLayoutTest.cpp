// Where an order's lines stand in the speech bubble, and how a line's stack of copies, its
// delivered grey copies and its check mark are drawn.
#include "KitchenDrawSupport.h"
#include "game/items/ItemType.h"
#include "game/kitchen/Customer.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// An item of a known size standing on its position (centred on x, bottom at y) that
// remembers how it was drawn.
class BoxItem : public Item {
public:
    struct Drawn {
        int mX, mY;
        bool mGrey;
        bool mHilite;
    };
    BoxItem(int width, int height, ItemType type = SmallCola) : Item(type), mWidth(width), mHeight(height) {}
    TRect<int> ElementGetBounds() override {
        return TRect<int>(static_cast<int>(mX) - mWidth / 2, static_cast<int>(mY) - mHeight, mWidth, mHeight);
    }
    TRect<int> ElementGetBoundsMinusFlair() override { return ElementGetBounds(); }
    int GetHeightFromOrigin() override { return mHeight; }
    void Draw(Graphics* g) override {
        mDrawn.push_back(
            {g->ToDestX(static_cast<int>(mX)), g->ToDestY(static_cast<int>(mY)), Item::mBlackAndWhite, mHilite});
    }

    int mWidth, mHeight;
    std::vector<Drawn> mDrawn;
};

struct Line {
    int mWidth, mHeight, mNeeded;
    ItemType mType;
};

// A customer of the kind with the order's lines; the prototypes stay reachable.
struct Order {
    explicit Order(std::initializer_list<Line> lines, int type = 0) {
        customer.mType = type;
        for (const Line& l : lines) {
            Customer::ItemInfo info;
            auto* item = new BoxItem(l.mWidth, l.mHeight, l.mType);
            info.mItem = SmartPtr<Item>(item);
            info.mNumNeeded = l.mNeeded;
            customer.mItems.push_back(info);
        }
    }
    BoxItem& Proto(int line) { return *static_cast<BoxItem*>(customer.mItems[static_cast<size_t>(line)].mItem.get()); }
    // The line's bounds with its stack of copies.
    TRect<int> Widened(int line) {
        TRect<int> r = Proto(line).ElementGetBounds();
        const int extra = customer.mItems[static_cast<size_t>(line)].mNumNeeded - 1;
        return TRect<int>(r.mX - 8 * extra, r.mY - 4 * extra, r.mWidth + 8 * extra, r.mHeight + 4 * extra);
    }
    Customer customer;
};

constexpr ItemType kSandwich = static_cast<ItemType>(257);

} // namespace

TEST(BubbleLayoutTest, OneLineIsCentredInTheBubbleStackIncluded) {
    for (int needed : {1, 3}) {
        Order order({{40, 30, needed, SmallCola}});
        order.customer.DoArrangeItems();
        const TRect<int> r = order.Widened(0);
        EXPECT_EQ(r.mX + r.mWidth / 2, 80) << needed;
        EXPECT_EQ(r.mY + r.mHeight / 2, 42) << needed;
    }
}

TEST(BubbleLayoutTest, TwoLinesSitSideBySideAndAWideDishPushesASingleDrinkDown) {
    const struct {
        int mW0, mW1, mNeeded1;
        int mY0, mY1; // positions' y
        int mSpan;    // from line 0's left to line 1's right, stacks included
    } cases[] = {
        {100, 70, 1, 32, 60, 150}, // 170 would not fit: staggered and squeezed
        {100, 62, 2, 60, 60, 150}, // widened to 70, but two drinks are not staggered
        {60, 50, 1, 60, 60, 120},  // 110 + 10
        {80, 71, 1, 32, 60, 150},  // 151 is too wide already
        {80, 70, 1, 60, 60, 150},  // 150 + 10 is capped
    };
    for (const auto& c : cases) {
        Order order({{c.mW0, 30, 1, SmallCola}, {c.mW1, 30, c.mNeeded1, SmallCola}});
        order.customer.DoArrangeItems();
        EXPECT_EQ(static_cast<int>(order.Proto(0).mY), c.mY0) << c.mW0 << "+" << c.mW1;
        EXPECT_EQ(static_cast<int>(order.Proto(1).mY), c.mY1) << c.mW0 << "+" << c.mW1;
        const TRect<int> left = order.Widened(0);
        const TRect<int> right = order.Widened(1);
        EXPECT_EQ(left.mX, 80 - c.mSpan / 2) << c.mW0 << "+" << c.mW1;
        EXPECT_EQ(right.mX + right.mWidth - left.mX, c.mSpan) << c.mW0 << "+" << c.mW1;
    }
    // A tall line raises the common height, within 60 to 75.
    Order tall({{20, 70, 1, SmallCola}, {20, 30, 1, SmallCola}});
    tall.customer.DoArrangeItems();
    EXPECT_EQ(static_cast<int>(tall.Proto(0).mY), 74);
    Order taller({{20, 90, 1, SmallCola}, {20, 30, 1, SmallCola}});
    taller.customer.DoArrangeItems();
    EXPECT_EQ(static_cast<int>(taller.Proto(1).mY), 75);
}

TEST(BubbleLayoutTest, ThreeLinesStandInARowAndABigDishTakesTheLowerMiddle) {
    Order row({{30, 30, 1, SmallCola}, {30, 30, 1, SmallCola}, {30, 30, 1, SmallCola}});
    row.customer.DoArrangeItems();
    const int xs[] = {40, 85, 130};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(static_cast<int>(row.Proto(i).mX), xs[i]) << i;
        EXPECT_EQ(static_cast<int>(row.Proto(i).mY), 60) << i;
    }

    Order big({{60, 40, 1, kSandwich}, {30, 30, 1, SmallCola}, {30, 30, 1, SmallFries}});
    BoxItem* sandwich = &big.Proto(0);
    big.customer.DoArrangeItems();
    EXPECT_EQ(&big.Proto(2), sandwich);
    EXPECT_EQ(static_cast<int>(big.Proto(2).mX), 80);
    EXPECT_EQ(big.Widened(2).mY + big.Widened(2).mHeight, 78);
    EXPECT_EQ(static_cast<int>(big.Proto(0).mX), 30);
    EXPECT_EQ(static_cast<int>(big.Proto(1).mX), 130);
    EXPECT_EQ(big.Widened(0).mY + big.Widened(0).mHeight, 40);
    EXPECT_EQ(big.Widened(1).mY + big.Widened(1).mHeight, 40);
}

// Arranged for drawing, the lines stand 4 rows lower, and a line still on the outline (the
// top three rows, the columns left of 3 and right of 155) is moved onto the light inside.
TEST(BubbleLayoutTest, ArrangedLinesStandClearOfTheBubblesOutline) {
    Order big({{60, 40, 1, kSandwich}, {56, 44, 1, SmallCola}, {56, 44, 1, SmallFries}});
    big.customer.ArrangeItems();
    // Relative to the customer, whose bubble's corner lies at (-81, -45).
    const auto inBubble = [&big](int line) {
        TRect<int> r = big.Widened(line);
        return TRect<int>(r.mX + 81, r.mY + 45, r.mWidth, r.mHeight);
    };
    // The upper corners: centred on 30 and 130 with bottoms on 40 (2..58 and 102..158, from
    // row -4), then 4 lower, then pushed right by 1, left by 2, down by 3.
    EXPECT_EQ(inBubble(0).mX, 3);
    EXPECT_EQ(inBubble(0).mY, 3);
    EXPECT_EQ(inBubble(1).mX + inBubble(1).mWidth, 156);
    EXPECT_EQ(inBubble(1).mY, 3);
    // The dish: bottom on 78, 4 lower, clear already.
    EXPECT_EQ(inBubble(2).mX, 80 - 30);
    EXPECT_EQ(inBubble(2).mY + inBubble(2).mHeight, 82);
}

TEST(BubbleLayoutTest, FourLinesFormAGridWhoseCrowdedColumnsSpreadTowardsZero) {
    // Column 0: tops 35 - 30 and 75 - 42 lie 28 apart, 7 short of 35.
    Order grid({{30, 30, 1, SmallCola}, {30, 30, 1, SmallCola}, {30, 42, 1, SmallCola}, {30, 30, 1, SmallCola}});
    grid.customer.DoArrangeItems();
    const int expected[4][2] = {{48, 31}, {115, 35}, {48, 77}, {115, 75}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(static_cast<int>(grid.Proto(i).mX), expected[i][0]) << i;
        EXPECT_EQ(static_cast<int>(grid.Proto(i).mY), expected[i][1]) << i;
    }
    // A big dish goes to the last place unless the order forbids rearranging.
    for (bool allow : {true, false}) {
        Order four({{60, 30, 1, kSandwich}, {30, 30, 1, SmallCola}, {30, 30, 1, SmallCola}, {30, 30, 1, SmallCola}});
        BoxItem* sandwich = &four.Proto(0);
        sandwich->mAllowRearrange = allow;
        four.customer.DoArrangeItems();
        EXPECT_EQ(&four.Proto(allow ? 3 : 0), sandwich) << allow;
    }
}

TEST(BubbleLayoutTest, TheDogBagsLastLineIsTheDogsAndOptional) {
    Order order({{40, 30, 1, SmallCola}, {20, 20, 1, static_cast<ItemType>(28)}}, Customer::kDogBagType);
    order.customer.ArrangeItems();
    const Customer::ItemInfo& dog = order.customer.mItems[1];
    EXPECT_TRUE(dog.mIsDogLine);
    EXPECT_FALSE(dog.mRequired);
    // (0, 140) in the bubble, then relative to the customer.
    EXPECT_EQ(static_cast<int>(order.Proto(1).mX), 0 - 81);
    EXPECT_EQ(static_cast<int>(order.Proto(1).mY), 140 - 45);
    // The other line is laid out as the only one.
    const TRect<int> r = order.Widened(0);
    EXPECT_EQ(r.mX + r.mWidth / 2, 80 - 81);
    EXPECT_TRUE(order.customer.mItems[0].mRequired);
}

TEST(BubbleLayoutTest, AStackShowsEveryCopyGreysTheLandedOnesAndTicksAFullLine) {
    auto check = Solid(10, 10, kRed);
    IMAGE_CHECKMARK = check.get();
    const struct {
        int mDelivered, mFlying;
        bool mTicked;
        bool mGrey[3];
        bool mHilite[3];
    } cases[] = {
        {0, 0, false, {false, false, false}, {true, false, false}},
        {2, 0, false, {true, true, false}, {false, false, true}},
        {3, 1, false, {true, true, false}, {false, false, true}}, // the third is still flying in
        {3, 0, true, {true, true, true}, {false, false, false}},
    };
    for (const auto& c : cases) {
        Order order({{20, 20, 3, SmallCola}});
        Customer& customer = order.customer;
        customer.mX = 400;
        customer.mY = 300;
        customer.mWalkTimer = 0;
        customer.mAge = 500;
        order.Proto(0).SetPos(50, 40);
        order.Proto(0).mHilite = true;
        customer.mItems[0].mNumDelivered = c.mDelivered;
        SmartPtr<Item> flying(new BoxItem(5, 5));
        for (int i = 0; i < c.mFlying; i++) {
            Customer::ItemFly fly;
            fly.mItem = flying;
            customer.mItems[0].mFlying.push_back(fly);
        }
        Canvas canvas;
        customer.DrawOrder(canvas.g());
        const std::vector<BoxItem::Drawn>& drawn = order.Proto(0).mDrawn;
        ASSERT_EQ(drawn.size(), 3u);
        for (int k = 0; k < 3; k++) {
            // Each earlier copy 8 left and 4 up of the next; the last at the line's place.
            EXPECT_EQ(drawn[k].mX, 450 - 8 * (2 - k)) << k;
            EXPECT_EQ(drawn[k].mY, 340 - 4 * (2 - k)) << k;
            EXPECT_EQ(drawn[k].mGrey, c.mGrey[k]) << c.mDelivered << " copy " << k;
            EXPECT_EQ(drawn[k].mHilite, c.mHilite[k]) << c.mDelivered << " copy " << k;
        }
        EXPECT_EQ(static_cast<BoxItem*>(flying.get())->mDrawn.size(), static_cast<size_t>(c.mFlying));
        EXPECT_FALSE(Item::mBlackAndWhite);
        EXPECT_TRUE(order.Proto(0).mHilite);
        // The check mark (10 x 10) centred at the prototype's place + (5, 5): from (450, 340)
        // to (459, 349), so that it stays on the item rather than above it.
        EXPECT_EQ(canvas.Is(450, 340, kRed), c.mTicked) << c.mDelivered;
        EXPECT_EQ(canvas.Is(459, 349, kRed), c.mTicked) << c.mDelivered;
        EXPECT_FALSE(canvas.Is(455, 339, kRed));
        EXPECT_FALSE(canvas.Is(455, 350, kRed));
    }
    IMAGE_CHECKMARK = nullptr;
}
