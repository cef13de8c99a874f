// DinnerItem: the plate's validity and classification, its layers and display types, where
// its parts sit, boiling, prep plates and the gravy fade.
#include "game/items/DinnerItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <iterator>
#include <utility>

namespace Tolo {

int gItemLayerGravyCount = 0;
int gItemLayerMeatCount = 0;
int gShrimpCount = 0;

namespace {

constexpr int kPowerupIconY = 10;

// Types that may come more than once on one plate.
constexpr ItemType kMultiples[] = {Gravy,      ChickenStrip,    Shrimp,       ChickenGrilled,
                                   HamGrilled, RibSteakGrilled, SteakGrilled, SalmonGrilled};
// Rolls counted together: any two of these make the plate invalid.
constexpr ItemType kRolls[] = {SplitTopRoll, Cornbread, Kaiserroll, Phouseroll};
constexpr int kMaxRolls = 1;
// In the order the validity rule walks them.
constexpr ItemType kGrilledMeats[] = {ChickenGrilled, HamGrilled, RibSteakGrilled, SalmonGrilled, SteakGrilled};
// Per-kind limits checked by IsItemValid; going over one makes the whole plate invalid.
constexpr int kMaxGrilledOfOneKind = 2;
constexpr int kMaxChickenStrips = 3;
constexpr int kMaxShrimp = 5;
// What a portion of gravy can cover (salmon takes none).
constexpr ItemType kGravyBases[] = {PotatoMashed, SteakGrilled, RibSteakGrilled, ChickenGrilled, HamGrilled};
constexpr ItemType kGravyMeats[] = {ChickenGrilled, HamGrilled, RibSteakGrilled, SteakGrilled};
constexpr ItemType kPotatoToppings[] = {DinnerCheese, BaconBits, GreenOnions};

// The form gravy takes over the child drawn just before it.
constexpr std::pair<ItemType, ItemType> kGravyForms[] = {{PotatoMashed, Gravy_MashedPotatos},
                                                         {ChickenGrilled, Gravy_Chicken},
                                                         {HamGrilled, Gravy_Ham},
                                                         {RibSteakGrilled, Gravy_RibSteak},
                                                         {SteakGrilled, Gravy_Steak}};

// A child type and the sort layer GetItemLayer gives it.
struct DinnerLayer {
    ItemType type;
    int layer;
};

// Grilled meats and gravy depend on the plate and are not listed.
constexpr DinnerLayer kDinnerLayers[] = {
    {PlateEntree, 0},   {CarrotsRaw, 1},    {PastaBoiled, 1},    {TomatoSauce, 2},  {PeasRaw, 2},
    {Parsley, 10},      {CornCob, 10},      {SteakFries, 10},    {PeasBoiled, 10},  {PotatoBaked, 10},
    {PotatoMashed, 10}, {DinnerCheese, 11}, {CarrotsBoiled, 11}, {GreenOnions, 12}, {BaconBits, 13},
    {ChickenStrip, 20}, {Shrimp, 20},       {Lasagna, 20},       {Meatloaf, 20},    {WhipCream, 22},
    {SplitTopRoll, 30}, {Cornbread, 30},    {Kaiserroll, 30},    {Phouseroll, 30},
};
// Layer values GetItemLayer hands out beyond the table: the first grilled meat takes the main
// layer, and later pieces take the side layer. Gravy takes a topping layer just above what it
// covers, two chickens take a layer of their own, and unlisted types take kOtherLayer.
constexpr int kOtherLayer = 100;
constexpr int kMainLayer = 20;
constexpr int kSideLayer = 10;
constexpr int kSideToppingLayer = 11;
constexpr int kMainToppingLayer = 21;
constexpr int kTwoChickensLayer = 40;

// Layers below the lowest band have no anchor on the big plate.
struct AnchorBand {
    // A child is placed by the first band, in table order, whose lowestLayer its layer reaches.
    // Each band has one anchor for a plate of two grilled chickens and one for any other plate.
    int lowestLayer;
    int twoChickensX, twoChickensY;
    int otherwiseX, otherwiseY;
};

constexpr AnchorBand kAnchorBands[] = {
    {40, 41, 28, 18, 28}, // a lone chicken of two
    {30, 24, 15, 18, 28}, // rolls
    {20, 59, 25, 59, 25}, // mains
    {10, 59, 15, 41, 12}, // sides and toppings
};

// Shrimp and the first shrimp form sit this far from their place.
constexpr int kShrimpDX = -6;
constexpr int kShrimpDY = 5;
// Chicken strips fan out this far from each other, centred.
constexpr int kStripDX = 7;
constexpr int kStripDY = 4;
// Bacon bits alone on a potato sit this much lower.
constexpr int kLoneBaconBitsDY = 2;

// The first shrimp form is Shrimp2; the potato forms of bacon bits and green onions lie this
// far above the plain types.
constexpr int kShrimpFormBase = 238;
constexpr int kPotatoFormOffset = 116;

// Relies on the grilled meats lying contiguously in the enum from ChickenGrilled to SteakGrilled.
bool IsGrilledMeat(ItemType type) { return type >= ChickenGrilled && type <= SteakGrilled; }

bool IsShrimpForm(ItemType type) { return type >= Shrimp2 && type <= Shrimp5; }

bool IsPotatoToppingForm(ItemType type) {
    return type == ShreddedCheese_Potato || type == BaconBits_Potato || type == GreenOnions_Potato;
}

// Maps a gravy form back to the piece it covers. A form not in the table falls back to
// ChickenGrilled.
ItemType GravyBaseOf(ItemType form) {
    for (const auto& entry : kGravyForms)
        if (entry.second == form)
            return entry.first;
    return ChickenGrilled;
}

// Passes the array's element count, taken from its type, to the counter.
template <size_t N>
int CountOf(const ItemCounter& counter, const ItemType (&types)[N]) {
    return counter.GetCountOfTypes(types, static_cast<int>(N));
}

// Looks up a type's drawing metrics in the global item table, indexed by type.
const ItemInfo& Info(ItemType type) { return gItemInfo[type]; }

} // namespace

// Starts with no parts recorded; Classify fills the flags.
DinnerItem::DinnerItem()
    : ComplexItem(Dinner, *GetIngredientMap(Dinner)), mHasBread(0), mHasMain(0), mHasSide(0), mIsPasta(0),
      mIsCombo(false), mClassifying(false) {
    mPowerupIconY = kPowerupIconY;
}

DinnerItem::~DinnerItem() = default;

ComplexItem* DinnerItem::Construct() { return new DinnerItem(); }

void DinnerItem::Draw(Graphics* g) { ComplexItem::Draw(g); }

void DinnerItem::DrawChild(Graphics* g, Item* item) { ComplexItem::DrawChild(g, item); }

int DinnerItem::DrawGravyAnim(Graphics*) { return 0; }

// ---- Validity and classification ----

bool DinnerItem::IsItemValid() {
    // Rules are checked in order, and several return early. On those paths, flags recorded under
    // mClassifying before the return stay set, such as mHasBread before the pasta rule.
    const ItemCounter& c = mItemCounter;

    // Plates where a type outside kMultiples shows up more than once are rejected.
    if (c.HasMultiplesExceptOfTypes(kMultiples, static_cast<int>(std::size(kMultiples))))
        return false;

    // Raw vegetables are a prep plate: valid only when they make up the entire total, and the
    // later rules are skipped.
    const int raw = c.GetCount(CarrotsRaw) + c.GetCount(PeasRaw);
    if (raw > 0)
        return c.mTotal == raw;

    const int rolls = CountOf(c, kRolls);
    if (rolls > kMaxRolls)
        return false;
    if (rolls == 1 && mClassifying)
        mHasBread = 1;

    // A pasta plate may add only a roll, the plate itself and one of sauce or cheese. Pasta with
    // cheese is valid; pasta with sauce and cheese (two) is not.
    if (c.GetCount(PastaBoiled) > 0 || c.GetCount(TomatoSauce) > 0) {
        if (mClassifying)
            mIsPasta = 1;
        const int sauceAndCheese = c.GetCount(TomatoSauce) + c.GetCount(DinnerCheese);
        return sauceAndCheese <= 1 &&
               c.mTotal == rolls + c.GetCount(PastaBoiled) + c.GetCount(PlateEntree) + sauceAndCheese;
    }

    // Baked potato and its toppings count as one side, and boiled carrots and peas as one more.
    // Mashed potato, parsley, fries and corn each count per piece.
    int sides = 0;
    if (CountOf(c, kPotatoToppings) > 0 || c.GetCount(PotatoBaked) > 0)
        ++sides;
    if (c.GetCount(CarrotsBoiled) > 0 || c.GetCount(PeasBoiled) > 0)
        ++sides;
    sides += c.GetCount(PotatoMashed) + c.GetCount(Parsley) + c.GetCount(SteakFries) + c.GetCount(CornCob);
    int mains = c.GetCount(Lasagna) + c.GetCount(Meatloaf);

    bool grilled = false;
    // Each grilled kind present adds one main. With two grilled chickens alone, mains is 1 and
    // sides is 1, which is valid. Adding mashed potato makes sides 2, which is invalid.
    for (ItemType meat : kGrilledMeats) {
        const int count = c.GetCount(meat);
        if (count > 0) {
            ++mains;
            grilled = true;
        }
        // The second piece takes the side's place.
        if (count > 1)
            ++sides;
        if (count > kMaxGrilledOfOneKind)
            return false;
    }

    const int strips = c.GetCount(ChickenStrip);
    if (strips > kMaxChickenStrips)
        return false;
    if (strips > 0)
        ++mains;
    const int shrimp = c.GetCount(Shrimp);
    if (shrimp > kMaxShrimp)
        return false;
    if (shrimp > 0)
        ++mains;

    if (mains > 1 || sides > 1)
        return false;
    // Each portion of gravy needs a piece it can cover.
    if (c.GetCount(Gravy) > CountOf(c, kGravyBases))
        return false;
    // Whip cream is allowed only together with some grilled meat.
    if (c.GetCount(WhipCream) > 0 && !grilled)
        return false;

    if (mClassifying) {
        if (sides == 1)
            mHasSide = 1;
        if (mains == 1)
            mHasMain = 1;
    }
    return true;
}

// Flags are cleared first because IsItemValid only ever sets them. A roll with meatloaf gives
// bread 1 and main 1, so the plate is a combo. A valid pasta plate with a roll is also a combo.
bool DinnerItem::Classify() {
    mHasBread = 0;
    mHasMain = 0;
    mHasSide = 0;
    mIsPasta = 0;
    mIsCombo = false;
    mClassifying = true;
    const bool valid = IsItemValid();
    mClassifying = false;
    const int parts = mHasBread + (mHasSide != 0) + (mHasMain != 0) + (mIsPasta != 0);
    mIsCombo = parts >= 2;
    return valid;
}

// ---- Sorting ----

bool DinnerItem::HasTwoChickens() const { return mItemCounter.GetCount(ChickenGrilled) == 2; }

// Depends on the two global counters being reset by SortItems and on children being visited in
// order. Only the first grilled meat becomes the main, and every later piece drops to the side
// layer.
int DinnerItem::GetItemLayer(ItemType type) {
    if (IsGrilledMeat(type)) {
        if (gItemLayerMeatCount++ == 0)
            return type == ChickenGrilled && HasTwoChickens() ? kTwoChickensLayer : kMainLayer;
        return kSideLayer;
    }
    // Only the first gravy child picks its layer by what it will cover. Later ones, including the
    // ones SortItems adds, take the side topping layer.
    if (type == Gravy) {
        if (gItemLayerGravyCount++ != 0)
            return kSideToppingLayer;
        if (CountOf(mItemCounter, kGravyMeats) > 0)
            return kMainToppingLayer;
        if (mItemCounter.GetCount(PotatoMashed) > 0)
            return kSideToppingLayer;
        // Reads mHasMain, so Classify must have run first.
        return mHasMain == 0 ? kMainToppingLayer : kSideToppingLayer;
    }
    for (const DinnerLayer& entry : kDinnerLayers)
        if (entry.type == type)
            return entry.layer;
    return kOtherLayer;
}

// previous is the raw type of the child just before in sorted order. Gravy at the main topping
// layer follows the main, so it takes that main's gravy form.
ItemType DinnerItem::GetDisplayType(ItemType type, ItemType previous) {
    const ItemCounter& c = mItemCounter;
    switch (type) {
    case Gravy:
        for (const auto& entry : kGravyForms)
            if (entry.first == previous)
                return entry.second;
        return Gravy;
    case PlateEntree:
        return PlateEntreeBig;
    case TomatoSauce:
        return c.GetCount(PastaBoiled) > 0 ? PastaTomatoSauce : TomatoSauce;
    case DinnerCheese:
        // Cheese on pasta is not drawn on its own; the pasta is drawn as MacNCheese instead.
        if (c.GetCount(PastaBoiled) > 0)
            return ItemType_None;
        if (c.GetCount(BaconBits) > 0 || c.GetCount(GreenOnions) > 0 || c.GetCount(PotatoBaked) > 0 || mHasMain != 0)
            return ShreddedCheese_Potato;
        return DinnerCheese;
    case CarrotsRaw:
    case PeasRaw:
        // The pot is drawn once, for the first of its vegetables.
        return previous != CarrotsRaw && previous != PeasRaw ? CarrotsPeas_Raw : ItemType_None;
    // Counts down from the shrimp total set by SortItems. With three shrimp, the first gets
    // kShrimpFormBase + 3, the next kShrimpFormBase + 2, and the last, with n at 1, the plain
    // Shrimp.
    case Shrimp: {
        const int n = gShrimpCount--;
        return n == 1 ? Shrimp : ItemType(kShrimpFormBase + n);
    }
    case BaconBits:
    case GreenOnions:
        // Alone on the plate apart from the plate itself, the topping is drawn plain; otherwise it
        // uses its potato form.
        if (c.mTotal - c.GetCount(PlateEntree) == 1)
            return type;
        return ItemType(type + kPotatoFormOffset);
    case CarrotsBoiled:
        return c.GetCount(PeasBoiled) > 0 ? CarrotsPeas : CarrotsBoiled;
    case PastaBoiled:
        return c.GetCount(DinnerCheese) > 0 ? MacNCheese : PastaDinnerPlate;
    default:
        return type;
    }
}

// Classify comes first because layers and display types read mHasMain.
void DinnerItem::SortItems() {
    Classify();

    gItemLayerGravyCount = 0;
    gItemLayerMeatCount = 0;
    // GetDisplayType counts this down, one per shrimp child.
    gShrimpCount = mItemCounter.GetCount(Shrimp);

    // One portion of gravy covers every piece it can cover.
    const int gravy = mItemCounter.GetCount(Gravy);
    if (gravy > 0) {
        // Adds gravy children until there is one per base. One gravy with mashed potato and two
        // grilled steaks gives three bases, so two more are added.
        for (int n = gravy, bases = CountOf(mItemCounter, kGravyBases); n < bases; ++n)
            InternalAddItemType(Gravy);
    }

    for (const SmartPtr<Item>& child : mItems)
        child->mLayer = GetItemLayer(child->mType);
    // Display types are picked after sorting, because a gravy form depends on the child drawn just
    // before it.
    SortItemsByInternalLayer();

    ItemType previous = ItemType_None;
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetDisplayType(child->mType, previous));
        previous = child->mType;
    }
}

