/*
 * Answers type questions from fixed tables and the enum order. Prepared types reduce step by step
 * to a simpler type until a fixed point, which gives the container type. The predicates test
 * contiguous ranges of the enum. Back and front masks come from a table of image globals, and the
 * ingredient tests look inside a complex item's counter or match a plain item's own type and prune
 * category.
 */
#include "game/items/ItemTypeRelations.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {

// Bounds of the range GetSimplestType walks in; a type outside it is returned as it is.
constexpr ItemType kFirstPrepared = SmallCola;
constexpr ItemType kLastPrepared = TomatoSoup;

// Both ends are inclusive.
bool InRange(ItemType type, ItemType first, ItemType last) { return type >= first && type <= last; }

// One reduction step: a prepared type and the type it was made from.
struct Simpler {
    ItemType mType;
    ItemType mSimpler;
};

// The prepared types whose simpler type does not depend on the context.
const Simpler kSimplerTypes[] = {
    {SmallCola, SmallDrinkCont},
    {SmallOrangeSoda, SmallDrinkCont},
    {SmallLemonLimeSoda, SmallDrinkCont},
    {SmallChocolateShakePre, SmallDrinkCont},
    {SmallStrawberryShakePre, SmallDrinkCont},
    {LargeCola, LargeDrinkCont},
    {LargeOrangeSoda, LargeDrinkCont},
    {LargeLemonLimeSoda, LargeDrinkCont},
    {LargeChocolateShakePre, LargeDrinkCont},
    {LargeStrawberryShakePre, LargeDrinkCont},
    {SmallVanillaColaFloat, SmallVanillaShakePre},
    {SmallVanillaShake, SmallVanillaShakePre},
    {LargeVanillaColaFloat, LargeVanillaShakePre},
    {LargeVanillaShake, LargeVanillaShakePre},
    {SmallChocolateShake, SmallChocolateShakePre},
    {LargeChocolateShake, LargeChocolateShakePre},
    {SmallStrawberryShake, SmallStrawberryShakePre},
    {LargeStrawberryShake, LargeStrawberryShakePre},
    {SmallFries, SmallSideCont},
    {SmallOnionRings, SmallSideCont},
    {SmallCurlyFries, SmallSideCont},
    {LargeFries, LargeSideCont},
    {LargeOnionRings, LargeSideCont},
    {LargeCurlyFries, LargeSideCont},
    {SmallVanillaSundae, SmallSundaeCont},
    {SmallChocolateSundae, SmallSundaeCont},
    {SmallStrawberrySundae, SmallSundaeCont},
    {LargeVanillaSundae, LargeSundaeCont},
    {LargeChocolateSundae, LargeSundaeCont},
    {LargeStrawberrySundae, LargeSundaeCont},
    {MilkBowl, Bowl},
    {ChickenSoup, Bowl},
    {PotatoSoup, Bowl},
    {TomatoSoup, Bowl},
    {FlakesMilkBowl, FlakesBowl},
    {FruityOsMilkBowl, FruityOsBowl},
    {OatmealMilkBowl, OatmealBowl},
    {Coffee, CoffeeMug},
    {MilkMug, CoffeeMug},
    {HotChocolate, FudgeMug},
    {MilkGlass, Glass},
    {OJ, Glass},
    {Toast, Bread},
    {Waffle, WaffleRaw},
    {EnglishMuffin, EnglishMuffinRaw},
    {CarrotsBoiled, CarrotsRaw},
    {PeasBoiled, PeasRaw},
    {PotatoBaked, PotatoRaw},
    {PotatoMashed, PotatoRaw},
    {PastaBoiled, PastaRaw},
    {ChickenGrilled, ChickenRaw},
    {HamGrilled, HamRaw},
    {RibSteakGrilled, RibSteakRaw},
    {SalmonGrilled, SalmonRaw},
    {SteakGrilled, SteakRaw},
};

// Which resource globals hold a type's masks; null pointers for none.
struct Masks {
    // Addresses of the image globals, not their values, so a lookup returns whatever the global
    // holds at call time; a null address means no mask on that side.
    ItemType mType;
    Image** mBack;
    Image** mFront;
};

