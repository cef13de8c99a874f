/*
 * Builds recipe pages for the tutorial dialog and, in book mode, a recipe book. InitFromInfo
 * clears the rows and calls DoInitFromInfo, which picks one builder by string id, special type,
 * category, item type or display item. Each builder appends terms through AddElement, which gives
 * word-wrapped text a row of its own. PositionElements then centres each row's elements on a
 * common middle, gives unsized wrapped text the width of the widest row and resizes the dialog. In
 * book mode mCurPage holds either a recipe's index in the sorted mRecipes (0 and up) or a negative
 * index-page value, and DoNextRecipe shows the matching page.
 */
#include "game/screens/TutorialDialog.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/items/GroupItem.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/Item.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypeRelations.h"
#include "game/items/PizzaItem.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Station.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/StationBuilders.h"
#include "game/screens/Element_Text.h"
#include "game/screens/RecipeIndex.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <set>

namespace Tolo {

namespace {
constexpr int kStrHeader = 132;
constexpr int kStrBookHeader = 133;
constexpr int kStrAccept = 134;
constexpr int kStrBack = 135;
constexpr int kStrClose = 136;
constexpr int kStrIndex = 139;
constexpr int kStrSaladName = 142;
constexpr int kSaladChoiceString = 233;
constexpr int kSaladToppingsString = 249;
constexpr int kJamString = 377;
constexpr int kTitleColour = 0x401500;
constexpr int kTextColour = 0xAB4D0F;
constexpr int kElementGap = 20;
constexpr int kMinContentWidth = 400;
constexpr int kBookWidth = 650;
constexpr int kBookHeight = 520;
constexpr int kBookTop = 105;
constexpr int kPageTop = 110;
constexpr int kCategoryVeg = 24;
constexpr int kCategoryPasta = 25;
constexpr int kCategoryPizza = 26;
constexpr int kMinCloseWidth = 120;

// True only for an Element_Text with word wrap on.
bool IsWrappedText(Element* element) {
    auto* text = dynamic_cast<Element_Text*>(element);
    return text != nullptr && text->mWordWrap;
}

// A row of one word-wrapped text that has not been given its width yet.
bool IsUnsizedTextRow(const TutorialDialog::LineInfo& line) {
    if (line.mElements.size() != 1)
        return false;
    auto* text = dynamic_cast<Element_Text*>(line.mElements[0].get());
    // A wrap width of 0 marks text that PositionElements still has to size.
    return text != nullptr && text->mWordWrap && text->mWrapWidth == 0;
}

// Any text element alone in its row, wrapped or not; PositionElements gives such rows their own
// spacing.
bool IsSingleTextRow(const TutorialDialog::LineInfo& line) {
    return line.mElements.size() == 1 && dynamic_cast<Element_Text*>(line.mElements[0].get()) != nullptr;
}

// Maps the ingredients that a machine adds, so a recipe shows the machine instead of the
// ingredient.
MachineType MachineForIngredient(ItemType type) {
    switch (type) {
    case WhipCream:
        return MachineWhipCream;
    case Gravy:
        return MachineGravy;
    case Syrup:
        return MachineSyrup;
    case HotFudge:
        return MachineHotFudge;
    default:
        return MachineNone;
    }
}

// The machine that finishes each prepared type of the pattern pages.
MachineType MachineForType(int type) {
    switch (type) {
    case 93:
        return MachineCola;
    case 95:
        return MachineOrange;
    case 97:
        return MachineLemonLime;
    case 101:
        return MachineFries;
    case 103:
        return MachineOnionRings;
    case 105:
        return MachineCurlyFries;
    case 119:
        return MachineVanilla;
    case 121:
        return MachineChocolate;
    case 123:
        return MachineStrawberry;
    case 131:
        return MachineCoffee;
    case 135:
        return MachineMilk;
    case 136:
        return MachineOJ;
    case 137:
    case 138:
    case 139:
        return MachineToaster;
    case 140:
    case 141:
    case 143:
    case 144:
        return MachinePot;
    case 142:
    case 145:
    case 146:
    case 147:
    case 148:
    case 149:
        return MachineOven;
    case 150:
        return MachineChickenSoup;
    case 151:
        return MachinePotatoSoup;
    case 152:
        return MachineTomatoSoup;
    // Each listed type maps to one machine, and several share one. Any other type gives
    // MachineNone, which DoInitFromInfo and InitMachine treat as having no machine recipe.
    default:
        return MachineNone;
    }
}
} // namespace

bool RecipeVecSort::operator()(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) const {
    // Names are compared without case. Because mRecipes is sorted with stable_sort, equal names
    // keep catalogue id order.
    return stricmp(a.first.c_str(), b.first.c_str()) < 0;
}

TutorialDialog::TutorialDialog(bool twoButtons)
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), "", "", twoButtons ? BUTTONS_OK_CANCEL : BUTTONS_FOOTER) {
    // Which buttons exist depends on the button set, so each is relabelled only if present.
    if (mYesButton != nullptr)
        mYesButton->mLabel = StrLookup(kStrAccept);
    if (mNoButton != nullptr)
        mNoButton->mLabel = StrLookup(kStrBack);
    mPrevButton = CreateArrowButton(PREV_ID, this, true);
    mNextButton = CreateArrowButton(NEXT_ID, this, false);
    // Both arrows get the wider of the two widths, so the pair looks even.
    const int arrowWidth = std::max(mPrevButton->mWidth, mNextButton->mWidth);
    mPrevButton->Resize(0, 0, arrowWidth, mPrevButton->mHeight);
    mNextButton->Resize(0, 0, arrowWidth, mNextButton->mHeight);
    const std::string indexLabel = StrLookup(kStrIndex);
    const std::string closeLabel = StrLookup(kStrClose);
    mIndexButton = mSkin->CreateDialogButton(INDEX_ID, this, indexLabel.c_str(), nullptr);
    mCloseButton = mSkin->CreateDialogButton(CLOSE_ID, this, closeLabel.c_str(), nullptr);
    Font* font = mCloseButton->mFont;
    // Close and index share one width: the wider label plus 50, but at least 120. Labels 60 and 80
    // wide give 130.
    const int labelWidth =
        font != nullptr ? std::max(font->StringWidth(indexLabel), font->StringWidth(closeLabel)) : 0;
    mCloseButton->Resize(0, 0, std::max(labelWidth + 50, kMinCloseWidth), mCloseButton->mHeight);
    mIndexButton->Resize(0, 0, mCloseButton->mWidth, mCloseButton->mHeight);
    // All four buttons stay hidden until SetShowRecipes shows them in book mode.
    for (DialogButton* button : {mPrevButton, mNextButton, mIndexButton, mCloseButton}) {
        button->SetVisible(false);
        AddWidget(button);
    }
    // This is only a starting size; PositionElements replaces it once a page is built.
    mWidth = 300;
    mHeight = 300;
}

