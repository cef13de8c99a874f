// The dinner plate over a small item file of round numbers (tests/data/game/items/
// dish_coords_dinner.xml): which plates are legal, how they classify, and the layers, display
// types and places of their children, each worked out by hand from the plate's rules.
#include "game/items/DinnerItem.h"

#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"

#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Expected display type of a child whose picture another child shows, such as the cheese under
// macaroni and cheese or the raw peas in the pot.
constexpr ItemType None = ItemType_None;

// Falls back to the number when a type has no name or an empty one, so failure messages still tell
// types apart.
std::string Name(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(type));
}

// Space-separated names, used as the trace label of a case.
std::string Names(const std::vector<ItemType>& types) {
    std::string text;
    for (ItemType type : types)
        text += (text.empty() ? "" : " ") + Name(type);
    return text;
}

class DinnerFixture : public testing::Test {
protected:
    // CommonInit runs once for the whole suite, before any SetUp.
    static void SetUpTestSuite() { CommonInit(); }

    void SetUp() override {
        mParser = std::make_unique<CoordParser>();
        // ASSERT stops the test here if the item file fails to parse, and gives the parser's error
        // as the message.
        ASSERT_TRUE(mParser->Parse(std::string(TOLO_TEST_DATA_DIR) + "/game/items/dish_coords_dinner.xml"))
            << mParser->GetError();
        // The global borrows the parser's item info, and TearDown clears it before the parser is
        // destroyed.
        gItemInfo = mParser->mItemInfo;
    }

    void TearDown() override { gItemInfo = nullptr; }

    // A plate of the types, added with the check in one batch; a refusal fails the test.
    static SmartPtr<DinnerItem> Build(const std::vector<ItemType>& types) {
        SmartPtr<DinnerItem> plate(new DinnerItem());
        plate->BeginAddMultiple();
        // EXPECT rather than ASSERT, so each refusal is reported and the plate is still returned
        // holding the types that were accepted.
        for (ItemType type : types)
            EXPECT_TRUE(plate->AddIngredient(type, false)) << "refused " << Name(type);
        plate->EndAddMultiple(false);
        return plate;
    }

    // "type display layer (x,y)" per child, in drawing order.
    static std::vector<std::string> Describe(DinnerItem& plate) {
        std::vector<std::string> lines;
        // Reads the children in mItems order, so the text checks their drawing order as well as
        // their contents.
        for (const SmartPtr<Item>& child : plate.mItems) {
            std::ostringstream line;
            line << Name(child->mType) << ' ' << Name(child->mDisplayType) << ' ' << child->mLayer << " (" << child->mX
                 << ',' << child->mY << ')';
            lines.push_back(line.str());
        }
        return lines;
    }

    std::unique_ptr<CoordParser> mParser;
};

// One expected child, in the same terms that Describe prints.
struct Child {
    ItemType type;
    ItemType display;
    int layer;
    int x, y;
};

// Same format as Describe, so a mismatch shows line by line in the failure.
std::vector<std::string> Expected(const std::vector<Child>& children) {
    std::vector<std::string> lines;
    for (const Child& c : children) {
        std::ostringstream line;
        line << Name(c.type) << ' ' << Name(c.display) << ' ' << c.layer << " (" << c.x << ',' << c.y << ')';
        lines.push_back(line.str());
    }
    return lines;
}

// ---- Which plates are legal, and what a legal one holds ----

struct ValidityCase {
    std::vector<ItemType> types;
    bool valid;
    // For a valid plate: the parts Classify records, of "bread main side pasta", then "combo".
    const char* parts;
};

// Joins the recorded parts in a fixed order. mHasBread, mHasMain, mHasSide and mIsPasta are
// compared with zero, so any nonzero value reads as set.
std::string Parts(const DinnerItem& plate) {
    std::string text;
    auto add = [&text](bool set, const char* word) {
        if (set)
            text += (text.empty() ? "" : " ") + std::string(word);
    };
    add(plate.mHasBread != 0, "bread");
    add(plate.mHasMain != 0, "main");
    add(plate.mHasSide != 0, "side");
    add(plate.mIsPasta != 0, "pasta");
    add(plate.mIsCombo, "combo");
    return text;
}