// Filled drinks, sides and sundaes share their empty container's masks; the mugs, the side cups
// and the snack tray have a front mask only, and the milk-filled cereal bowls a back mask only.
const Masks kMasks[] = {
    {SnackTray, nullptr, &IMAGE_FOOD_SnackTrayFront},
    {SmallDrinkCont, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallCola, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallOrangeSoda, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallLemonLimeSoda, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallVanillaShakePre, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallChocolateShakePre, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallStrawberryShakePre, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallVanillaShake, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallChocolateShake, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {SmallStrawberryShake, &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
    {LargeDrinkCont, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeCola, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeOrangeSoda, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeLemonLimeSoda, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeVanillaShakePre, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeChocolateShakePre, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeStrawberryShakePre, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeVanillaShake, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeChocolateShake, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {LargeStrawberryShake, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
    {SmallSideCont, nullptr, &IMAGE_CONT_SIDESFRONT_SM},
    {SmallFries, nullptr, &IMAGE_CONT_SIDESFRONT_SM},
    {SmallOnionRings, nullptr, &IMAGE_CONT_SIDESFRONT_SM},
    {SmallCurlyFries, nullptr, &IMAGE_CONT_SIDESFRONT_SM},
    {LargeSideCont, nullptr, &IMAGE_CONT_SIDESFRONT_LG},
    {LargeFries, nullptr, &IMAGE_CONT_SIDESFRONT_LG},
    {LargeOnionRings, nullptr, &IMAGE_CONT_SIDESFRONT_LG},
    {LargeCurlyFries, nullptr, &IMAGE_CONT_SIDESFRONT_LG},
    {SmallSundaeCont, &IMAGE_CONT_SUNDAEBACK_SM, &IMAGE_CONT_SUNDAEFRONT_SM},
    {SmallVanillaSundae, &IMAGE_CONT_SUNDAEBACK_SM, &IMAGE_CONT_SUNDAEFRONT_SM},
    {SmallChocolateSundae, &IMAGE_CONT_SUNDAEBACK_SM, &IMAGE_CONT_SUNDAEFRONT_SM},
    {SmallStrawberrySundae, &IMAGE_CONT_SUNDAEBACK_SM, &IMAGE_CONT_SUNDAEFRONT_SM},
    {LargeSundaeCont, &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
    {LargeVanillaSundae, &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
    {LargeChocolateSundae, &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
    {LargeStrawberrySundae, &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
    {Glass, &IMAGE_GLASS_BACK, &IMAGE_GLASS_FRONT},
    {MilkGlass, &IMAGE_GLASS_BACK, &IMAGE_GLASS_FRONT},
    {OJ, &IMAGE_GLASS_BACK, &IMAGE_GLASS_FRONT},
    {CoffeeMug, nullptr, &IMAGE_COFFEEMUG_FRONT},
    {Coffee, nullptr, &IMAGE_COFFEEMUG_FRONT},
    {HotChocolate, nullptr, &IMAGE_COFFEEMUG_FRONT},
    {MilkMug, nullptr, &IMAGE_COFFEEMUG_FRONT},
    {FudgeMug, nullptr, &IMAGE_COFFEEMUG_FRONT},
    {Bowl, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    {MilkBowl, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    {FlakesBowl, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    {FruityOsBowl, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    {OatmealBowl, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    {FlakesMilkBowl, &IMAGE_BOWL_BACK, nullptr},
    {FruityOsMilkBowl, &IMAGE_BOWL_BACK, nullptr},
    {OatmealMilkBowl, &IMAGE_BOWL_BACK, nullptr},
};

// Linear scan; the first row for a type wins, and a type without a row gets null.
const Masks* FindMasks(ItemType type) {
    for (const Masks& masks : kMasks)
        if (masks.mType == type)
            return &masks;
    return nullptr;
}

} // namespace

// The context lets one type reduce differently depending on which finished item the walk began
// from; only the cases in the switch read it.
ItemType GetSimplerType(ItemType type, ItemType context) {
    switch (type) {
    case SmallVanillaShakePre:
        // In a vanilla cola float the shake base was poured onto cola, so the step leads to the
        // cola; anywhere else it leads to the empty cup.
        return context == SmallVanillaColaFloat ? SmallCola : SmallDrinkCont;
    case LargeVanillaShakePre:
        return context == LargeVanillaColaFloat ? LargeCola : LargeDrinkCont;
    case FlakesBowl:
    case FruityOsBowl:
    case OatmealBowl:
        // A dry bowl on its own was poured into an empty bowl; inside a milk bowl's walk the
        // milk came first.
        return context == type ? Bowl : MilkBowl;
    case FudgeMug:
        // In hot chocolate the milk came before the fudge, so the step is to the milk mug; a fudge
        // mug on its own came from a coffee mug.
        return context == HotChocolate ? MilkMug : CoffeeMug;
    default:
        break;
    }
    // A type not in the table is its own simpler type, which ends the walk in GetSimplestType.
    for (const Simpler& simpler : kSimplerTypes)
        if (simpler.mType == type)
            return simpler.mSimpler;
    return type;
}

// The original type stays the context at every step, so the switch cases know what the walk
// started from; SmallCola steps to SmallDrinkCont, which reduces no further, so SmallDrinkCont is
// returned.
ItemType GetSimplestType(ItemType type) {
    ItemType current = type;
    while (InRange(current, kFirstPrepared, kLastPrepared)) {
        const ItemType next = GetSimplerType(current, type);
        // A fixed point stops the loop, so an unlisted type inside the range cannot loop forever.
        if (next == current)
            break;
        current = next;
    }
    return current;
}

// The container is whatever the walk ends at, which for a type outside the prepared range is the
// type itself.
ItemType GetContainerType(ItemType type) { return GetSimplestType(type); }

// Maps large containers and large prepared types to their small counterparts; anything else, small
// types included, comes back unchanged.
ItemType GetSmallVersion(ItemType type) {
    switch (type) {
    case LargeDrinkCont:
        return SmallDrinkCont;
    case LargeSideCont:
        return SmallSideCont;
    case LargeSundaeCont:
        return SmallSundaeCont;
    default:
        break;
    }
    // From the colas to the sundaes each large type follows its small one.
    if (InRange(type, LargeCola, LargeStrawberrySundae) && (type - SmallCola) % 2 == 1)
        return static_cast<ItemType>(type - 1);
    return type;
}

// These predicates depend on the enum keeping each group contiguous; a new type inserted inside a
// range joins that group.
bool IsItemContainer(ItemType type) { return InRange(type, SmallDrinkCont, LargeSundaeCont); }
bool IsItemDrink(ItemType type) { return InRange(type, SmallCola, LargeLemonLimeSoda); }
bool IsItemSide(ItemType type) { return InRange(type, SmallFries, LargeCurlyFries); }
bool IsItemMilkShakePre(ItemType type) { return InRange(type, SmallVanillaShakePre, LargeStrawberryShakePre); }
bool IsItemMilkShake(ItemType type) { return InRange(type, SmallVanillaShake, LargeStrawberryShake); }
bool IsItemSundae(ItemType type) { return InRange(type, SmallVanillaSundae, LargeStrawberrySundae); }

// Null when the type has no row or no mask on that side.
Image* GetBackMaskImage(ItemType type) {
    const Masks* masks = FindMasks(type);
    return masks != nullptr && masks->mBack != nullptr ? *masks->mBack : nullptr;
}

Image* GetFrontMaskImage(ItemType type) {
    const Masks* masks = FindMasks(type);
    return masks != nullptr && masks->mFront != nullptr ? *masks->mFront : nullptr;
}

// The type indexes gItemInfo directly with no range check, so it must be a valid type.
int GetLayer(ItemType type) { return gItemInfo[type].mLayer; }
int GetItemDY(ItemType type) { return gItemInfo[type].mHeight; }

TPoint<int> GetItemOrigin(ItemType type) {
    const ItemInfo& info = gItemInfo[type];
    return TPoint<int>(info.mOriginX, info.mOriginY);
}

TPoint<int> GetItemAdjust(ItemType type) {
    const ItemInfo& info = gItemInfo[type];
    return TPoint<int>(info.mAdjustX, info.mAdjustY);
}

// Any other letter, upper case included, gives kNoItemType.
ItemType GetSaladIngredientByLetter(char letter) {
    switch (letter) {
    case 'c':
        return Croutons;
    case 'l':
        return Lettuce;
    case 'o':
        return Onions;
    case 't':
        return Tomato;
    case 'v':
        return Olives;
    default:
        return kNoItemType;
    }
}

// A negative category means any category. A complex item needs at least one counted piece of the
// type and, when a category is given, such a piece in that category; a plain item must be that
// type itself, with a matching category if one is given.
bool ItemHasIngredient(Item* item, ItemType type, int pruneCategory) {
    if (item->IsComplex()) {
        auto* dish = static_cast<ComplexItem*>(item);
        return dish->mItemCounter.GetCount(type) >= 1 &&
               (pruneCategory < 0 ||
                dish->HasIngreidentWithPruneType(type, static_cast<ItemPruneCategory>(pruneCategory)));
    }
    return item->mType == type && (pruneCategory < 0 || pruneCategory == static_cast<int>(item->mPruneCategory));
}

// Returns true on the first type found; an empty list gives false.
bool ItemHasIngredient(Item* item, const ItemType* types, int count, int pruneCategory) {
    for (int i = 0; i < count; ++i)
        if (ItemHasIngredient(item, types[i], pruneCategory))
            return true;
    return false;
}

} // namespace Tolo
