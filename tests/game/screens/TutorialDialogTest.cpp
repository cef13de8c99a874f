// The recipe explanation and the recipe book: equations of dishes, the special pages, the
// layout's size, the index split into two pages, browsing round the book, the page a player
// opens on, and golden pictures of a recipe page and an index page.
#include "StoryScreensSupport.h"
#include "../StringByName.h"

#include "core/Localizer.h"
#include "game/items/ComplexItem.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Station.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/app/MySimpleOptionsDialog.h"
#include "game/screens/Element_Text.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ItemChooseButton.h"
#include "game/screens/ItemChooseDialog.h"
#include "game/screens/RecipeIndex.h"
#include "game/screens/TutorialDialog.h"
#include "ui/controls/ButtonWidget.h"

#include <map>
#include <typeinfo>
#include <vector>

using namespace Tolo;

namespace {

class TutorialDialogTest : public test::StoryScreensFixture {
protected:
    void TearDown() override {
        // The catalogue is the suite's: recipe flags changed by a test are put back.
        for (const auto& [id, flag] : mSavedFlags)
            gItemChooser.GetInfoById(id)->mShowRecipe = flag;
        StoryScreensFixture::TearDown();
    }

    // Exactly the first n catalogue entries have recipes.
    void UseRecipes(int n) {
        const int size = static_cast<int>(gItemChooser.GetCatalogue().size());
        ASSERT_GE(size, n);
        for (int id = 0; id < size; ++id) {
            ItemChooseInfo* info = gItemChooser.GetInfoById(id);
            ASSERT_NE(nullptr, info);
            mSavedFlags.emplace(id, info->mShowRecipe);
            info->mShowRecipe = id < n;
        }
    }

    TutorialDialog* Book() {
        auto* dialog = new TutorialDialog(false);
        mApp->AddDialog(TutorialDialog::kDialogId, dialog);
        EXPECT_TRUE(dialog->SetShowRecipes(mProfile));
        return dialog;
    }

    TutorialDialog* Explain(const ItemChooseInfo& info) {
        auto* dialog = new TutorialDialog(true);
        mApp->AddDialog(TutorialDialog::kDialogId, dialog);
        dialog->InitFromInfo(info);
        return dialog;
    }

    const ItemChooseInfo* Find(bool (*match)(const ItemChooseInfo&)) {
        for (const ItemChooseInfo& info : gItemChooser.GetCatalogue()) {
            if (match(info))
                return &info;
        }
        return nullptr;
    }

    static int Visible(RecipeIndex* page) { return page != nullptr && page->mVisible ? page->mPage : 0; }

