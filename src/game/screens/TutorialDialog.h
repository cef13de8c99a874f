// How a dish or drink is made, as rows of pictures, machines and "+" / "=" signs with short
// texts between them: the explanation of one menu choice, or the recipe book of every
// choice that has a recipe, with an index in two pages.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/DialogIds.h"
#include "game/items/Element.h"
#include "game/items/ItemType.h"
#include "ui/dialogs/SimpleDialog.h"

#include <string>
#include <utility>
#include <vector>

namespace Tolo {

class DialogButton;
class Font;
class FrittoProfile;
class Item;
class ItemChooseInfo;
class RecipeIndex;

// Orders (name, choice id) pairs by name, letter case ignored.
struct RecipeVecSort {
    bool operator()(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) const;
};

class TutorialDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kRecipeBookDialog;
    enum { NEXT_ID = 1, PREV_ID = 2, INDEX_ID = 3, CLOSE_ID = 4 };
    static constexpr int kFirstIndexPage = -2;
    static constexpr int kSecondIndexPage = -1;

    // One laid-out row.
    struct LineInfo {
        std::vector<SmartPtr<Element>> mElements;
        int mWidth = 0;
        int mHeight = 0;
        int mSpace = 0;
    };

    explicit TutorialDialog(bool twoButtons);
    ~TutorialDialog() override;

    void InitFromInfo(const ItemChooseInfo& info);
    bool SetShowRecipes(FrittoProfile* profile);
    bool InitRecipesFromProfile(FrittoProfile* profile);
    const ItemChooseInfo* GetInfoForNextRecipe(int step);
    bool DoNextRecipe(int step);
    void GotoRecipe(int index);

    void AddLine();
    void AddElement(Element* element);
    void AddElement(MachineType machine);
    void AddElement(ItemType a, ItemType b = ItemType_None, ItemType c = ItemType_None, ItemType d = ItemType_None,
                    ItemType e = ItemType_None);
    void AddElement(const std::string& text, int colour);
    void AddSmallText(const std::string& text, bool wordWrap = true, int colour = -1, Font* font = nullptr);
    bool AddComplex(Item* item);

    bool DoInitFromInfo(const ItemChooseInfo& info);
    bool InitSaladCheeseToppings(const ItemChooseInfo& info);
    bool InitJam(const ItemChooseInfo& info);
    bool InitMilkShake(const ItemChooseInfo& info);
    bool InitPasta(const ItemChooseInfo& info);
    bool InitPizza(const ItemChooseInfo& info);
    bool InitPizzaTopping(const ItemChooseInfo& info);
    bool InitMixedVeggies(const ItemChooseInfo& info);
    bool InitEachSubType(const ItemChooseInfo& info);
    bool InitMachine(const ItemChooseInfo& info);
    bool InitCondiment(const ItemChooseInfo& info);
    bool InitVanillaColaFloat(const ItemChooseInfo& info);
    bool InitCereal(const ItemChooseInfo& info);
    bool InitHotChocolate(const ItemChooseInfo& info);
    bool InitComplex(const ItemChooseInfo& info);

    void PositionLine(LineInfo& line);
    void PositionElements();
    // Where the lowest row of the page ends, in the dialog's coordinates, as Draw places them.
    int LinesBottom() const;
    static std::string GetInfoName(const ItemChooseInfo& info);
    // The string of a recipe note that names the large cup, or of its words for one cup size.
    static std::string CupNote(int sizedId, int oneSizeId);
    void InitTest(int step);

    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyChar(char c) override;
    void ButtonDepress(int id) override;

    std::vector<LineInfo> mLines;
    int mContentHeight = 0;
    std::vector<std::pair<std::string, int>> mRecipes;
    int mCurPage = 0;
    int mCurChoice = 0;
    bool mShowRecipes = false;
    bool mPositioned = false;
    DialogButton* mPrevButton = nullptr;
    DialogButton* mNextButton = nullptr;
    DialogButton* mIndexButton = nullptr;
    DialogButton* mCloseButton = nullptr;
    RecipeIndex* mIndexPage1 = nullptr;
    RecipeIndex* mIndexPage2 = nullptr;

private:
    void AddNote(int stringId);
    // "+" before every term but the first.
    void AddPlus(bool& first);
    void AddEquals();
};

} // namespace Tolo