TEST_F(DinnerFixture, ValidityAndClassificationByCounts) {
    // Counts are raised straight through the counter, bypassing the checked adds, so illegal
    // plates can be built. Traced through the gravy rule: two portions over one chicken fail,
    // adding mashed potato gives the second portion a piece to cover, and two rib steaks serve as
    // well. Two grilled chickens pass as main and side, which makes the plate a combo.
    const ValidityCase cases[] = {
        // The pot of raw vegetables, alone and with anything else.
        {{CarrotsRaw, PeasRaw}, true, ""},
        {{CarrotsRaw}, true, ""},
        {{CarrotsRaw, PeasRaw, PlateEntree}, false, nullptr},
        {{CarrotsRaw, CarrotsRaw}, false, nullptr},
        // Only meats, strips, shrimp and gravy may come more than once.
        {{PlateEntree, PlateEntree}, false, nullptr},
        {{PotatoMashed, PotatoMashed}, false, nullptr},
        // A second grilled piece takes the side's place; a third is too many.
        {{ChickenGrilled}, true, "main"},
        {{ChickenGrilled, ChickenGrilled}, true, "main side combo"},
        {{ChickenGrilled, ChickenGrilled, PotatoMashed}, false, nullptr},
        {{ChickenGrilled, ChickenGrilled, ChickenGrilled}, false, nullptr},
        {{SalmonGrilled, SalmonGrilled, SalmonGrilled}, false, nullptr},
        {{SteakGrilled, SalmonGrilled}, false, nullptr},
        {{Lasagna, Meatloaf}, false, nullptr},
        {{ChickenStrip, ChickenStrip, ChickenStrip}, true, "main"},
        {{ChickenStrip, ChickenStrip, ChickenStrip, ChickenStrip}, false, nullptr},
        {{Shrimp, Shrimp, Shrimp, Shrimp, Shrimp}, true, "main"},
        {{Shrimp, Shrimp, Shrimp, Shrimp, Shrimp, Shrimp}, false, nullptr},
        {{ChickenStrip, Shrimp}, false, nullptr},
        // Rolls.
        {{Kaiserroll}, true, "bread"},
        {{Kaiserroll, Cornbread}, false, nullptr},
        {{SteakGrilled, PotatoMashed, Kaiserroll}, true, "bread main side combo"},
        // Pasta: sauce or cheese, with only rolls and a plate besides.
        {{PastaBoiled, TomatoSauce, DinnerCheese}, false, nullptr},
        {{PastaBoiled, DinnerCheese}, true, "pasta"},
        {{TomatoSauce}, true, "pasta"},
        {{PastaBoiled, TomatoSauce, PlateEntree, Phouseroll}, true, "bread pasta combo"},
        {{PastaBoiled, TomatoSauce, SteakGrilled}, false, nullptr},
        // Sides: the toppings and the baked potato are one side, so are carrots and peas.
        {{PotatoBaked, DinnerCheese, BaconBits, GreenOnions}, true, "side"},
        {{CarrotsBoiled, PeasBoiled}, true, "side"},
        {{CarrotsBoiled, PeasBoiled, CornCob}, false, nullptr},
        {{PotatoMashed, PotatoBaked}, false, nullptr},
        {{Meatloaf, SteakFries}, true, "main side combo"},
        // Gravy needs a piece to cover for every portion; salmon takes none.
        {{Gravy}, false, nullptr},
        {{Gravy, SalmonGrilled}, false, nullptr},
        {{Gravy, SteakGrilled}, true, "main"},
        {{Gravy, Gravy, ChickenGrilled}, false, nullptr},
        {{Gravy, Gravy, ChickenGrilled, PotatoMashed}, true, "main side combo"},
        {{Gravy, Gravy, RibSteakGrilled, RibSteakGrilled}, true, "main side combo"},
        // Whipped cream only on grilled meat.
        {{WhipCream}, false, nullptr},
        {{WhipCream, PotatoMashed}, false, nullptr},
        {{WhipCream, HamGrilled}, true, "main"},
    };
    for (const ValidityCase& c : cases) {
        SCOPED_TRACE(Names(c.types));
        DinnerItem plate;
        for (ItemType type : c.types)
            plate.mItemCounter.IncCount(type);
        EXPECT_EQ(plate.IsItemValid(), c.valid);
        // Outside Classify the rule records nothing.
        EXPECT_EQ(Parts(plate), "");
        // Classify must reach the same verdict as IsItemValid and must leave mClassifying false
        // when it returns.
        EXPECT_EQ(plate.Classify(), c.valid);
        EXPECT_FALSE(plate.mClassifying);
        if (c.valid) {
            // Parts are compared only for legal plates; the illegal cases carry nullptr.
            EXPECT_EQ(Parts(plate), c.parts);
        }
    }
}