    std::map<int, bool> mSavedFlags;
};

TEST_F(TutorialDialogTest, TheIndexSplitsIntoTwoPagesTheFirstEven) {
    const struct {
        int mRecipes, mFirst, mSecond;
    } cases[] = {{6, 4, 2}, {7, 4, 3}, {8, 4, 4}, {9, 4, 5}, {10, 6, 4}, {1, 0, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mRecipes << " recipes");
        UseRecipes(c.mRecipes);
        TutorialDialog* book = Book();
        ASSERT_NE(nullptr, book->mIndexPage1);
        EXPECT_EQ(static_cast<size_t>(c.mFirst), book->mIndexPage1->mLinks.size());
        EXPECT_EQ(static_cast<size_t>(c.mSecond), book->mIndexPage2->mLinks.size());
        EXPECT_EQ(650, book->mWidth);
        EXPECT_EQ(520, book->mHeight);
        mApp->KillDialog(book);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(TutorialDialogTest, BrowsingWrapsRoundThroughBothIndexPages) {
    UseRecipes(6);
    TutorialDialog* book = Book();
    book->GotoRecipe(5);
    ASSERT_EQ(5, book->mCurPage);
    EXPECT_FALSE(book->mLines.empty());
    const struct {
        int mButton, mPage, mIndexShown;
    } steps[] = {
        {TutorialDialog::NEXT_ID, TutorialDialog::kFirstIndexPage, 1},
        {TutorialDialog::NEXT_ID, TutorialDialog::kSecondIndexPage, 2},
        {TutorialDialog::NEXT_ID, 0, 0},
        {TutorialDialog::PREV_ID, TutorialDialog::kSecondIndexPage, 2},
        {TutorialDialog::PREV_ID, TutorialDialog::kFirstIndexPage, 1},
        {TutorialDialog::PREV_ID, 5, 0},
    };
    for (const auto& step : steps) {
        book->ButtonDepress(step.mButton);
        EXPECT_EQ(step.mPage, book->mCurPage);
        EXPECT_EQ(step.mIndexShown, Visible(book->mIndexPage1) + Visible(book->mIndexPage2));
        EXPECT_EQ(step.mPage < 0, book->mLines.empty());
    }
    // A string reload builds the recipe page again, and leaves an index page as it is.
    book->mLines.clear();
    gStringsReloaded = true;
    book->Update();
    EXPECT_FALSE(book->mLines.empty());
    book->ButtonDepress(TutorialDialog::NEXT_ID);
    ASSERT_EQ(TutorialDialog::kFirstIndexPage, book->mCurPage);
    book->Update();
    gStringsReloaded = false;
    EXPECT_TRUE(book->mLines.empty());
    EXPECT_EQ(1, Visible(book->mIndexPage1));
    // Out of the list, a link's index is ignored.
    book->GotoRecipe(6);
    EXPECT_EQ(TutorialDialog::kFirstIndexPage, book->mCurPage);
}

TEST_F(TutorialDialogTest, TheIndexButtonShowsThePageThatListsTheRecipe) {
    UseRecipes(6);
    TutorialDialog* book = Book();
    for (const auto& [recipe, page] : {std::make_pair(5, 2), std::make_pair(4, 2), std::make_pair(3, 1)}) {
        SCOPED_TRACE(recipe);
        book->GotoRecipe(recipe);
        book->ButtonDepress(TutorialDialog::INDEX_ID);
        EXPECT_EQ(page, Visible(book->mIndexPage1) + Visible(book->mIndexPage2));
        EXPECT_EQ(page == 2 ? TutorialDialog::kSecondIndexPage : TutorialDialog::kFirstIndexPage, book->mCurPage);
    }
    // A link asks the book for its recipe.
    book->mIndexPage2->ButtonDepress(4);
    EXPECT_EQ(4, book->mCurPage);
}

TEST_F(TutorialDialogTest, TheBookOpensOnTheNewestRecipeOrOnTheIndexOnceTheStoryIsDone) {
    const ItemChooseInfo* ketchup = Find([](const ItemChooseInfo& info) { return info.mItemType == Ketchup; });
    ASSERT_NE(nullptr, ketchup);
    ASSERT_TRUE(ketchup->mShowRecipe);
    mProfile->mStoryItemChoices = {static_cast<uint8_t>(ketchup->mId), 0};
    TutorialDialog* book = Book();
    ASSERT_GE(book->mCurPage, 0);
    EXPECT_EQ(ketchup->mId, book->mRecipes[book->mCurPage].second);
    EXPECT_EQ(ketchup->mId, book->mCurChoice);
    mApp->KillDialog(book);

    mProfile->mStories[0].mCompleted = true;
    book = Book();
    EXPECT_EQ(TutorialDialog::kFirstIndexPage, book->mCurPage);
    EXPECT_EQ(1, Visible(book->mIndexPage1));
    EXPECT_TRUE(book->mLines.empty());
    EXPECT_TRUE(book->mIndexPage1->mChosen.size() + book->mIndexPage2->mChosen.size() == book->mRecipes.size());
}

TEST_F(TutorialDialogTest, TheRecipesAreSortedByNameAndTheSaladChoiceIsCalledSalads) {
    TutorialDialog* book = Book();
    ASSERT_GE(book->mRecipes.size(), 10u);
    for (size_t i = 1; i < book->mRecipes.size(); ++i)
        EXPECT_FALSE(RecipeVecSort()(book->mRecipes[i], book->mRecipes[i - 1])) << book->mRecipes[i].first;
    // The plain salad's choice, a bowl of lettuce, is listed as the salads.
    const ItemChooseInfo* salad = Find([](const ItemChooseInfo& info) { return info.mStrId == 233; });
    ASSERT_NE(nullptr, salad);
    EXPECT_EQ(StrLookup(142), TutorialDialog::GetInfoName(*salad));
    if (salad->mShowRecipe) {
        for (const auto& [name, id] : book->mRecipes) {
            if (id == salad->mId) {
                EXPECT_EQ(StrLookup(142), name);
            }
        }
    }
}

// What a laid-out row shows, one letter a term: I an item, M a machine, + and = signs, T a
// text.
std::string RowShape(const TutorialDialog::LineInfo& line) {
    std::string shape;
    for (const SmartPtr<Element>& element : line.mElements) {
        if (auto* text = dynamic_cast<Element_Text*>(element.get()))
            shape += text->mWordWrap ? "T" : text->mText;
        else if (dynamic_cast<Station*>(element.get()) != nullptr)
            shape += "M";
        else if (dynamic_cast<Item*>(element.get()) != nullptr)
            shape += "I";
        else
            shape += "?";
    }
    return shape;
}

TEST_F(TutorialDialogTest, ADishIsExplainedAsOneEquation) {
    const struct {
        const char* mName;
        ItemType mTypes[5];
        const char* mShape;
    } cases[] = {
        // Bowl and lettuce are one term.
        {"salad", {Bowl, Lettuce, Tomato, Croutons, ItemType_None}, "I+I+I=I"},
        // The second patty repeats the first.
        {"double burger", {BottomBun, BeefPatty, BeefPatty, TopBun, ItemType_None}, "I+I+I=I"},
        // The plate is not a term.
        {"breakfast plate", {PlateEntree, EggFried, Bacon, ItemType_None, ItemType_None}, "I+I=I"},
        // Syrup comes from its machine.
        {"pancakes", {PlateEntree, Pancake, Syrup, ItemType_None, ItemType_None}, "I+M=I"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        SmartPtr<Item> dish = CreateFromIngredients(c.mTypes[0], c.mTypes[1], c.mTypes[2], c.mTypes[3], c.mTypes[4]);
        ASSERT_NE(nullptr, dynamic_cast<ComplexItem*>(dish.get()));
        TutorialDialog dialog(true);
        ASSERT_TRUE(dialog.AddComplex(dish.get()));
        ASSERT_EQ(1u, dialog.mLines.size());
        EXPECT_EQ(c.mShape, RowShape(dialog.mLines[0]));
        if (std::string(c.mName) == "salad") {
            auto* first = dynamic_cast<ComplexItem*>(dialog.mLines[0].mElements[0].get());
            ASSERT_NE(nullptr, first);
            ASSERT_EQ(2u, first->mItems.size());
            EXPECT_EQ(Bowl, first->mItems[0]->mType);
            EXPECT_EQ(Lettuce, first->mItems[1]->mType);
        }
        auto* result = dynamic_cast<ComplexItem*>(dialog.mLines[0].mElements.back().get());
        ASSERT_NE(nullptr, result);
        const Item& made = *dish.get();
        EXPECT_EQ(typeid(made), typeid(*result));
    }
    TutorialDialog dialog(true);
    SmartPtr<Item> plain = CreateFromIngredients(Tomato, ItemType_None, ItemType_None, ItemType_None, ItemType_None);
    EXPECT_FALSE(dialog.AddComplex(plain.get()));
    EXPECT_FALSE(dialog.AddComplex(nullptr));
}

// The pages of the choices that are not one dish put together: each says its notes and shows
// every dish, with the machine that makes it. Rows by RowShape.
TEST_F(TutorialDialogTest, ChoicesOfSeveralDishesShowEachWithItsMachine) {
    const struct {
        const char* mChoice;
        std::vector<std::string> mRows;
    } cases[] = {
        // A machine's equation for the first size, then the three small ones in a row.
        {"MENU_SODA_SMALL_SODAS", {"T", "I+M=I", "III"}},
        {"MENU_SIDE_SMALL_SIDES", {"T", "I+M=I", "III"}},
        // Each put on its plate, one a line: the plate is a term where it is the only other.
        {"MENU_STARTER_DINNER_ROLLS", {"T", "I+I=I", "I+I=I", "I+I=I"}},
        {"MENU_DESSERT_CAKE_TRIO", {"T", "I+I=I", "I+I=I", "I+I=I"}},
        // Ranch is squeezed on a salad, not on a burger.
        {"MENU_CONDIMENT_RANCH", {"T", "I+M=I", "T"}},
        // The tray's front is drawn with the tray, not a piece of its own; the tray is a term
        // beside one kind of piece only, as the plate is.
        {"MENU_SNACK_3_NUGGETS", {"T", "I+I=I"}},
        {"MENU_SNACK_VEGGIE_FUN_MEAL", {"T", "I+I+I+I=I", "T"}},
        {"MENU_STARTER_LASAGNA", {"T", "I+I=I"}},
        // Two links are one term, beside their plate.
        {"MENU_BREAKFAST_PLATE_SAUSAGE_LINK", {"T", "I+I=I", "T"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mChoice);
        const ItemChooseInfo* info = gItemChooser.GetInfoById(gItemChooser.GetInfoIdByStrName(c.mChoice));
        ASSERT_NE(nullptr, info);
        EXPECT_TRUE(info->mShowRecipe);
        TutorialDialog dialog(true);
        dialog.InitFromInfo(*info);
        std::vector<std::string> rows;
        for (const TutorialDialog::LineInfo& line : dialog.mLines)
            if (!line.mElements.empty())
                rows.push_back(RowShape(line));
        EXPECT_EQ(c.mRows, rows);
        if (info->mItemType == Ranch && dialog.mLines.size() > 1 && !dialog.mLines[1].mElements.empty()) {
            auto* base = dynamic_cast<ComplexItem*>(dialog.mLines[1].mElements[0].get());
            ASSERT_NE(nullptr, base);
            EXPECT_EQ(Bowl, base->mItems[0]->mType);
        }
    }
}

// The milkshake's and the float's notes name the large cup only while small cups are on the
// menu (the small sodas beside a large one); with one cup size they speak of a cup.
TEST_F(TutorialDialogTest, TheCupNotesNameTheSizeOnlyBesideSmallCups) {
    const struct {
        const char* mName;
        const char* mChoice;
        bool mSmallCups;
        const char* mNote;
    } cases[] = {
        {"milkshakes, one cup size", "MENU_SHAKE_MILKSHAKES", false, "RECIPE_NOTE_MILKSHAKE_ONE_CUP"},
        {"milkshakes beside small cups", "MENU_SHAKE_MILKSHAKES", true, "RECIPE_NOTE_155"},
        {"the float, one cup size", "MENU_SHAKE_LARGE_VANILLA_COLA_FLOAT", false, "RECIPE_NOTE_FLOAT_ONE_CUP"},
        {"the float beside small cups", "MENU_SHAKE_LARGE_VANILLA_COLA_FLOAT", true, "RECIPE_NOTE_157"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        FrittoProfile menu;
        if (c.mSmallCups)
            menu.mStoryItemChoices = {static_cast<uint8_t>(gItemChooser.GetInfoIdByStrName("MENU_SODA_LARGE_COLA")),
                                      static_cast<uint8_t>(gItemChooser.GetInfoIdByStrName("MENU_SODA_SMALL_SODAS"))};
        gItemChooser.InitFromProfile(&menu, 2);
        const ItemChooseInfo* info = gItemChooser.GetInfoById(gItemChooser.GetInfoIdByStrName(c.mChoice));
        ASSERT_NE(nullptr, info);
        TutorialDialog dialog(true);
        dialog.InitFromInfo(*info);
        std::string note;
        for (const TutorialDialog::LineInfo& line : dialog.mLines)
            for (const SmartPtr<Element>& element : line.mElements)
                if (auto* words = dynamic_cast<Element_Text*>(element.get()); words != nullptr && note.empty())
                    note = words->mWordWrap ? words->mText : std::string();
        EXPECT_EQ(note, StringByName(c.mNote));
    }
    FrittoProfile none;
    gItemChooser.InitFromProfile(&none, 0);
}

TEST_F(TutorialDialogTest, KetchupIsExplainedOnABurgerAndTheDialogFitsItsRows) {
    const ItemChooseInfo* ketchup = Find([](const ItemChooseInfo& info) { return info.mItemType == Ketchup; });
    ASSERT_NE(nullptr, ketchup);
    TutorialDialog* dialog = Explain(*ketchup);
    ASSERT_EQ(3u, dialog->mLines.size());
    EXPECT_EQ("T", RowShape(dialog->mLines[0]));
    EXPECT_EQ("I+M=I", RowShape(dialog->mLines[1]));
    EXPECT_EQ("T", RowShape(dialog->mLines[2]));
    auto* burger = dynamic_cast<ComplexItem*>(dialog->mLines[1].mElements[0].get());
    ASSERT_NE(nullptr, burger);
    EXPECT_EQ(3u, burger->mItems.size());
    auto* sauced = dynamic_cast<ComplexItem*>(dialog->mLines[1].mElements[4].get());
    ASSERT_NE(nullptr, sauced);
    EXPECT_EQ(Ketchup, sauced->mItems.back()->mType);

    int widest = 0;
    int content = 0;
    for (const TutorialDialog::LineInfo& line : dialog->mLines) {
        widest = std::max(widest, line.mWidth);
        content += line.mHeight + line.mSpace;
    }
    // The texts wrap at the widest row, and the last row has no space after it.
    EXPECT_EQ(widest, static_cast<Element_Text*>(dialog->mLines[0].mElements[0].get())->mWrapWidth);
    EXPECT_EQ(0, dialog->mLines[2].mSpace);
    EXPECT_EQ(std::max(widest, 400) + 100, dialog->mWidth);
    EXPECT_EQ(content + 210, dialog->mHeight);
    EXPECT_EQ((800 - dialog->mWidth) / 2, dialog->mX);
    EXPECT_EQ(StrLookup(134), dialog->mYesButton->mLabel);
    EXPECT_EQ(StrLookup(135), dialog->mNoButton->mLabel);
}

// Every recipe's link stands whole on its index page, however many recipes the book holds.
TEST_F(TutorialDialogTest, EveryIndexLinkLiesOnItsPage) {
    TutorialDialog* book = Book();
    book->Resize((800 - book->mWidth) / 2, 20, book->mWidth, book->mHeight);
    int links = 0;
    for (RecipeIndex* page : {book->mIndexPage1, book->mIndexPage2}) {
        ASSERT_NE(nullptr, page);
        for (const HyperlinkWidget* link : page->mLinks) {
            SCOPED_TRACE(link->mLabel);
            EXPECT_GE(link->mY, 0);
            EXPECT_LE(link->mY + link->mHeight, page->mHeight);
            ++links;
        }
    }
    EXPECT_EQ(static_cast<int>(book->mRecipes.size()), links);
}

// Every page of the book stands on the page: no row wider than the page between its borders,
// none reaching down to the buttons.
TEST_F(TutorialDialogTest, EveryRecipePageFitsTheBook) {
    TutorialDialog* book = Book();
    book->Resize((800 - book->mWidth) / 2, 20, book->mWidth, book->mHeight);
    ASSERT_GT(book->mRecipes.size(), 0u);
    const int inside = book->mWidth - book->mContentInsets.mLeft - book->mContentInsets.mRight;
    const int buttons = std::min(book->mPrevButton->mY, book->mIndexButton->mY);
    for (size_t i = 0; i < book->mRecipes.size(); ++i) {
        SCOPED_TRACE(book->mRecipes[i].first);
        book->GotoRecipe(static_cast<int>(i));
        ASSERT_FALSE(book->mLines.empty());
        for (const TutorialDialog::LineInfo& line : book->mLines)
            EXPECT_LE(line.mWidth, inside);
        EXPECT_LE(book->LinesBottom(), buttons);
    }
}

TEST_F(TutorialDialogTest, GoldenPictures) {
    const ItemChooseInfo* ketchup = Find([](const ItemChooseInfo& info) { return info.mItemType == Ketchup; });
    ASSERT_NE(nullptr, ketchup);
    mProfile->mStoryItemChoices = {static_cast<uint8_t>(ketchup->mId)};
    TutorialDialog* book = Book();
    book->Resize((800 - book->mWidth) / 2, 20, book->mWidth, book->mHeight);
    MatchesGolden("recipe-page");
    book->ButtonDepress(TutorialDialog::INDEX_ID);
    MatchesGolden("recipe-index");
}

} // namespace

namespace {

class HeardAnswers : public DialogListener {
public:
    void DialogButtonDepress(int dialogId, int buttonId) override { mHeard.emplace_back(dialogId, buttonId); }
    std::vector<std::pair<int, int>> mHeard;
};

// After level 3 a choice with a recipe waits for its explanation, then for the note
// about the recipe book the first time, and only then is chosen.
TEST_F(TutorialDialogTest, ARecipeChoiceIsExplainedBeforeItIsChosen) {
    HeardAnswers listener;
    ItemChooseDialog* choice = nullptr;
    int button = -1;
    int level = 4;
    // The first level from 4 on whose offer has a choice with a recipe.
    for (; level < 30 && button < 0; ++level) {
        if (choice != nullptr)
            mApp->KillDialog(choice);
        PlayLevel(level);
        choice = new ItemChooseDialog(mApp.get());
        choice->mDialogListener = &listener;
        mApp->AddDialog(ItemChooseDialog::kDialogId, choice);
        for (int i = 0; i < ItemChooseDialog::kNumButtons && button < 0; ++i) {
            const ItemChooseInfo* info = choice->mButtons[i]->mInfo;
            if (info != nullptr && info->mShowRecipe)
                button = i;
        }
    }
    --level;
    ASSERT_GE(button, 0) << "a level offers a choice with a recipe";
    const int picked = choice->mButtons[button]->mInfo->mId;
    choice->ButtonDepress(button);
    auto* recipe = dynamic_cast<TutorialDialog*>(mApp->GetDialog(TutorialDialog::kDialogId));
    ASSERT_NE(nullptr, recipe);
    EXPECT_EQ(picked, recipe->mCurChoice);
    EXPECT_FALSE(recipe->mLines.empty());
    EXPECT_TRUE(listener.mHeard.empty());
    EXPECT_EQ(-1, mProfile->GetItemChoice(level));

    recipe->ButtonDepress(Dialog::ID_OK);
    Ticks(30);
    Dialog* notice = mApp->GetDialog(20);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(-1, mProfile->GetItemChoice(level));
    notice->ButtonDepress(Dialog::ID_OK);
    EXPECT_EQ(picked, mProfile->GetItemChoice(level));
    EXPECT_TRUE(mProfile->HasDoneTutorial(static_cast<TutorialFlag>(4096)));
    ASSERT_FALSE(listener.mHeard.empty());
    EXPECT_EQ(ItemChooseDialog::kDialogId, listener.mHeard.back().first);
}

} // namespace

namespace {

// The options' recipe-book button and the main menu's developer keys open the dialog.
TEST_F(TutorialDialogTest, TheOptionsAndTheMenuKeysOpenTheBook) {
    auto* options = new MySimpleOptionsDialog(5, -1);
    mApp->AddDialog(5, options);
    options->ButtonDepress(MySimpleOptionsDialog::RECIPE_BOOK_BUTTON_ID);
    auto* book = dynamic_cast<TutorialDialog*>(mApp->GetDialog(TutorialDialog::kDialogId));
    ASSERT_NE(nullptr, book);
    EXPECT_TRUE(book->mShowRecipes);
    EXPECT_EQ((800 - 650) / 2, book->mX);
    EXPECT_EQ(book, mApp->mWidgetManager->mFocusWidget);
    mApp->KillDialog(book);
    mApp->KillDialog(options);

    mApp->DoDoShowMainMenu(false);
    MainMenu* menu = mApp->mMainMenu;
    ASSERT_NE(nullptr, menu);
    for (const auto& [key, bookMode] : {std::make_pair('U', true), std::make_pair('u', false)}) {
        SCOPED_TRACE(key);
        menu->KeyChar(key);
        EXPECT_EQ(nullptr, mApp->GetDialog(TutorialDialog::kDialogId)) << "not without cheats";
        EnableCheats();
        menu->KeyChar(key);
        book = dynamic_cast<TutorialDialog*>(mApp->GetDialog(TutorialDialog::kDialogId));
        ASSERT_NE(nullptr, book);
        EXPECT_EQ(bookMode, book->mShowRecipes);
        EXPECT_FALSE(book->mLines.empty());
        mApp->KillDialog(book);
        mApp->mDebugKeysEnabled = false;
        gCheatAllowed = false;
    }
}

} // namespace
