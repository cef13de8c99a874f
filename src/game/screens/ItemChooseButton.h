// One offered menu choice in the item-choice dialog: a large button with a live picture of
// the item, its name and description, a selection highlight and a fade.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/levels/ItemChooseInfo.h"
#include "ui/controls/ButtonWidget.h"

#include <vector>

namespace Tolo {

class ItemChooseButton : public DialogButton {
public:
    static constexpr int kDefaultFadeTicks = 20;
    // Highlight values.
    static constexpr int kNotSelected = -1;
    static constexpr int kNoHighlight = 0;
    static constexpr int kSelected = 1;

    ItemChooseButton(int id, ButtonListener* listener);
    ~ItemChooseButton() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using DialogButton::Resize;
    void Resize(int x, int y, int width, int height) override;

    // Shows the choice; null hides the button.
    void Init(const ItemChooseInfo* info);
    void CreateDisplayItem();
    void CreateSpecial(ItemChooseType special);
    void DrawSpecial(Graphics* g, ItemChooseType special);
    void FadeIn(int ticks);
    void FadeOut(int ticks);
    bool IsFading() const { return mFadeDir != 0; }
    // The fade's alpha now, 255 when none runs.
    int GetAlpha() const;

    const ItemChooseInfo* mInfo = nullptr; // the dialog's copy
    SmartPtr<Item> mDisplayItem;
    std::vector<SmartPtr<Item>> mExtraItems;
    int mHighlight = kNoHighlight;
    int mFadeProgress = 0;
    int mFadeDuration = kDefaultFadeTicks;
    int mFadeDir = 0; // 1 in, -1 out, 0 none
    TRect<int> mImageRect;
};

} // namespace Tolo
