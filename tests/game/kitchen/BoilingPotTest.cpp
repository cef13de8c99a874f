// The boiling pot on a running board: the dinner plate's rule, the vegetables boiled at the
// drop with the plate rebuilt, the item falling in, sinking and rising, the lamps and the
// speed power-up.
#include "KitchenDrawSupport.h"
#include "KitchenFixture.h"

#include "game/items/DinnerItem.h"
#include "game/kitchen/BoilingPot.h"

namespace Tolo {
namespace test {
namespace {

class PotFix : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        // AddMachine hands back a base pointer. The dynamic_cast yields null if the machine built
        // for MachinePot is not a BoilingPot, and the ASSERT then ends the test before any pot
        // member is touched.
        mPot = dynamic_cast<BoilingPot*>(AddMachine(MachinePot, 300, 300));
        ASSERT_NE(mPot, nullptr);
    }
    // Each part is a fresh item from Make. The plate is moved to (x, y) only after every part is
    // added, and it defaults to the pot's own point (300, 300).
    static SmartPtr<ComplexItem> Plate(std::initializer_list<ItemType> parts, float x = 300.0f, float y = 300.0f) {
        SmartPtr<ComplexItem> plate(new DinnerItem());
        for (ItemType type : parts)
            plate->AddItem(Make(type).get(), false);
        plate->SetPos(x, y);
        return plate;
    }
    // The types are sorted so that comparisons do not depend on the order in which the dish keeps
    // its children.
    static std::vector<ItemType> ChildTypes(ComplexItem* dish) {
        std::vector<ItemType> types;
        for (const SmartPtr<Item>& child : dish->mItems)
            types.push_back(child->mType);
        std::sort(types.begin(), types.end());
        return types;
    }

    BoilingPot* mPot = nullptr;
};

// GetFillInfo may hand back only the pot's mOvenFillInfo or null. restOnly is an out-value that
// comes back true only for a plate whose parts are all boiled. A single raw portion gets no rule,
// and so does a boiled part beside a part of another type.
TEST_F(PotFix, TheDinnerPlateRule) {
    const struct {
        const char* mName;
        std::initializer_list<ItemType> mParts;
        bool mRule, mRestOnly;
    } cases[] = {
        {"raw carrots and peas", {CarrotsRaw, PeasRaw}, true, false},
        {"two raw carrots", {CarrotsRaw, CarrotsRaw}, true, false},
        {"one raw portion", {CarrotsRaw}, false, false},
        {"all boiled", {CarrotsBoiled, PeasBoiled}, false, true},
        {"boiled beside something else", {CarrotsBoiled, static_cast<ItemType>(145)}, false, false},
    };
    for (const auto& c : cases) {
        const SmartPtr<ComplexItem> plate = Plate(c.mParts);
        bool restOnly = false;
        const FillingStation::FillInfo* rule = mPot->GetFillInfo(plate.get(), restOnly);
        EXPECT_EQ(rule == &mPot->mOvenFillInfo, c.mRule) << c.mName;
        EXPECT_EQ(rule == nullptr, !c.mRule) << c.mName;
        EXPECT_EQ(restOnly, c.mRestOnly) << c.mName;
    }
    bool restOnly = false;
    // An item that is not a dinner plate gets no rule and leaves restOnly false.
    EXPECT_EQ(mPot->GetFillInfo(Make(Toast).get(), restOnly), nullptr);
    EXPECT_FALSE(restOnly);
}

TEST_F(PotFix, ThePlatesVegetablesAreBoiledAtTheDropAndTheRawCopyKept) {
    const SmartPtr<ComplexItem> plate = Plate({CarrotsRaw, PeasRaw}, 330.0f, 260.0f);
    ASSERT_TRUE(mPot->DropItem(plate.get(), false, nullptr));
    // The drop itself swaps each raw vegetable for its boiled form.
    EXPECT_EQ(ChildTypes(plate.get()), (std::vector<ItemType>{CarrotsBoiled, PeasBoiled}));
    EXPECT_EQ(plate->mItemCounter.GetCount(CarrotsBoiled), 1) << "the plate is rebuilt";
    EXPECT_EQ(plate->mItemCounter.GetCount(CarrotsRaw), 0);
    // mRawItem is a separate copy that keeps the raw parts. ItemPhase's phase 1 draws it while the
    // item falls and sinks.
    ASSERT_TRUE(mPot->mRawItem);
    EXPECT_EQ(ChildTypes(static_cast<ComplexItem*>(mPot->mRawItem.get())),
              (std::vector<ItemType>{CarrotsRaw, PeasRaw}));
    // The offsets are the drop point minus the pot: 330 - 300 = 30 and 260 - 300 = -40.
    EXPECT_FLOAT_EQ(mPot->mDropOffsetX, 30.0f);
    EXPECT_FLOAT_EQ(mPot->mDropOffsetY, -40.0f);
    // An ordinary drop starts with -1. Once the phases are read, the count becomes 10 (see the
    // next test).
    EXPECT_EQ(mPot->mFallTicks, -1);
    EXPECT_FALSE(mPot->GrabItem(plate.get())) << "not before the fill time has run";
}

TEST_F(PotFix, TheFourPhasesOfTheDrawnItem) {
    struct Row {
        int mP;
        int mPhase; // 0 none, 1 raw copy, 2 cooked item
        float mX, mY;
        bool mRim;
    };
    // Each row sets mFillCount and reads the phase. The offset is seeded with (-99, -99) so that
    // an offset that was never written would show. It is compared only when something is drawn.
    const auto check = [this](const char* name, const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            mPot->mFillCount = row.mP;
            ToloVector2 offset(-99.0f, -99.0f);
            bool rim = false;
            EXPECT_EQ(mPot->ItemPhase(offset, rim), row.mPhase) << name << " p=" << row.mP;
            EXPECT_EQ(rim, row.mRim) << name << " p=" << row.mP;
            if (row.mPhase != 0) {
                EXPECT_FLOAT_EQ(offset.x, row.mX) << name << " p=" << row.mP;
                EXPECT_FLOAT_EQ(offset.y, row.mY) << name << " p=" << row.mP;
            }
        }
    };
    // Dropped 40 right of and 60 above the pot, so the fall starts from offset (40, -60).
    const SmartPtr<Item> potato = Make(static_cast<ItemType>(67), 340.0f, 240.0f); // from (40, -60)
    ASSERT_TRUE(mPot->DropItem(potato.get(), false, nullptr));
    const int T = mPot->mFillTime;
    // The item falls in a straight line over 10 ticks to (0, -20), passing (20, -40) at tick 5,
    // and shows the rim from tick 10. It sinks to -5 by tick 15 and is hidden from tick 20. In the
    // last 5 ticks the cooked item rises from y 5 to 0.
    check("ordinary drop", {{0, 1, 40.0f, -60.0f, false},
                            {5, 1, 20.0f, -40.0f, false},
                            {10, 1, 0.0f, -20.0f, true},
                            {15, 1, 0.0f, -5.0f, true},
                            {20, 0, 0, 0, false},
                            {T - 10, 0, 0, 0, false},
                            {T - 5, 2, 0.0f, 5.0f, true},
                            {T, 2, 0.0f, 0.0f, true}});
    EXPECT_EQ(mPot->mFallTicks, 10) << "a fall of -1 reads as 10";

