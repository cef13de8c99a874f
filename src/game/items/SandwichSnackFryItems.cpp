// SandwichItem, SnackItem and FryItem: their validity rules, sorting and arranging.
#include "game/items/SandwichSnackFryItems.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <iterator>

namespace Tolo {

namespace {

bool IsCondiment(ItemType type) {
    return type == Ketchup || type == Mustard || type == Ranch;
}

// ---- Sandwich ----

constexpr int kSandwichPowerupIconY = 10;
// A repeated piece sorts this many layers above the one before it.
constexpr int kRepeatLayerStep = 20;
// Bacon strips laid one on another overlap by this much more than their heights give.
constexpr int kBaconOverlap = 5;

// Each of these may appear at most once on a sandwich; any other type, such as a patty, may
// repeat.
constexpr ItemType kSandwichSingles[] = {BottomBun, Lettuce, Tomato, TopBun, Ketchup, Mustard, Ranch};
// Cheese laid on one of these melts.
constexpr ItemType kMeltUnder[] = {BeefPatty, ChickenPatty, EggFried};

bool IsOneOf(const ItemType* begin, const ItemType* end, ItemType type) {
    for (const ItemType* t = begin; t != end; ++t)
        if (*t == type)
            return true;
    return false;
}

// ---- Snack ----

constexpr ItemType kSnackDips[] = {Ketchup, Mustard, Ranch};
// Sides count as vegetables in the snack's limits, together with the carrot, the celery and any
// toy.
constexpr ItemType kSnackSides[] = {SmallFries, SmallOnionRings, SmallCurlyFries};
constexpr ItemType kSnackOtherVeg[] = {Carrot, Celery};
constexpr ItemType kSnackMeat[] = {ChickenWing, ChickenNugget};

constexpr int kMaxSnackVeg = 4;
constexpr int kMaxSnackMeat = 6;
// With both meat and vegetables, fewer than these of each.
constexpr int kMixedVegBelow = 3;
constexpr int kMixedMeatBelow = 4;

struct SnackForm {
    ItemType mType;
    ItemType mForm;
};
// These map each food type to its picture on the snack tray; any other type keeps its own.
constexpr SnackForm kSnackForms[] = {
    {ChickenNugget, SnackNugget}, {ChickenWing, SnackWing},          {Celery, SnackCelery},
    {Carrot, SnackCarrot},        {SmallFries, SnackFries},          {SmallOnionRings, SnackOnionRings},
    {SmallCurlyFries, SnackCurlyFries},
};

ItemType GetSnackForm(ItemType type) {
    for (const SnackForm& form : kSnackForms)
        if (form.mType == type)
            return form.mForm;
    return type;
}

// Drawing companions, added in this order.
constexpr SnackForm kSnackCompanions[] = {
    {SnackTray, SnackTrayFront},
    {Ketchup, SnackDipKetchup},
    {Mustard, SnackDipMustard},
    {Ranch, SnackDipRanch},
};

// Where the pieces start in the first band and in every later one, and how each further
// piece steps (left and down).
constexpr int kFirstBandX = 35, kFirstBandY = 18;
constexpr int kLaterBandX = 50, kLaterBandY = 22;
constexpr int kStepX = -3, kStepY = 1;
// A vegetable piece moves three steps along the band and a meat piece two; once past
// kMaxBandSteps, the next piece starts a new band.
constexpr int kVegSteps = 3;
constexpr int kMeatSteps = 2;
constexpr int kMaxBandSteps = 5;

bool IsSnackVegPiece(ItemType type) {
    // The toy and the sides are laid out like vegetables.
    return type == Celery || type == Carrot || type == SnackToy || type == SmallFries || type == SmallOnionRings ||
           type == SmallCurlyFries;
}

bool IsSnackMeatPiece(ItemType type) {
    return type == ChickenNugget || type == ChickenWing;
}

bool IsSnackDipCup(ItemType type) {
    return type == SnackDipKetchup || type == SnackDipMustard || type == SnackDipRanch;
}

// ---- Fries ----

constexpr ItemType kFrySides[] = {SmallSideCont,   LargeSideCont, SmallFries,      LargeFries,
                                  SmallOnionRings, LargeOnionRings, SmallCurlyFries, LargeCurlyFries};

// The array's length is taken from its type, so it cannot disagree with the array.
template <size_t N> int CountOf(const ItemCounter& counter, const ItemType (&types)[N]) {
    return counter.GetCountOfTypes(types, static_cast<int>(N));
}

} // namespace

// ==== SandwichItem ====

SandwichItem::SandwichItem() : ComplexItem(Sandwich, *GetIngredientMap(Sandwich)) {
    // Power-up icons on a sandwich sit at y = 10.
    mPowerupIconY = kSandwichPowerupIconY;
}

SandwichItem::~SandwichItem() = default;

ComplexItem* SandwichItem::Construct() {
    return new SandwichItem();
}

void SandwichItem::FinishCreateFromLevel() {}

void SandwichItem::Draw(Graphics* g) {
    ComplexItem::Draw(g);
}

bool SandwichItem::IsItemValid() {
    // A repeated patty or cheese is allowed; a second bun, lettuce, tomato or condiment makes the
    // sandwich invalid.
    return !mItemCounter.HasMultiplesOfType(kSandwichSingles, static_cast<int>(std::size(kSandwichSingles)));
}

void SandwichItem::SortItems() {
    // The check row numbers the children of each type as they come.
    mItemCounter.ClearCheck();
    for (const SmartPtr<Item>& child : mItems) {
        const int n = mItemCounter.IncCheckCount(child->mType);
        // The nth child of a type gets kRepeatLayerStep * (n - 1) added to its layer, so a second
        // beef patty sorts 20 layers above the first.
        child->mLayer = GetLayer(child->mType) + kRepeatLayerStep * (n - 1);
    }
    SortItemsByInternalLayer();
}

void SandwichItem::ArrangeItems() {
    // y runs from 0 and drops by each placed piece's DY, so every piece stacks on the one before
    // it.
    int y = 0;
    ItemType previous = ItemType_None;
    Item* lastPlaced = nullptr;
    for (const SmartPtr<Item>& child : mItems) {
        const ItemType type = child->mType;
        // The condiments sit in a row on the top piece; nothing after them is stacked.
        if (IsCondiment(type)) {
            // A condiment listed first leaves nothing placed, and then no condiment is arranged.
            if (lastPlaced != nullptr)
                ArrangeCondiments(lastPlaced);
            return;
        }
        ItemType display = type;
        // Cheese shows melted only when the piece directly before it is a patty or a fried egg.
        if (type == Cheese)
            display = IsOneOf(std::begin(kMeltUnder), std::end(kMeltUnder), previous) ? CheeseMelt : Cheese;
        child->SetDisplayType(display);
        // A bacon strip on another bacon strip moves kBaconOverlap further, on top of the DY the
        // first strip already took away.
        if (previous == Bacon && type == Bacon)
            y -= kBaconOverlap;
        const TPoint<int> adjust = GetItemAdjust(display);
        child->SetPos(static_cast<float>(adjust.mX), static_cast<float>(y + adjust.mY));
        previous = type;
        y -= GetItemDY(display);
        lastPlaced = child;
    }
}

int SandwichItem::GetHeightFromOrigin() {
    if (mItems.empty())
        return 0;
    // The height is taken from the last child, the top of the stack: its own height less its y.
    Item* top = mItems.back();
    return static_cast<int>(static_cast<float>(top->GetHeightFromOrigin()) - top->mY);
}

// ==== SnackItem ====

SnackItem::SnackItem() : ComplexItem(Snack, *GetIngredientMap(Snack)) {}

SnackItem::~SnackItem() = default;

ComplexItem* SnackItem::Construct() {
    return new SnackItem();
}

void SnackItem::Draw(Graphics* g) {
    ComplexItem::Draw(g);
}

bool SnackItem::IsItemValid() {
    const ItemCounter& c = mItemCounter;
    const int tray = c.GetCount(SnackTray);
    const int dips = CountOf(c, kSnackDips);
    const int sides = CountOf(c, kSnackSides);
    const int toys = c.GetCount(SnackToy);
    const int veg = sides + toys + CountOf(c, kSnackOtherVeg);
    const int meat = CountOf(c, kSnackMeat);

    // Two trays make the snack invalid.
    if (tray > 1)
        return false;
    // One dip at most, and only on a tray.
    if (dips > 0 && (dips > 1 || tray == 0))
        return false;
    // Fries with onion rings is invalid, since only one side may be present.
    if (sides > 1 || veg > kMaxSnackVeg || meat > kMaxSnackMeat)
        return false;
    // Wings and nuggets never go together.
    if (c.GetCount(ChickenWing) > 0 && c.GetCount(ChickenNugget) > 0)
        return false;
    // Several toys only when nothing but the tray and the dip comes with them.
    if (toys > 1 && toys != meat + veg)
        return false;
    if (meat == 0 || veg == 0)
        return true;
    return veg < kMixedVegBelow && meat < kMixedMeatBelow;
}

bool SnackItem::HasSide() {
    return CountOf(mItemCounter, kSnackSides) > 0;
}

ToloVector2 SnackItem::GetHotSpot() {
    const ItemInfo& tray = gItemInfo[SnackTray];
    // The hot spot is the tray record's hot point, offset from the snack's position.
    return ToloVector2(mX + static_cast<float>(tray.mHotX), mY + static_cast<float>(tray.mHotY));
}

void SnackItem::CheckAddDrawItem(ItemType source, ItemType companion) {
    // The companion is added only when its source is present and it is not there yet, so sorting
    // again adds no duplicates.
    if (mItemCounter.GetCount(source) < 1 || mItemCounter.GetCount(companion) > 0)
        return;
    InternalAddItemType(companion);
    // The new child is appended at the back and gets its layer here, so the sort after this puts
    // it in place.
    mItems.back()->mLayer = GetLayer(companion);
}

void SnackItem::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        const ItemType form = GetSnackForm(child->mType);
        child->SetDisplayType(form);
        child->mLayer = GetLayer(form);
    }
    for (const SnackForm& companion : kSnackCompanions)
        CheckAddDrawItem(companion.mType, companion.mForm);
    SortItemsByInternalLayer();
}