TEST_F(DinnerFixture, ClassifyStartsOverEachTime) {
    DinnerItem plate;
    for (ItemType type : {SteakGrilled, PotatoMashed, Kaiserroll})
        plate.mItemCounter.IncCount(type);
    // The first pass records bread, main, side and combo. The second pass must clear them all and
    // leave only pasta.
    ASSERT_TRUE(plate.Classify());
    plate.mItemCounter.ClearItems();
    plate.mItemCounter.IncCount(PastaBoiled);
    EXPECT_TRUE(plate.Classify());
    EXPECT_EQ(Parts(plate), "pasta");
}

TEST_F(DinnerFixture, CheckedAddsRefuseWhatBreaksThePlate) {
    SmartPtr<DinnerItem> shrimp = Build({Shrimp, Shrimp, Shrimp, Shrimp, Shrimp});
    // A refused add changes nothing: the plate still has five children and a count of five.
    EXPECT_FALSE(shrimp->AddIngredient(Shrimp, false));
    EXPECT_EQ(shrimp->mItems.size(), 5u);
    EXPECT_EQ(shrimp->mItemCounter.GetCount(Shrimp), 5);

    SmartPtr<DinnerItem> pot = Build({CarrotsRaw, PeasRaw});
    // The pot of raw vegetables takes nothing more, not even a plate.
    EXPECT_FALSE(pot->AddIngredient(PlateEntree, false));
    EXPECT_EQ(pot->mItems.size(), 2u);

    // The hidden portion counts, so no further gravy fits under chicken and potato.
    SmartPtr<DinnerItem> gravy = Build({ChickenGrilled, PotatoMashed, Gravy});
    EXPECT_EQ(gravy->mItemCounter.GetCount(Gravy), 2);
    EXPECT_FALSE(gravy->AddIngredient(Gravy, false));
}

// ---- Layers, display types and places ----

struct ArrangeCase {
    const char* name;
    std::vector<ItemType> adds;
    bool combo;
    std::vector<Child> children; // in drawing order
};