// ---- Arranging ----

void DinnerItem::ArrangeItems() {
    // A combo plate's parts are placed relative to the big plate's origin, moved by the negated
    // origin.
    int baseX = 0;
    int baseY = 0;
    if (mIsCombo) {
        baseX = -Info(PlateEntreeBig).mOriginX;
        baseY = -Info(PlateEntreeBig).mOriginY;
    }
    const bool twoChickens = HasTwoChickens();
    const int strips = mItemCounter.GetCount(ChickenStrip);
    const bool potatoBaked = mItemCounter.GetCount(PotatoBaked) > 0;
    const bool loneBaconBits = mItemCounter.GetCount(GreenOnions) == 0 && mItemCounter.GetCount(DinnerCheese) == 0;

    int height = 0;
    int strip = 0;
    Item* previous = nullptr;
    for (const SmartPtr<Item>& childRef : mItems) {
        Item* child = childRef.get();
        const ItemType display = child->mDisplayType;
        const ItemInfo& info = Info(display);

        bool anchored = false;
        int anchorX = 0;
        int anchorY = 0;
        // Bands are checked from the highest down. A layer of 21 stops at the 20 band, giving (59,
        // 25) plus the part's adjust. Layers below 10, such as the plate, raw vegetables, pasta
        // and sauce, have no anchor.
        for (const AnchorBand& band : kAnchorBands) {
            if (child->mLayer >= band.lowestLayer) {
                anchored = true;
                anchorX = (twoChickens ? band.twoChickensX : band.otherwiseX) + info.mAdjustX;
                anchorY = (twoChickens ? band.twoChickensY : band.otherwiseY) + info.mAdjustY;
                break;
            }
        }
        // The place an anchored part takes on a combo plate; parts of a single plate take their
        // places from the plate's corner.
        const int placeX = mIsCombo ? anchorX + baseX : 0;
        const int placeY = mIsCombo ? anchorY + baseY : 0;

        // A gravy form is shifted by the gap between its base's origin and its own, so it lines up
        // over the piece it covers.
        if (child->mType == Gravy && display != Gravy) {
            const ItemType base = GravyBaseOf(display);
            child->SetPos(float(placeX - (Info(base).mOriginX - info.mOriginX) + info.mAbsX),
                          float(placeY - (Info(base).mOriginY - info.mOriginY) + info.mAbsY));
        } else if (child->mType == WhipCream) {
            // Whip cream sits on the child before it, raised by that child's height step. As the
            // first child it goes to the corner.
            if (previous == nullptr)
                child->SetPos(0.0f, 0.0f);
            else
                child->SetPos(previous->mX, previous->mY - float(GetItemDY(previous->mDisplayType)));
        } else if (display == ItemType_None) {
            // Not drawn, so not placed.
        } else if (IsPotatoToppingForm(display)) {
            int x = placeX;
            int y = placeY;
            // On a baked potato, the topping is moved by the difference between the potato's
            // origin and the topping's.
            if (potatoBaked) {
                x -= Info(PotatoBaked).mOriginX - info.mOriginX;
                y -= Info(PotatoBaked).mOriginY - info.mOriginY;
            }
            x += info.mAbsX;
            y += info.mAbsY;
            if (display == BaconBits_Potato && loneBaconBits)
                y += kLoneBaconBitsDY;
            child->SetPos(float(x), float(y));
        } else if (IsShrimpForm(display)) {
            const ItemInfo& shrimp = Info(Shrimp);
            // Shrimp forms are placed relative to the plain shrimp's position and origin.
            int x = info.mAbsX - shrimp.mAbsX - shrimp.mOriginX;
            int y = info.mAbsY - shrimp.mAbsY - shrimp.mOriginY;
            if (mIsCombo) {
                x += anchorX + baseX;
                y += anchorY + baseY;
            }
            child->SetPos(float(x + kShrimpDX), float(y + kShrimpDY));
        } else {
            int offsetX = 0;
            int offsetY = 0;
            if (display == Shrimp) {
                offsetX = kShrimpDX;
                offsetY = kShrimpDY;
            } else if (display == ChickenStrip) {
                // Integer division truncates toward zero, as the fan's centring expects.
                offsetX = kStripDX * strip + (kStripDX * (1 - strips)) / 2;
                offsetY = kStripDY * strip + 2 * (1 - strips);
                ++strip;
            }
            if (mIsCombo && anchored) {
                child->SetPos(float(offsetX + anchorX + baseX), float(offsetY + anchorY + baseY));
            } else {
                if (mIsCombo) {
                    offsetX += info.mAdjustX;
                    offsetY += info.mAdjustY;
                }
                // Unanchored parts stack: each goes at the running height, and height then falls
                // by the part's step, so the next part is drawn higher.
                child->SetPos(float(offsetX), float(offsetY + height));
                height -= GetItemDY(display);
            }
        }
        previous = child;
    }
}