void SnackItem::ArrangeItems() {
    if (mItems.empty())
        return;
    const ItemInfo& tray = gItemInfo[SnackTray];
    // Pieces are measured from the tray's upper-left corner, with the tray standing at the snack's
    // own point.
    const int baseX = -tray.mOriginX;
    const int baseY = -tray.mOriginY;
    int row = 0;
    int k = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        Item* child = mItems[i];
        const ItemType type = child->mType;
        if (type == SnackTray || type == SnackTrayFront) {
            child->SetPos(0.0f, 0.0f);
            continue;
        }
        // The first piece lies at (35,18). After a vegetable, k is 3 and the next lies at (26,21).
        // After a second vegetable, k is 6, above kMaxBandSteps, so the next piece starts the
        // later band at (50,22).
        const int dx = (row == 0 ? kFirstBandX : kLaterBandX) + kStepX * k;
        const int dy = (row == 0 ? kFirstBandY : kLaterBandY) + kStepY * k;
        const TPoint<int> adjust = GetItemAdjust(child->mDisplayType);
        child->SetPos(static_cast<float>(baseX + dx + adjust.mX), static_cast<float>(baseY + dy + adjust.mY));

        const ItemType next = i + 1 < mItems.size() ? mItems[i + 1]->mType : ItemType_None;
        bool newRow = false;
        if (IsSnackVegPiece(type)) {
            k += kVegSteps;
            // A switch from a vegetable piece to meat, or from meat to celery or carrot, starts a
            // new band even with steps left.
            newRow = IsSnackMeatPiece(next);
        } else if (IsSnackMeatPiece(type)) {
            k += kMeatSteps;
            newRow = next == Celery || next == Carrot;
        } else if (IsSnackDipCup(type)) {
            const ItemInfo& cup = gItemInfo[type];
            // Dip cups go to the absolute point of their own record instead of the band spot, and
            // k does not move.
            child->SetPos(static_cast<float>(baseX + cup.mAbsX), static_cast<float>(baseY + cup.mAbsY));
        }
        if (newRow || k > kMaxBandSteps) {
            ++row;
            k = 0;
        }
    }
    // The condiments are arranged on the first child after sorting.
    ArrangeCondiments(mItems.front());
}