// Combo plates are placed from the big plate's corner, B = (-100, -50), plus the layer band's
// anchor plus the display type's adjust; single plates stack from (0, 0) by the heights.
TEST_F(DinnerFixture, LayersDisplayTypesAndPlaces) {
    // Traced from the first case: mashed potato at (-57, -40) lies (43, 10) from B, which is the
    // sum of its band's anchor and its adjust. Every expected list runs in rising layer order,
    // with toppings just above what they cover: gravy at 11 over potato at 10 and at 21 over
    // chicken at 20, cheese, onions and bacon at 11 to 13 over the baked potato, and whipped cream
    // at 22 over ham at 20. Shrimp forms count down, from Shrimp5 to Shrimp in the five-shrimp
    // case, and the first four step by (-4, -2).
    const ArrangeCase cases[] = {
        {"one gravy covers chicken and mashed potato",
         {ChickenGrilled, PotatoMashed, Gravy},
         true,
         {{PotatoMashed, PotatoMashed, 10, -57, -40},
          {Gravy, Gravy_MashedPotatos, 11, -56, -35},
          {ChickenGrilled, ChickenGrilled, 20, -37, -25},
          {Gravy, Gravy_Chicken, 21, -39, -27}}},
        {"bread, main and side spread to the anchors",
         {SteakGrilled, PotatoMashed, Kaiserroll},
         true,
         {{PotatoMashed, PotatoMashed, 10, -57, -40},
          {SteakGrilled, SteakGrilled, 20, -40, -23},
          {Kaiserroll, Kaiserroll, 30, -83, -21}}},
        {"a single main stacks on the plate",
         {SteakGrilled, PlateEntree},
         false,
         {{PlateEntree, PlateEntreeBig, 0, 0, 0}, {SteakGrilled, SteakGrilled, 20, 0, -6}}},
        {"gravy on a single steak",
         {SteakGrilled, Gravy},
         false,
         {{SteakGrilled, SteakGrilled, 20, 0, 0}, {Gravy, Gravy_Steak, 21, 2, 1}}},
        {"gravy on mashed potato alone",
         {PotatoMashed, Gravy},
         false,
         {{PotatoMashed, PotatoMashed, 10, 0, 0}, {Gravy, Gravy_MashedPotatos, 11, 3, 3}}},
        {"two chickens take the two-chicken anchors",
         {ChickenGrilled, ChickenGrilled, Kaiserroll, PlateEntree},
         true,
         {{PlateEntree, PlateEntreeBig, 0, 3, 4},
          {ChickenGrilled, ChickenGrilled, 10, -37, -35},
          {Kaiserroll, Kaiserroll, 30, -77, -34},
          {ChickenGrilled, ChickenGrilled, 40, -55, -22}}},
        {"two chickens with gravy",
         {ChickenGrilled, ChickenGrilled, Gravy},
         true,
         {{ChickenGrilled, ChickenGrilled, 10, -37, -35},
          {Gravy, Gravy_Chicken, 11, -39, -37},
          {Gravy, Gravy, 21, -41, -25},
          {ChickenGrilled, ChickenGrilled, 40, -55, -22}}},
        {"three shrimp count down their forms",
         {Shrimp, Shrimp, Shrimp},
         false,
         {{Shrimp, Shrimp3, 20, -3, 4}, {Shrimp, Shrimp2, 20, -7, 2}, {Shrimp, Shrimp, 20, -6, 5}}},
        {"five shrimp beside a side",
         {Shrimp, Shrimp, Shrimp, Shrimp, Shrimp, Parsley},
         true,
         {{Parsley, Parsley, 10, -59, -38},
          {Shrimp, Shrimp5, 20, -36, -17},
          {Shrimp, Shrimp4, 20, -40, -19},
          {Shrimp, Shrimp3, 20, -44, -21},
          {Shrimp, Shrimp2, 20, -48, -23},
          {Shrimp, Shrimp, 20, -45, -19}}},
        {"three strips fan out on the plate",
         {ChickenStrip, ChickenStrip, ChickenStrip},
         false,
         {{ChickenStrip, ChickenStrip, 20, -7, -4},
          {ChickenStrip, ChickenStrip, 20, 0, -2},
          {ChickenStrip, ChickenStrip, 20, 7, 0}}},
        {"two strips centre by truncation",
         {ChickenStrip, ChickenStrip, CornCob},
         true,
         {{CornCob, CornCob, 10, -59, -38},
          {ChickenStrip, ChickenStrip, 20, -44, -27},
          {ChickenStrip, ChickenStrip, 20, -37, -23}}},
        {"a loaded baked potato",
         {PotatoBaked, DinnerCheese, BaconBits, GreenOnions},
         false,
         {{PotatoBaked, PotatoBaked, 10, 0, 0},
          {DinnerCheese, ShreddedCheese_Potato, 11, -5, -5},
          {GreenOnions, GreenOnions_Potato, 12, 3, -1},
          {BaconBits, BaconBits_Potato, 13, -1, -3}}},
        {"bacon bits alone on a potato sit lower",
         {SteakGrilled, PotatoBaked, BaconBits},
         true,
         {{PotatoBaked, PotatoBaked, 10, -59, -38},
          {BaconBits, BaconBits_Potato, 13, -60, -39},
          {SteakGrilled, SteakGrilled, 20, -40, -23}}},
        {"green onions alone besides the plate",
         {PlateEntree, GreenOnions},
         false,
         {{PlateEntree, PlateEntreeBig, 0, 0, 0}, {GreenOnions, GreenOnions, 12, 0, -6}}},
        {"cheese beside a main shows as potato cheese",
         {Meatloaf, DinnerCheese},
         true,
         {{DinnerCheese, ShreddedCheese_Potato, 11, -56, -37}, {Meatloaf, Meatloaf, 20, -41, -25}}},
        {"cheese alone", {DinnerCheese}, false, {{DinnerCheese, DinnerCheese, 11, 0, 0}}},
        {"macaroni and cheese hides the cheese",
         {DinnerCheese, PastaBoiled},
         false,
         {{PastaBoiled, MacNCheese, 1, 0, 0}, {DinnerCheese, None, 11, 0, 0}}},
        {"pasta with sauce and a roll",
         {Kaiserroll, PastaBoiled, TomatoSauce, PlateEntree},
         true,
         {{PlateEntree, PlateEntreeBig, 0, 3, 4},
          {PastaBoiled, PastaDinnerPlate, 1, 5, 0},
          {TomatoSauce, PastaTomatoSauce, 2, 0, -11},
          {Kaiserroll, Kaiserroll, 30, -83, -21}}},
        {"sauce without pasta", {TomatoSauce}, false, {{TomatoSauce, TomatoSauce, 2, 0, 0}}},
        {"the raw pot is drawn once",
         {PeasRaw, CarrotsRaw},
         false,
         {{CarrotsRaw, CarrotsPeas_Raw, 1, 0, 0}, {PeasRaw, None, 2, 0, 0}}},
        {"boiled carrots and peas",
         {CarrotsBoiled, PeasBoiled},
         false,
         {{PeasBoiled, PeasBoiled, 10, 0, 0}, {CarrotsBoiled, CarrotsPeas, 11, 0, -4}}},
        {"boiled carrots alone", {CarrotsBoiled}, false, {{CarrotsBoiled, CarrotsBoiled, 11, 0, 0}}},
        {"whipped cream tops the child before it",
         {HamGrilled, WhipCream, PotatoMashed},
         true,
         {{PotatoMashed, PotatoMashed, 10, -57, -40},
          {HamGrilled, HamGrilled, 20, -41, -25},
          {WhipCream, WhipCream, 22, -41, -36}}},
    };
    // Each case is built through the checked adds, so a refused type fails here too. The combo
    // flag is checked before the layout.
    for (const ArrangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<DinnerItem> plate = Build(c.adds);
        EXPECT_EQ(plate->mIsCombo, c.combo);
        EXPECT_EQ(Describe(*plate), Expected(c.children));
    }
}