// ---- Boiling, prep plates and fading ----

void DinnerItem::Boil() {
    // Rebuild runs only when some vegetable actually changed.
    bool changed = false;
    for (const SmartPtr<Item>& child : mItems) {
        if (child->mType == CarrotsRaw) {
            child->SetType(CarrotsBoiled);
            changed = true;
        } else if (child->mType == PeasRaw) {
            child->SetType(PeasBoiled);
            changed = true;
        }
    }
    if (changed)
        Rebuild();
}

bool DinnerItem::IsPrep() {
    // Counts raw carrots and peas against the total, so an empty plate also passes.
    return mItemCounter.mTotal == mItemCounter.GetCount(CarrotsRaw) + mItemCounter.GetCount(PeasRaw);
}

bool DinnerItem::ConvertCheckItemsToPrepItems(bool test) {
    // The test asks only whether two or more boiled pieces are present. Otherwise each boiled type
    // is paired with its raw form and handed to the counter.
    if (test)
        return mItemCounter.GetCount(CarrotsBoiled) + mItemCounter.GetCount(PeasBoiled) >= 2;
    const std::pair<ItemType, ItemType> pairs[] = {{CarrotsBoiled, CarrotsRaw}, {PeasBoiled, PeasRaw}};
    return mItemCounter.ConvertCheckItems(pairs, static_cast<int>(std::size(pairs)));
}

void DinnerItem::StartNewItemFade(Item* item) {
    item->mNewItem = true;
    // When several gravy children exist, all of them are marked new so their fades run together.
    if (item->mType == Gravy && mItemCounter.GetCount(Gravy) > 1)
        for (const SmartPtr<Item>& child : mItems)
            if (child->mType == Gravy)
                child->mNewItem = true;
}

} // namespace Tolo