TutorialDialog::~TutorialDialog() {
    // Each index page leaves the widget list before it is deleted, so the RemoveAllWidgets below
    // no longer reaches it.
    for (RecipeIndex* page : {mIndexPage1, mIndexPage2}) {
        if (page != nullptr) {
            RemoveWidget(page);
            delete page;
        }
    }
    mIndexPage1 = nullptr;
    mIndexPage2 = nullptr;
    RemoveAllWidgets(true);
}

std::string TutorialDialog::GetInfoName(const ItemChooseInfo& info) {
    // The salad choice shows a fixed name string instead of the info's own name.
    return info.mStrId == kSaladChoiceString ? StrLookup(kStrSaladName) : info.mName;
}

void TutorialDialog::AddLine() { mLines.emplace_back(); }

void TutorialDialog::AddElement(Element* element) {
    if (element == nullptr)
        return;
    // The element is held from here on, so an element newly created by the caller lives on in its
    // row.
    SmartPtr<Element> held(element);
    element->ElementInit();
    // The first element creates the first row.
    if (mLines.empty())
        AddLine();
    LineInfo* line = &mLines.back();
    // Wrapped text never shares a row: a new row starts when the row has elements and either the
    // new element or the row's first element is wrapped. A wrapped note followed by Bowl and "+"
    // gives two rows, the note's and then Bowl with "+".
    if (!line->mElements.empty() && (IsWrappedText(element) || IsWrappedText(line->mElements.front().get()))) {
        AddLine();
        line = &mLines.back();
    }
    line->mElements.push_back(held);
}

void TutorialDialog::AddElement(MachineType machine) {
    // A machine that cannot be created adds nothing.
    SmartPtr<Station> station = CreateMachine(machine);
    if (station.get() != nullptr)
        AddElement(station.get());
}

void TutorialDialog::AddElement(ItemType a, ItemType b, ItemType c, ItemType d, ItemType e) {
    // An item built from up to five ingredients gets its bubbles before it is added; if it cannot
    // be built, nothing is added.
    SmartPtr<Item> item = CreateFromIngredients(a, b, c, d, e);
    if (item.get() == nullptr)
        return;
    item->CreateBubbles();
    AddElement(item.get());
}

void TutorialDialog::AddElement(const std::string& text, int colour) {
    // Symbols and titles use the label font; "+" and "=" are passed colour 0.
    AddElement(new Element_Text(text, FONT_LABEL, 0, 0, colour));
}

void TutorialDialog::AddSmallText(const std::string& text, bool wordWrap, int colour, Font* font) {
    // Colour -1 selects the default text colour, and a null font selects the small font.
    auto* element = new Element_Text(text, font != nullptr ? font : FONT_SMALL, 0, 0, colour == -1 ? kTextColour : colour);
    element->mWordWrap = wordWrap;
    AddElement(element);
}

void TutorialDialog::AddNote(int stringId) {
    // A negative string id means there is no note.
    if (stringId >= 0)
        AddSmallText(StrLookup(stringId));
}

void TutorialDialog::AddPlus(bool& first) {
    // A "+" goes before every term except the first; the caller's flag carries that state across
    // calls.
    if (!first)
        AddElement("+", 0);
    first = false;
}