TEST_F(DinnerFixture, SortingAgainGivesTheSamePlate) {
    // The shared counters start over on every sort, for this plate and for the next one.
    SmartPtr<DinnerItem> first = Build({ChickenGrilled, PotatoMashed, Gravy});
    const std::vector<std::string> built = Describe(*first);
    // FinishAdd goes over the finished plate a second time, and the layout must not move.
    first->FinishAdd();
    EXPECT_EQ(Describe(*first), built);
    SmartPtr<DinnerItem> second = Build({ChickenGrilled, PotatoMashed, Gravy});
    EXPECT_EQ(Describe(*second), built);

    // Gravy that came before the potato still ends up covering both.
    SmartPtr<DinnerItem> late(new DinnerItem());
    ASSERT_TRUE(late->AddIngredient(ChickenGrilled, false));
    ASSERT_TRUE(late->AddIngredient(Gravy, false));
    // Before the potato arrives, only one gravy portion is counted.
    EXPECT_EQ(late->mItemCounter.GetCount(Gravy), 1);
    ASSERT_TRUE(late->AddIngredient(PotatoMashed, false));
    EXPECT_EQ(Describe(*late), built);
}

TEST_F(DinnerFixture, SlotsKeepTheirRowWhenPlaced) {
    SmartPtr<DinnerItem> plate = Build({SteakGrilled, PlateEntree});
    // Only the steak's slot is set. ArrangeItems must then carry the steak's y of -6 into mSlotY
    // with 80 added for slot 3.
    plate->mItems[1]->mSlot = 3;
    plate->ArrangeItems();
    EXPECT_EQ(plate->mItems[1]->mSlotY, -6 + 80);
}

// ---- Boiling, prep plates and the gravy fade ----

TEST_F(DinnerFixture, BoilingTurnsThePotIntoASide) {
    SmartPtr<DinnerItem> pot = Build({CarrotsRaw, PeasRaw});
    EXPECT_TRUE(pot->IsPrep());
    // Boiling replaces each raw count with its boiled form, so the children match the layout of
    // boiled carrots and peas.
    pot->Boil();
    EXPECT_EQ(pot->mItemCounter.GetCount(CarrotsRaw) + pot->mItemCounter.GetCount(PeasRaw), 0);
    EXPECT_EQ(pot->mItemCounter.GetCount(CarrotsBoiled), 1);
    EXPECT_EQ(pot->mItemCounter.GetCount(PeasBoiled), 1);
    EXPECT_EQ(Describe(*pot), Expected({{PeasBoiled, PeasBoiled, 10, 0, 0}, {CarrotsBoiled, CarrotsPeas, 11, 0, -4}}));
    EXPECT_FALSE(pot->IsPrep());
    // Once boiled, the pot is a legal side plate.
    EXPECT_TRUE(pot->IsItemValid());
}