// ==== FryItem ====

FryItem::FryItem() : ComplexItem(ItemType_Fry, *GetIngredientMap(ItemType_Fry)) {}

FryItem::~FryItem() = default;

ComplexItem* FryItem::Construct() {
    return new FryItem();
}

void FryItem::Draw(Graphics* g) {
    ComplexItem::Draw(g);
}

bool FryItem::IsItemValid() {
    return !mItemCounter.HasMultiples() && CountOf(mItemCounter, kFrySides) <= 1;
}

void FryItem::ArrangeItems() {
    if (mItems.empty())
        return;
    // The side and its container share one picture.
    for (const SmartPtr<Item>& child : mItems)
        child->SetPos(0.0f, 0.0f);
    ArrangeCondiments(mItems.front());
}

bool FryItem::CanCompareForErrorFlash(Item* other) {
    // Only fries with the same base ingredient are compared.
    return GetBaseIngredient() == other->GetBaseIngredient();
}

TRect<int> FryItem::ElementGetBoundsMinusFlair() {
    // Without children, this falls back to ElementGetBounds.
    if (mItems.empty())
        return ElementGetBounds();
    Item* first = mItems.front();
    const bool kept = mBoundingRectExact;
    mBoundingRectExact = true;
    TRect<int> rect = first->GetBoundingRect();
    mBoundingRectExact = kept;
    if (first->mNumPowerups > 0)
        rect.mHeight += kPowerupRowHeight;
    rect.mX += static_cast<int>(mX);
    rect.mY += static_cast<int>(mY);
    return rect;
}

} // namespace Tolo