    // The static right-click flag is set only around this one drop so that later drops are
    // ordinary. From (300, 280) the fall count is 0, and the item starts at the rim already
    // sinking.
    mPot->Clear();
    Station::mIsRightClickDrop = true;
    ASSERT_TRUE(mPot->DropItem(Make(static_cast<ItemType>(67), 300.0f, 280.0f).get(), false, nullptr));
    Station::mIsRightClickDrop = false;
    EXPECT_EQ(mPot->mFallTicks, 0);
    check("right click", {{0, 1, 0.0f, -20.0f, true}, {5, 1, 0.0f, -5.0f, true}, {10, 0, 0, 0, false}});

    mPot->Clear();
    // With the speed power-up the fill time drops to 10. Nothing is drawn at tick 0, and from tick
    // 1 the cooked item rises one point a tick, from 9 down to 5 at tick 5.
    mPot->SetSpeedy(true);
    ASSERT_TRUE(mPot->DropItem(Make(static_cast<ItemType>(67), 340.0f, 240.0f).get(), false, nullptr));
    ASSERT_EQ(mPot->mFillTime, 10);
    check("speedy", {{0, 0, 0, 0, false}, {1, 2, 0.0f, 9.0f, true}, {5, 2, 0.0f, 5.0f, true}});
}

TEST_F(PotFix, AnOrdinaryDropFromJustAboveThePotSkipsTheFall) {
    // (300, 280) is offset (0, -20), the rim point. So even an ordinary drop starts at phase 1
    // with the rim shown.
    ASSERT_TRUE(mPot->DropItem(Make(static_cast<ItemType>(67), 300.0f, 280.0f).get(), false, nullptr));
    mPot->mFillCount = 0;
    ToloVector2 offset;
    bool rim = false;
    EXPECT_EQ(mPot->ItemPhase(offset, rim), 1);
    EXPECT_TRUE(rim) << "already sinking";
}

TEST_F(PotFix, TheLampsShowMoreOfTheirWidthByThirds) {
    // The lamp picture is replaced by a 40 x 10 solid green image, so the width of the green run
    // drawn at the pot's origin + (18, 55) shows how much of it is shown.
    auto lamps = Solid(40, 10, kGreen);
    Image* saved = IMAGE_BOILINGPOT_LIGHTS;
    IMAGE_BOILINGPOT_LIGHTS = lamps.get();
    ASSERT_TRUE(mPot->DropItem(Make(static_cast<ItemType>(67), 300.0f, 280.0f).get(), false, nullptr));
    const int T = mPot->mFillTime;
    const struct {
        int mP;
        int mWidth;
    } rows[] = {{0, 8}, {(T + 2) / 3, 20}, {(2 * T + 2) / 3, 31}, {T, 40}};
    for (const auto& row : rows) {
        mPot->mFillCount = row.mP;
        Canvas canvas;
        mPot->DrawForeground(canvas.g());
        EXPECT_EQ(canvas.RunFrom(mPot->mOldPosDeltaX + 18, mPot->mOldPosDeltaY + 55, kGreen), row.mWidth) << row.mP;
    }
    IMAGE_BOILINGPOT_LIGHTS = saved;
}

TEST_F(PotFix, RightClickDeliveriesAimAboveThePot) {
    const ToloVector2 point = mPot->GetRightClickDropPos();
    // The right-click point is (300, 280), 20 above the pot's (300, 300), which is the rim point
    // where a right-click drop starts sinking.
    EXPECT_FLOAT_EQ(point.x, 300.0f);
    EXPECT_FLOAT_EQ(point.y, 280.0f);
    EXPECT_EQ(mPot->mHiliteLevel, 48);
    EXPECT_FALSE(mPot->mShowBar);
}

} // namespace
} // namespace test
} // namespace Tolo