void TutorialDialog::AddEquals() { AddElement("=", 0); }

bool TutorialDialog::AddComplex(Item* item) {
    // Only complex dishes have a recipe; anything else returns false and adds nothing.
    auto* dish = dynamic_cast<ComplexItem*>(item);
    if (dish == nullptr)
        return false;
    // The result starts as a new empty dish of the same kind. The terms below fill it, so the dish
    // after "=" holds exactly what the equation adds.
    SmartPtr<ComplexItem> result(dish->Construct());
    if (result.get() == nullptr)
        return false;
    std::vector<ItemType> ingredients;
    // The children's types are collected in order; null children are skipped.
    for (const SmartPtr<Item>& child : dish->mItems) {
        if (child.get() != nullptr)
            ingredients.push_back(child->mType);
    }
    size_t start = 0;
    bool first = true;
    // A salad that starts with bowl and lettuce shows them as one combined first term. That term
    // is already in the result, so the next term gets its "+".
    if (dish->mType == Salad && ingredients.size() > 2 && ingredients[0] == Bowl && ingredients[1] == Lettuce) {
        AddElement(Bowl, Lettuce);
        result->AddIngredient(Bowl, false);
        result->AddIngredient(Lettuce, false);
        start = 2;
        first = false;
    }
    // The plate or the snack tray is no term, but for a dish of one kind of piece: "plate +
    // donut" says more than a donut that equals itself. (The tray stays in the result: without
    // it a snack's pieces lie loose. Without it too a fun meal's row fits the book's page.)
    std::set<ItemType> pieces;
    for (size_t i = start; i < ingredients.size(); ++i) {
        const ItemType type = ingredients[i];
        // Types 225, 227 and 58, the snack tray and its front are left out of the count of piece
        // kinds.
        if (type != 225 && type != 227 && type != 58 && type != SnackTray && type != SnackTrayFront)
            pieces.insert(type);
    }
    // Types 58, X, X give the pieces {X}, so 58 becomes a term. Types 58, X, Y give two kinds, so
    // 58 is skipped.
    const bool plateIsATerm = pieces.size() == 1;
    for (size_t i = start; i < ingredients.size(); ++i) {
        const ItemType type = ingredients[i];
        // A run of one type is a single term and is added to the result once. At the salad start
        // this also compares with the lettuce already used.
        if (i > 0 && ingredients[i - 1] == type)
            continue;
        // Types 225 and 227 never appear in the result, and 58 appears only when it is a term.
        if (type == 225 || type == 227 || (type == 58 && !plateIsATerm))
            continue;
        // The snack tray's front is part of the tray, not a piece the player adds.
        if (type == SnackTrayFront || (type == SnackTray && !plateIsATerm)) {
            // The tray parts still go into the result, but without a term or a "+".
            result->AddIngredient(type, true);
            continue;
        }
        AddPlus(first);
        result->AddIngredient(type, true);
        // An ingredient a machine adds is shown as that machine.
        const MachineType machine = MachineForIngredient(type);
        if (machine != MachineNone) {
            AddElement(machine);
            continue;
        }
        // Otherwise the first child of this type is copied, its owner is set to "belt", and the
        // copy is shown as the term.
        for (const SmartPtr<Item>& child : dish->mItems) {
            if (child.get() == nullptr || child->mType != type)
                continue;
            SmartPtr<Item> copy(child->Duplicate());
            copy->SetOwnerId("belt", "");
            AddElement(copy.get());
            break;
        }
    }
    // The equation ends with "=" and the rebuilt result.
    AddEquals();
    AddElement(result.get());
    return true;
}