TEST_F(DinnerFixture, PrepPlatesStandInForBoiledVegetables) {
    EXPECT_TRUE(Build({PeasRaw})->IsPrep());
    EXPECT_FALSE(Build({PeasBoiled})->IsPrep());

    struct Case {
        std::vector<ItemType> order;
        bool couldBePrepped;
    };
    // With true, only the order of boiled carrots and peas alone answers yes. A plate beside the
    // carrots, or peas alone, does not.
    const Case cases[] = {
        {{CarrotsBoiled, PeasBoiled}, true},
        {{PlateEntree, CarrotsBoiled}, false},
        {{PeasBoiled}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Names(c.order));
        EXPECT_EQ(Build(c.order)->ConvertCheckItemsToPrepItems(true), c.couldBePrepped);
    }

    // What is still needed moves to the raw forms in the check row only.
    SmartPtr<DinnerItem> order = Build({PlateEntree, CarrotsBoiled});
    // The check row is initialised first, and the conversion below then works on it.
    order->InitCounterCheck();
    EXPECT_TRUE(order->ConvertCheckItemsToPrepItems(false));
    const ItemCounter& counter = order->mItemCounter;
    const ItemCounterMap& map = counter.GetMap();
    // Check counts are indexed by each type's map slot. The plate is still needed, the carrot need
    // moves to the raw form, and the real count of boiled carrots stays untouched.
    EXPECT_EQ(counter.mCheckCounts[map.GetSlot(CarrotsRaw)], 1);
    EXPECT_EQ(counter.mCheckCounts[map.GetSlot(CarrotsBoiled)], 0);
    EXPECT_EQ(counter.mCheckCounts[map.GetSlot(PlateEntree)], 1);
    EXPECT_EQ(counter.GetCount(CarrotsBoiled), 1);
    // Called again, it returns false, because the carrots in the check row have already moved.
    EXPECT_FALSE(order->ConvertCheckItemsToPrepItems(false));
}

TEST_F(DinnerFixture, AllPortionsOfGravyFadeInTogether) {
    auto newFlags = [](DinnerItem& plate) {
        std::string flags;
        for (const SmartPtr<Item>& child : plate.mItems)
            flags += child->mNewItem ? '1' : '0';
        return flags;
    };

    // Drawing order: potato, gravy, chicken, gravy.
    SmartPtr<DinnerItem> covered = Build({ChickenGrilled, PotatoMashed, Gravy});
    // The fade is set to 40 before it is started on the chicken's gravy, at index 3.
    covered->SetNewItemFade(40);
    covered->StartNewItemFade(covered->mItems[3]);
    // Both gravy children, at indexes 1 and 3, are marked, since the one gravy covers both chicken
    // and potato.
    EXPECT_EQ(newFlags(*covered), "0101");
    // The running fade is kept.
    EXPECT_EQ(covered->mNewItemFade, 40);

    SmartPtr<DinnerItem> single = Build({SteakGrilled, Gravy});
    single->StartNewItemFade(single->mItems[1]);
    // With a single steak there is only one gravy child to mark.
    EXPECT_EQ(newFlags(*single), "01");

    SmartPtr<DinnerItem> potato = Build({ChickenGrilled, PotatoMashed, Gravy});
    potato->StartNewItemFade(potato->mItems[0]);
    // Starting the fade on a child that is not gravy marks that child alone.
    EXPECT_EQ(newFlags(*potato), "1000");
}

TEST_F(DinnerFixture, ConstructAndCopies) {
    SmartPtr<DinnerItem> plate = Build({SteakGrilled, PotatoMashed, Kaiserroll});
    // Construct gives a new empty Dinner and does not copy the plate's children.
    SmartPtr<ComplexItem> empty(plate->Construct());
    EXPECT_EQ(empty->mType, Dinner);
    EXPECT_EQ(empty->mPowerupIconY, 10);
    EXPECT_TRUE(empty->mItems.empty());
    EXPECT_FALSE(static_cast<DinnerItem*>(empty.get())->mClassifying);

    SmartPtr<Item> copy(plate->Duplicate());
    // The duplicate must compare equal to the full plate.
    EXPECT_TRUE(copy->IsEqual(plate));
    EXPECT_EQ(plate->DrawGravyAnim(nullptr), 0);
}

} // namespace