bool TutorialDialog::InitComplex(const ItemChooseInfo& info) {
    Item* prototype = info.mDisplayItem.get();
    // A display item that is not complex makes the build fail, and InitFromInfo then returns
    // without positioning.
    if (dynamic_cast<ComplexItem*>(prototype) == nullptr)
        return false;
    AddNote(info.mRecipeNoteBefore);
    AddComplex(prototype);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitSaladCheeseToppings(const ItemChooseInfo& info) {
    AddNote(info.mRecipeNoteBefore);
    // Each complex child gets its own equation in rows of its own, with a gap below the row that
    // ends it. Children that are not complex are skipped.
    if (auto* group = dynamic_cast<ComplexItem*>(info.mDisplayItem.get())) {
        for (const SmartPtr<Item>& child : group->mItems) {
            if (dynamic_cast<ComplexItem*>(child.get()) == nullptr)
                continue;
            AddLine();
            AddComplex(child.get());
            mLines.back().mSpace = kElementGap;
            AddLine();
        }
    }
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitJam(const ItemChooseInfo& info) {
    // The display item's own equation comes first, then a fixed note and a muffin-with-jam
    // equation.
    InitComplex(info);
    AddSmallText(StrLookup(182));
    AddElement(EnglishMuffin);
    AddElement("+", 0);
    AddElement(Jam);
    AddEquals();
    AddElement(EnglishMuffin, Jam);
    return true;
}

// A note that names the large cup names it only while small cups are on the menu too.
std::string TutorialDialog::CupNote(int sizedId, int oneSizeId) {
    return StrLookup(gItemChooser.MenuHasContainer(SmallDrinkCont) ? sizedId : oneSizeId);
}

bool TutorialDialog::InitMilkShake(const ItemChooseInfo& info) {
    // String 1741 is the note used when the menu has only one cup size.
    AddSmallText(CupNote(info.mRecipeNoteBefore, 1741));
    AddElement(LargeDrinkCont);
    AddElement("+", 0);
    AddElement(MachineVanilla);
    AddElement("+", 0);
    AddElement(MachineMilkShake);
    AddEquals();
    AddElement(LargeVanillaShake);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitPasta(const ItemChooseInfo& info) {
    // The recipe uses cheese if any child of the display dish is DinnerCheese, and tomato sauce
    // otherwise; the second note string follows the same choice.
    bool cheese = false;
    if (auto* dish = dynamic_cast<ComplexItem*>(info.mDisplayItem.get())) {
        for (const SmartPtr<Item>& child : dish->mItems)
            cheese = cheese || (child.get() != nullptr && child->mType == DinnerCheese);
    }
    const ItemType topping = cheese ? DinnerCheese : TomatoSauce;
    AddNote(info.mRecipeNoteBefore);
    AddElement(PastaRaw);
    AddElement("+", 0);
    AddElement(MachinePot);
    AddEquals();
    AddElement(PastaBoiled);
    AddSmallText(StrLookup(cheese ? 169 : 166));
    AddElement(PastaBoiled);
    AddElement("+", 0);
    AddElement(topping);
    AddEquals();
    AddElement(PastaBoiled, topping);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitPizza(const ItemChooseInfo& info) {
    // In the pizza category only the dough gets the base recipe; every other type goes to the
    // topping page.
    if (info.mItemType != PizzaDough)
        return InitPizzaTopping(info);
    AddNote(info.mRecipeNoteBefore);
    AddElement(PizzaDough);
    AddElement("+", 0);
    AddElement(TomatoSauce);
    AddElement("+", 0);
    AddElement(DinnerCheese);
    AddEquals();
    // The assembled pizza ends the first equation and starts the oven equation after the notes.
    AddElement(PizzaDough, TomatoSauce, DinnerCheese);
    AddNote(info.mRecipeNoteAfter);
    AddElement(PizzaDough, TomatoSauce, DinnerCheese);
    AddElement("+", 0);
    AddElement(MachineOven);
    AddEquals();
    // With no topping type this is the plain cooked pizza.
    SmartPtr<PizzaItem> cooked = PizzaItem::CreatePizza(ItemType_None, true);
    AddElement(cooked.get());
    return true;
}

bool TutorialDialog::InitPizzaTopping(const ItemChooseInfo& info) {
    AddNote(info.mRecipeNoteBefore);
    AddElement(PizzaDough, TomatoSauce, DinnerCheese);
    AddElement("+", 0);
    AddElement(info.mItemType);
    AddElement("+", 0);
    AddElement(MachineOven);
    AddEquals();
    // The cooked pizza is built with this choice's topping, so the result shows it.
    SmartPtr<PizzaItem> cooked = PizzaItem::CreatePizza(info.mItemType, true);
    AddElement(cooked.get());
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitMixedVeggies(const ItemChooseInfo& info) {
    AddNote(info.mRecipeNoteBefore);
    AddElement(PeasRaw);
    AddElement("+", 0);
    AddElement(CarrotsRaw);
    AddElement("+", 0);
    AddElement(MachinePot);
    AddEquals();
    AddElement(PeasBoiled, CarrotsBoiled);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

// Ketchup and mustard go on a burger, ranch on a salad.
bool TutorialDialog::InitCondiment(const ItemChooseInfo& info) {
    const ItemType type = info.mItemType;
    // Any type other than ketchup or mustard uses the ranch machine.
    const MachineType machine = type == Ketchup ? MachineKetchup : type == Mustard ? MachineMustard : MachineRanch;
    AddNote(info.mRecipeNoteBefore);
    // Ranch is shown on a salad and the other condiments on a burger, both before and after the
    // machine.
    if (type == Ranch)
        AddElement(Bowl, Lettuce, Tomato);
    else
        AddElement(BottomBun, BeefPatty, TopBun);
    AddElement("+", 0);
    AddElement(machine);
    AddEquals();
    if (type == Ranch)
        AddElement(Bowl, Lettuce, Tomato, type);
    else
        AddElement(BottomBun, BeefPatty, TopBun, type);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitVanillaColaFloat(const ItemChooseInfo& info) {
    AddSmallText(CupNote(info.mRecipeNoteBefore, 1742));
    AddElement(LargeDrinkCont);
    AddElement("+", 0);
    AddElement(MachineVanilla);
    AddElement("+", 0);
    AddElement(MachineCola);
    AddEquals();
    AddElement(LargeVanillaColaFloat);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitCereal(const ItemChooseInfo& info) {
    const ItemType type = info.mItemType;
    // Flakes and Fruity-Os have their own machines; any other cereal type uses the oatmeal
    // machine.
    const MachineType machine =
        type == FlakesMilkBowl ? MachineFlakes : type == FruityOsMilkBowl ? MachineFruityOs : MachineOatmeal;
    AddNote(info.mRecipeNoteBefore);
    AddElement(Bowl);
    AddElement("+", 0);
    AddElement(machine);
    AddElement("+", 0);
    AddElement(MachineMilk);
    AddEquals();
    AddElement(type);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitHotChocolate(const ItemChooseInfo& info) {
    AddNote(info.mRecipeNoteBefore);
    AddElement(CoffeeMug);
    AddElement("+", 0);
    AddElement(MachineMilk);
    AddElement("+", 0);
    AddElement(MachineHotFudge);
    AddEquals();
    AddElement(HotChocolate);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

// A choice of several dishes (the small sodas or sides, the rolls, a trio of desserts). Those a
// machine fills: the first one's equation, with the machine its choice names for it, then all
// of them in a row (three machines one under the other would not fit the page). Those put on
// a plate: one line for each.
bool TutorialDialog::InitEachSubType(const ItemChooseInfo& info) {
    AddNote(info.mRecipeNoteBefore);
    const std::vector<ItemType>& types = info.mSubTypes;
    // A machine is used only when there are subtypes and mAnyMachine is set; it is the first entry
    // of mMachines.
    const MachineType machine = !types.empty() && info.mAnyMachine ? info.mMachines[0] : MachineNone;
    if (machine != MachineNone) {
        AddLine();
        // The first subtype's equation uses its simpler type as the input, then the row below
        // lists every subtype.
        AddElement(GetSimplerType(types[0], types[0]));
        AddElement("+", 0);
        AddElement(machine);
        AddEquals();
        AddElement(types[0]);
        AddLine();
        for (ItemType type : types)
            AddElement(type);
    } else {
        for (ItemType type : types) {
            AddLine();
            // Each subtype is put on a small entree plate and shown through AddComplex; if that
            // fails, the type alone stands in its row.
            SmartPtr<Item> dish =
                CreateFromIngredients(PlateEntreeSmall, type, ItemType_None, ItemType_None, ItemType_None);
            if (dish.get() == nullptr || !AddComplex(dish.get()))
                AddElement(type);
            mLines.back().mSpace = kElementGap;
        }
    }
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::InitMachine(const ItemChooseInfo& info) {
    const ItemType type = info.mItemType;
    // Types outside 32 to 152 fail at once.
    if (type < 32 || type > 152)
        return false;
    // Condiments, the cola float, cereals and hot chocolate have their own builders. Every other
    // type needs an entry in MachineForType.
    switch (type) {
    case Ketchup:
    case Mustard:
    case Ranch:
        return InitCondiment(info);
    case LargeVanillaColaFloat:
        return InitVanillaColaFloat(info);
    case FlakesMilkBowl:
    case FruityOsMilkBowl:
    case OatmealMilkBowl:
        return InitCereal(info);
    case HotChocolate:
        return InitHotChocolate(info);
    default:
        break;
    }
    const MachineType machine = MachineForType(type);
    if (machine == MachineNone)
        return false;
    AddNote(info.mRecipeNoteBefore);
    // The equation is the simpler input type plus the machine, giving the type.
    AddElement(GetSimplerType(type, type));
    AddElement("+", 0);
    AddElement(machine);
    AddEquals();
    AddElement(type);
    AddNote(info.mRecipeNoteAfter);
    return true;
}

bool TutorialDialog::DoInitFromInfo(const ItemChooseInfo& info) {
    // The order of checks decides the builder. A pasta-category item goes to InitPasta even when
    // its type also maps to a machine, because the category check comes first.
    if (info.mStrId == kSaladToppingsString)
        return InitSaladCheeseToppings(info);
    if (info.mStrId == kJamString)
        return InitJam(info);
    if (info.mSpecial == ItemChooseType_Milkshakes)
        return InitMilkShake(info);
    if (info.mCategory == kCategoryPasta)
        return InitPasta(info);
    if (info.mCategory == kCategoryPizza)
        return InitPizza(info);
    if (info.mCategory == kCategoryVeg && info.ConfigNameEquals("Veg_PeasCarrots"))
        return InitMixedVeggies(info);
    // These are the types InitMachine handles, each by its own builder or by MachineForType.
    if (MachineForType(info.mItemType) != MachineNone || (info.mItemType >= Ketchup && info.mItemType <= Ranch) ||
        info.mItemType == LargeVanillaColaFloat ||
        (info.mItemType >= FlakesMilkBowl && info.mItemType <= OatmealMilkBowl) || info.mItemType == HotChocolate)
        return InitMachine(info);
    // A display item that is a GroupItem also lists its subtypes.
    if (info.mSpecial == ItemChooseType_SmallSodas || info.mSpecial == ItemChooseType_SmallSides ||
        info.mSpecial == ItemChooseType_DinnerRolls || dynamic_cast<GroupItem*>(info.mDisplayItem.get()) != nullptr)
        return InitEachSubType(info);
    // Everything else falls back to the complex-dish equation; a display item that is not complex
    // fails there.
    return InitComplex(info);
}

void TutorialDialog::InitFromInfo(const ItemChooseInfo& info) {
    // The rows are rebuilt from scratch on every call. In book mode a title row in the title
    // colour comes first.
    mLines.clear();
    if (mShowRecipes) {
        AddElement(GetInfoName(info), kTitleColour);
        AddLine();
    }
    // mCurChoice is set even when the build fails, so InitTest(0) later retries the same choice.
    mCurChoice = info.mId;
    // On failure the rows built so far stay unpositioned and the dialog keeps its size.
    if (!DoInitFromInfo(info))
        return;
    PositionElements();
}

void TutorialDialog::PositionLine(LineInfo& line) {
    int x = 0;
    int top = 0;
    int bottom = 0;
    bool any = false;
    for (SmartPtr<Element>& element : line.mElements) {
        // The first pass lays the elements left to right at y 0 and records the top and bottom of
        // their combined bounds.
        element->ElementSetUpperLeftCorner(x, 0);
        const TRect<int> bounds = element->ElementGetBounds();
        // Each element advances x by its width plus a 20-pixel gap, so widths 50 and 30 put the
        // second element at x 70.
        x += bounds.mWidth + kElementGap;
        top = any ? std::min(top, bounds.mY) : bounds.mY;
        bottom = any ? std::max(bottom, bounds.mY + bounds.mHeight) : bounds.mY + bounds.mHeight;
        any = true;
    }
    line.mWidth = 0;
    line.mHeight = 0;
    for (SmartPtr<Element>& element : line.mElements) {
        const TRect<int> bounds = element->ElementGetBounds();
        // The second pass centres each element on the middle of the row's span, measured from the
        // span's top. If the bounds start at the corner, heights 40 and 20 put the corners at y 0
        // and 10.
        element->ElementSetUpperLeftCorner(bounds.mX, (top + bottom) / 2 - top - bounds.mHeight / 2);
        const TRect<int> placed = element->ElementGetBounds();
        // Row width and height come from the far edges of the placed bounds.
        line.mWidth = std::max(line.mWidth, placed.mX + placed.mWidth);
        line.mHeight = std::max(line.mHeight, placed.mY + placed.mHeight);
    }
}

void TutorialDialog::PositionElements() {
    int width = 0;
    for (LineInfo& line : mLines) {
        // Unsized wrapped text is skipped in the first pass, because it takes its width from the
        // widest row.
        if (IsUnsizedTextRow(line))
            continue;
        PositionLine(line);
        width = std::max(width, line.mWidth);
    }
    // Content is at least 400 wide, which is also the width given to unsized text.
    width = std::max(width, kMinContentWidth);
    for (size_t i = 0; i < mLines.size(); ++i) {
        LineInfo& line = mLines[i];
        // A single text row gets 10 pixels below it, or 0 if it is the last row, unless its
        // spacing is already 20 or more. Every other row after the first gets at least 20.
        if (IsSingleTextRow(line) && line.mSpace < kElementGap)
            line.mSpace = i + 1 == mLines.size() ? 0 : 10;
        else if (i > 0)
            line.mSpace = std::max(line.mSpace, kElementGap);
        if (IsUnsizedTextRow(line)) {
            // The wrap width is set before the row is positioned, so its height reflects the
            // wrapped lines.
            static_cast<Element_Text*>(line.mElements[0].get())->mWrapWidth = width;
            PositionLine(line);
        }
    }
    // The content height sums each row's height and the spacing below it, including the last
    // row's.
    mContentHeight = 0;
    for (const LineInfo& line : mLines)
        mContentHeight += line.mHeight + line.mSpace;
    // The book has a fixed 650x520 size. A plain page is the content width plus 100 and the
    // content height plus 210.
    const int newWidth = mShowRecipes ? kBookWidth : width + 100;
    const int newHeight = mShowRecipes ? kBookHeight : mContentHeight + 210;
    // The dialog is centred in 800x600 on its first layout and whenever its size changes; 500x300
    // lands at (150, 150).
    if (!mPositioned || newWidth != mWidth || newHeight != mHeight) {
        mPositioned = true;
        Resize((800 - newWidth) / 2, (600 - newHeight) / 2, newWidth, newHeight);
    }
}

void TutorialDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    if (mZoomState != 0)
        return;
    // Rows start at y 105 in the book and 110 otherwise, and each row is centred horizontally.
    int y = mShowRecipes ? kBookTop : kPageTop;
    for (const LineInfo& line : mLines) {
        const int x = (mWidth - line.mWidth) / 2;
        // Each row draws in its own translated state, restored before the next row.
        g->PushState();
        g->Translate(x, y);
        for (const SmartPtr<Element>& element : line.mElements)
            element->ElementDrawNoShadow(g);
        g->PopState();
        y += line.mHeight + line.mSpace;
    }
}

int TutorialDialog::LinesBottom() const {
    // Returns the lowest row bottom, counted from the same top as Draw. With no rows it returns
    // that top, and spacing below the last row is not counted.
    int y = mShowRecipes ? kBookTop : kPageTop;
    int bottom = y;
    for (const LineInfo& line : mLines) {
        bottom = std::max(bottom, y + line.mHeight);
        y += line.mHeight + line.mSpace;
    }
    return bottom;
}

void TutorialDialog::Update() {
    // An index page is made of links, not rows: only a recipe page is built again.
    if (gStringsReloaded && (!mShowRecipes || mCurPage >= 0))
        InitTest(0);
    SimpleDialog::Update();
    // Elements are updated and redrawn only while the app exists and has focus.
    if (gToloAppBase != nullptr && gToloAppBase->mHasFocus) {
        for (LineInfo& line : mLines) {
            for (SmartPtr<Element>& element : line.mElements)
                element->Update();
        }
        MarkDirty();
    }
}

bool TutorialDialog::SetShowRecipes(FrittoProfile* profile) {
    // Book mode is set before the recipes load, so the first page built gets its title row and the
    // book size.
    mHeader = StrLookup(kStrBookHeader);
    mShowRecipes = true;
    mCurPage = 0;
    // A null profile fails here, with book mode already set.
    if (!InitRecipesFromProfile(profile))
        return false;
    const int n = static_cast<int>(mRecipes.size());
    // The first index page gets half the recipes, rounded down and then up to an even count.
    // Eleven recipes give 5, then 6: page 1 lists entries 0 to 5 and page 2 lists 6 to 10.
    int split = n / 2;
    if (split % 2 != 0)
        ++split;
    split = std::min(split, n);
    std::set<int> chosen;
    // The profile's story item choices are passed to both index pages.
    for (uint8_t id : profile->mStoryItemChoices)
        chosen.insert(id);
    mIndexPage1 = new RecipeIndex(this);
    mIndexPage2 = new RecipeIndex(this);
    mIndexPage1->Init(mRecipes, 1, 0, split, chosen);
    mIndexPage2->Init(mRecipes, 2, split, n, chosen);
    for (RecipeIndex* page : {mIndexPage1, mIndexPage2}) {
        page->SetVisible(false);
        AddWidget(page);
    }
    // The dialog's own yes button is hidden, and the book's four buttons are shown.
    if (mYesButton != nullptr)
        mYesButton->SetVisible(false);
    for (DialogButton* button : {mPrevButton, mNextButton, mIndexButton, mCloseButton})
        button->SetVisible(true);
    // The book has its own size even when the page it opens on has nothing to lay out.
    if (!mPositioned)
        PositionElements();
    // Resize runs again at the current size so the book's buttons and index pages are placed;
    // PositionElements resizes only when the size has changed.
    Resize(mX, mY, mWidth, mHeight);
    // Once the profile's first story is completed, the book opens on the first index page instead
    // of the newest recipe.
    if (profile->mStories[0].mCompleted) {
        mCurPage = kFirstIndexPage;
        DoNextRecipe(0);
    }
    return true;
}

bool TutorialDialog::InitRecipesFromProfile(FrittoProfile* profile) {
    if (profile == nullptr)
        return false;
    int newest = -1;
    // The newest recipe is the last story choice, searching from the end, whose info shows a
    // recipe. It stays -1 if there is none, and the book then opens on entry 0.
    for (auto it = profile->mStoryItemChoices.rbegin(); it != profile->mStoryItemChoices.rend(); ++it) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(*it);
        if (info != nullptr && info->mShowRecipe) {
            newest = info->mId;
            break;
        }
    }
    mRecipes.clear();
    const int size = static_cast<int>(gItemChooser.GetCatalogue().size());
    for (int id = 0; id < size; ++id) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(id);
        // Every catalogue id whose info shows a recipe is listed once, paired with its display
        // name.
        if (info != nullptr && info->mShowRecipe)
            mRecipes.emplace_back(GetInfoName(*info), id);
    }
    std::stable_sort(mRecipes.begin(), mRecipes.end(), RecipeVecSort());
    mCurPage = 0;
    // Each id appears once in mRecipes, so at most one entry matches.
    for (size_t i = 0; i < mRecipes.size(); ++i) {
        if (mRecipes[i].second == newest)
            mCurPage = static_cast<int>(i);
    }
    DoNextRecipe(0);
    return true;
}

const ItemChooseInfo* TutorialDialog::GetInfoForNextRecipe(int step) {
    const int n = static_cast<int>(mRecipes.size());
    if (n == 0)
        return nullptr;
    // Stepping past the last recipe goes to the first index page, and stepping below the first
    // index page goes to the last recipe.
    int i = mCurPage + step;
    if (i >= n)
        i = kFirstIndexPage;
    else if (i < kFirstIndexPage)
        i = n - 1;
    // A non-negative index is a recipe. An id the chooser no longer knows leaves mCurPage
    // unchanged and returns null, so the caller shows an index page.
    if (i >= 0) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(mRecipes[i].second);
        if (info != nullptr)
            mCurPage = i;
        return info;
    }
    // A negative value is stored, and the caller shows the matching index page.
    mCurPage = i;
    return nullptr;
}

bool TutorialDialog::DoNextRecipe(int step) {
    // Both index pages are hidden first; one is shown again only when no recipe is found.
    if (mIndexPage1 != nullptr)
        mIndexPage1->SetVisible(false);
    if (mIndexPage2 != nullptr)
        mIndexPage2->SetVisible(false);
    const ItemChooseInfo* info = GetInfoForNextRecipe(step);
    MarkDirty();
    if (info != nullptr) {
        InitFromInfo(*info);
        return true;
    }
    // kSecondIndexPage shows page 2, and any other case shows page 1.
    RecipeIndex* page = mCurPage == kSecondIndexPage ? mIndexPage2 : mIndexPage1;
    if (page != nullptr)
        page->SetVisible(true);
    // The rows are cleared so that Draw shows only the index.
    mLines.clear();
    return false;
}

void TutorialDialog::GotoRecipe(int index) {
    // An index outside mRecipes is ignored.
    if (index < 0 || index >= static_cast<int>(mRecipes.size()))
        return;
    mCurPage = index;
    DoNextRecipe(0);
}

void TutorialDialog::ButtonDepress(int id) {
    switch (id) {
    case NEXT_ID:
        DoNextRecipe(1);
        return;
    case PREV_ID:
        DoNextRecipe(-1);
        return;
    case INDEX_ID:
        // From a recipe, the index button opens the index page that lists it: page 2 if that page
        // has the recipe's index, and page 1 otherwise. On an index page the button does nothing.
        if (mCurPage >= 0) {
            mCurPage = mIndexPage2 != nullptr && mIndexPage2->HasId(mCurPage) ? kSecondIndexPage : kFirstIndexPage;
            DoNextRecipe(0);
        }
        return;
    case CLOSE_ID:
        // Close reports OK through the Dialog base, bypassing SimpleDialog's handler.
        Dialog::ButtonDepress(ID_OK);
        return;
    default:
        SimpleDialog::ButtonDepress(id);
    }
}

void TutorialDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    // Only book mode places the extra buttons, and their row follows the yes button's row.
    if (!mShowRecipes || mYesButton == nullptr)
        return;
    // The dialog's own button stands in window coordinates, the children in the dialog's.
    const int rowTop = mYesButton->mY - y;
    const int rowBottom = rowTop + mYesButton->mHeight;
    // The prev arrow ends at the dialog's horizontal centre, its bottom 2 pixels above the row's
    // bottom; the next arrow sits right of it, bottom-aligned.
    mPrevButton->Move(width / 2 - mPrevButton->mWidth, rowBottom - 2 - mPrevButton->mHeight);
    mNextButton->Layout(LF_RIGHT_OF | LF_ALIGN_BOTTOM, mPrevButton);
    // Close sits at the right inset on the row's top, and index takes its size at the left inset.
    mCloseButton->Move(width - mContentInsets.mRight - mCloseButton->mWidth, rowTop);
    mIndexButton->Layout(LF_SAME_WIDTH | LF_SAME_HEIGHT | LF_ALIGN_TOP, mCloseButton);
    mIndexButton->Move(mContentInsets.mLeft, mIndexButton->mY);
    // The index pages start at the book top and end 5 pixels above the arrows (105 + prevY - 110).
    const TRect<int> pages(mContentInsets.mLeft, kBookTop, width - mContentInsets.mLeft - mContentInsets.mRight,
                           mPrevButton->mY - 110);
    for (RecipeIndex* page : {mIndexPage1, mIndexPage2}) {
        if (page != nullptr)
            page->Resize(pages);
    }
}

void TutorialDialog::InitTest(int step) {
    const int size = static_cast<int>(gItemChooser.GetCatalogue().size());
    int id = mCurChoice;
    const ItemChooseInfo* found = nullptr;
    // Step 0 rebuilds the current choice. Any other step searches catalogue ids in that direction
    // for the next one that shows a recipe.
    if (step == 0) {
        found = gItemChooser.GetInfoById(id);
    } else {
        // From choice 10 with step -1 the search checks ids 9, 8 and so on down to 0.
        for (id += step; id >= 0 && id < size; id += step) {
            const ItemChooseInfo* info = gItemChooser.GetInfoById(id);
            if (info != nullptr && info->mShowRecipe) {
                found = info;
                break;
            }
        }
    }
    if (found == nullptr) {
        // A step that finds no further recipe leaves the page as it is.
        if (step != 0)
            return;
        found = gItemChooser.GetInfoById(mCurChoice);
    }
    if (found != nullptr)
        InitFromInfo(*found);
}

void TutorialDialog::KeyChar(char c) {
    // These keys work only with cheats enabled: 'n' and 'm' step through the catalogue order, 'r'
    // rebuilds the page and 'p' lays it out again.
    if (!CheatEnabled())
        return;
    if (c == 'n')
        InitTest(1);
    else if (c == 'm')
        InitTest(-1);
    else if (c == 'r')
        InitTest(0);
    else if (c == 'p')
        PositionElements();
}

} // namespace Tolo
