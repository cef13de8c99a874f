/*
 * Draws one offered choice as a large button. Init stores the dialog's choice and builds a live
 * item picture, positioned relative to the button cel: a Duplicate of the choice's own display
 * item, a fresh item of its type, or one of the special layouts. Update advances the fade and
 * animates the items while the application has focus. Draw paints the checker box and the base
 * button with the highlight forced in, then the items, any special picture and the word-wrapped
 * name and description, all at the fade's alpha. FadeIn and FadeOut set a direction that Update
 * counts down, and a finished fade-out hides the button.
 */
#include "game/screens/ItemChooseButton.h"

#include "app/ToloAppBase.h"
#include "game/items/SamplerItem.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kImageX = 14;
// Horizontal centre of the item picture within the button, before the choice's preview offset is
// added.
constexpr int kItemCenterX = 67;
// Dishes of this category sit a little to the right to look centred.
constexpr int kShiftedCategory = 4;
constexpr int kShiftedCategoryDx = 6;
// Horizontal centre of a special's picture; DrawSpecial centres the picture's cel width on it.
constexpr int kSpecialCenterX = 65;
constexpr int kTextX = 140;
constexpr int kTextY = 2;
// Subtracted from the button's width to give the text column, so text starting at kTextX wraps at
// mWidth minus 160.
constexpr int kTextMargin = 160;
// Number of treats put on the sampler tray shown for the Samples special.
constexpr int kSamplerTreats = 4;
// How far the big tip meter's button tucks up under the robot's saucer (its picture's clear
// top rows).
constexpr int kTipButtonTuck = 3;
const Color kNameColor(0x80, 0x00, 0x00);
const Color kDescColor(0x49, 0x47, 0x44);

// Gives zero for a missing image, so the layout arithmetic below still runs with no picture
// loaded.
int CelHeight(Image* image) { return image != nullptr ? image->GetCelHeight() : 0; }

// The pictures of the specials that have no item of their own. A power-up's card shows its
// belt icon drawn at the card's size: the 24-pixel icon an item carries is lost in the card's
// picture slot.
Image* SpecialImage(ItemChooseType special) {
    switch (special) {
    // Both tip-meter specials share the dormant robot picture; DrawSpecial adds the tip button
    // only for the 20 variant.
    case ItemChooseType_TipMeter:
    case ItemChooseType_TipMeter20:
        return IMAGE_FRITTOBOT_DORMANT;
    case ItemChooseType_Speed:
        return IMAGE_POWERUP_CARD_SPEED;
    case ItemChooseType_AllHappy:
        return IMAGE_POWERUP_CARD_ALLHAPPY;
    case ItemChooseType_Money:
        return IMAGE_POWERUP_CARD_MONEY;
    case ItemChooseType_Cookie:
        return IMAGE_POWERUP_CARD_COOKIE;
    case ItemChooseType_CloseSlot:
        return IMAGE_POWERUP_CARD_CLOSESLOT;
    case ItemChooseType_HappyGas:
        return IMAGE_POWERUP_CARD_HAPPYGAS;
    default:
        return nullptr;
    }
}

} // namespace

ItemChooseButton::ItemChooseButton(int id, ButtonListener* listener) : DialogButton(IMAGE_ITEM_BUTTON, id, listener) {
    // Cels 0, 1 and 2 of the item-button image are the normal, hover and pressed looks; without
    // the image these rects are left untouched.
    if (Image* image = IMAGE_ITEM_BUTTON) {
        mNormalRect = image->GetCelRect(0);
        mOverRect = image->GetCelRect(1);
        mDownRect = image->GetCelRect(2);
    }
    if (DialogSkin::mDefSkin != nullptr && DialogSkin::mDefSkin->mControlFont != nullptr)
        SetFont(DialogSkin::mDefSkin->mControlFont);
    // Not clipped, so the checker box that Draw paints past the button's edges stays visible: 10
    // pixels at the sides, 20 above and 30 below.
    mClipToBounds = false;
    // Hidden until CreateDisplayItem finds a choice or FadeIn runs.
    mVisible = false;
}

ItemChooseButton::~ItemChooseButton() = default;

void ItemChooseButton::Resize(int x, int y, int width, int height) {
    DialogButton::Resize(x, y, width, height);
    Image* image = IMAGE_ITEM_BUTTON;
    const int cel = CelHeight(image);
    // The picture slot is centred vertically: a 100-high button with an 80-high cel puts the slot
    // at y 10.
    mImageRect = TRect<int>(kImageX, (height - cel) / 2, image != nullptr ? image->mWidth : 0, cel);
}

void ItemChooseButton::Init(const ItemChooseInfo* info) {
    // The previous choice's items are cleared first, so a button reused for another page shows
    // nothing stale; a null info then leaves it hidden.
    mDisplayItem = nullptr;
    mExtraItems.clear();
    mInfo = info;
    CreateDisplayItem();
}

void ItemChooseButton::CreateDisplayItem() {
    if (mInfo == nullptr) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The picture is chosen in order: the choice's own display item, else a special when the
    // choice has no item type, else a fresh item of that type.
    if (mInfo->mDisplayItem != nullptr)
        mDisplayItem = mInfo->mDisplayItem->Duplicate();
    else if (mInfo->mItemType == ItemType_None)
        CreateSpecial(mInfo->mSpecial);
    else
        mDisplayItem = new Item(mInfo->mItemType);
    // Specials built only from extra items, or drawn only as pictures, leave mDisplayItem null and
    // need no placement.
    if (mDisplayItem == nullptr)
        return;
    mDisplayItem->CreateBubbles();
    const TRect<int> bounds = mDisplayItem->ElementGetBounds();
    // Centres the item on x 67 plus the choice's preview nudge: a 40-wide item with mPreviewX 0
    // starts at 47, or at 53 in the shifted category.
    int x = kItemCenterX - bounds.mWidth / 2 + mInfo->mPreviewX;
    if (mInfo->mCategory == kShiftedCategory)
        x += kShiftedCategoryDx;
    // Centred on the button cel's height rather than mHeight, then nudged by mPreviewY.
    const int y = (CelHeight(IMAGE_ITEM_BUTTON) - bounds.mHeight) / 2 + mInfo->mPreviewY;
    mDisplayItem->ElementSetUpperLeftCorner(x, y);
}

void ItemChooseButton::CreateSpecial(ItemChooseType special) {
    const int h = CelHeight(IMAGE_ITEM_BUTTON);
    // Each extra item is placed by SetPos in button coordinates and kept in mExtraItems, which
    // Update and Draw walk after mDisplayItem.
    auto extra = [this](ItemType type, int x, int y) {
        SmartPtr<Item> item = new Item(type);
        item->CreateBubbles();
        item->SetPos(static_cast<float>(x), static_cast<float>(y));
        mExtraItems.push_back(item);
    };
    switch (special) {
    case ItemChooseType_Samples: {
        // The sampler tray gets four treats and becomes the display item, so it is centred like an
        // ordinary item.
        SamplerItem* tray = new SamplerItem(nullptr);
        tray->IncNumItems(kSamplerTreats);
        mDisplayItem = tray;
        break;
    }
    // The cups and the boxes stand in two rows about the card's middle, the front row low
    // enough to overlap the back one and high enough to stay on the card's face.
    case ItemChooseType_SmallSodas:
        // With a cel 100 high, for example, the back cup stands at y 29 and the front two at y 61.
        extra(SmallCola, 70, h / 2 - 21);
        extra(SmallOrangeSoda, 46, h / 2 + 11);
        extra(SmallLemonLimeSoda, 94, h / 2 + 11);
        break;
    case ItemChooseType_SmallSides:
        extra(SmallOnionRings, 42, h / 2 + 22);
        extra(SmallCurlyFries, 90, h / 2 + 22);
        extra(SmallFries, 66, h / 2 - 10);
        break;
    case ItemChooseType_Milkshakes:
        // Milkshakes show a single large vanilla shake as the display item.
        mDisplayItem = new Item(LargeVanillaShake);
        break;
    default:
        break;
    }
}

void ItemChooseButton::DrawSpecial(Graphics* g, ItemChooseType special) {
    Image* image = SpecialImage(special);
    if (image == nullptr)
        return;
    // Drawing goes through a copy of g clipped 8 pixels inside the picture slot, so a large card
    // picture cannot spill over the frame while g itself stays unclipped.
    Graphics clipped(*g);
    clipped.ClipRect(mImageRect.mX + 8, mImageRect.mY + 8, mImageRect.mWidth - 16, mImageRect.mHeight - 16);
    const int celWidth = image->GetCelWidth();
    const int celHeight = image->GetCelHeight();
    const int x = kSpecialCenterX - celWidth / 2;
    // Centred on the full button height; the tip-meter case below recomputes this to centre robot
    // and button together.
    int y = (mHeight - celHeight) / 2;
    if (special == ItemChooseType_TipMeter20) {
        // The robot with its big-tip button tucked under its saucer, the two centred together
        // so the button stays whole on the card.
        Image* button = IMAGE_FRITTOBOT_20_BUTTON;
        // The button's top kTipButtonTuck rows overlap the robot, so only the rest adds to the
        // height: a 60-high robot and a 20-high button cel centre a 77-pixel stack.
        const int buttonHeight = button != nullptr ? button->GetCelHeight() - kTipButtonTuck : 0;
        y = (mHeight - celHeight - buttonHeight) / 2;
        clipped.DrawImageCel(image, x, y, 0);
        if (button != nullptr) {
            const int bx = x + celWidth / 2 - button->GetCelWidth() / 2;
            // The button cel alternates between 0 and 1 every 50 updates.
            clipped.DrawImageCel(button, bx, y + celHeight - kTipButtonTuck, (mUpdateCount / 50) % 2);
        }
        return;
    }
    int cel = 0;
    // Only the specials numbered from Speed to HappyGas animate, one cel every 4 updates; the max
    // guards against a picture that reports no cels.
    if (special >= ItemChooseType_Speed && special <= ItemChooseType_HappyGas)
        cel = (mUpdateCount / 4) % std::max(1, image->GetNumCels());
    clipped.DrawImageCel(image, x, y, cel);
}

int ItemChooseButton::GetAlpha() const {
    if (mFadeDir == 0)
        return 255;
    // A linear ramp: at 10 of 20 ticks this gives 127, so the alpha is 127 when fading in and 128
    // when fading out.
    const int a = mFadeProgress * 255 / std::max(1, mFadeDuration);
    return mFadeDir > 0 ? a : 255 - a;
}

void ItemChooseButton::Draw(Graphics* g) {
    const int alpha = GetAlpha();
    if (alpha < 1)
        return;
    // During a fade, images are tinted with white at the fade's alpha; colorizing is switched off
    // at the end so later drawing on g is not faded.
    const bool colorize = alpha < 255;
    g->SetColorizeImages(colorize);
    if (colorize)
        g->SetColor(Color(255, 255, 255, alpha));
    // The hover state is saved and, while a highlight is set, replaced so the base button looks
    // hovered only when selected and has no hover fade; both are restored right after.
    const bool over = mOver;
    const double hover = mHoverAlpha;
    if (mHighlight != kNoHighlight) {
        mOver = mHighlight == kSelected;
        mHoverAlpha = 0.0;
    }
    // When selected, the over image is used for the checker box, stretched over a rect that
    // reaches past the button on every side.
    Image* box = mHighlight == kSelected ? IMAGE_CHECKERBOX1_OVER : IMAGE_CHECKERBOX1;
    if (box != nullptr)
        g->DrawImageBoxSkin(TRect<int>(-10, -20, mWidth + 20, mHeight + 50), box, 37, 64, 34, 66, nullptr);
    {
        // The base button draws on a copy of g, so state it changes does not reach the items and
        // text.
        Graphics button(*g);
        DialogButton::Draw(&button);
    }
    // The pressed state is read before mOver is restored, so a selected highlight counts as
    // hovered here too; the contents then shift 2 pixels right and down.
    const bool shifted = mDown && mOver;
    mOver = over;
    mHoverAlpha = hover;

    Graphics inner(*g);
    if (shifted)
        inner.Translate(2, 2);
    if (mDisplayItem != nullptr)
        mDisplayItem->Draw(&inner);
    for (const SmartPtr<Item>& item : mExtraItems)
        item->Draw(&inner);
    if (mInfo != nullptr && mInfo->mSpecial != ItemChooseType_None)
        DrawSpecial(&inner, mInfo->mSpecial);
    if (mInfo != nullptr && FONT_MEDIUM != nullptr && FONT_SMALL != nullptr) {
        const int width = mWidth - kTextMargin;
        inner.SetFont(FONT_MEDIUM);
        inner.SetColor(Color(kNameColor.mRed, kNameColor.mGreen, kNameColor.mBlue, alpha));
        // The name wraps in the column from x 140, and the description starts 10 pixels below the
        // name's height.
        const int nameHeight = inner.WriteWordWrapped(TRect<int>(kTextX, kTextY, width, 0), mInfo->mName, -1, -1);
        inner.SetFont(FONT_SMALL);
        inner.SetColor(Color(kDescColor.mRed, kDescColor.mGreen, kDescColor.mBlue, alpha));
        inner.WriteWordWrapped(TRect<int>(kTextX, kTextY + nameHeight + 10, width, 0), mInfo->mDesc, -1, -1);
    }
    g->SetColorizeImages(false);
}

void ItemChooseButton::Update() {
    DialogButton::Update();
    if (mFadeDir != 0) {
        // When the fade completes, a fade-out hides the button; either way the fade resets, so
        // GetAlpha returns 255 and IsFading is false.
        if (++mFadeProgress >= mFadeDuration) {
            if (mFadeDir < 0)
                SetVisible(false);
            mFadeDir = 0;
            mFadeProgress = 0;
        }
    }
    // The button is marked dirty every update, but items animate only while the application has
    // focus, so their animation pauses in the background.
    MarkDirty();
    if (gToloAppBase != nullptr && gToloAppBase->mHasFocus) {
        if (mDisplayItem != nullptr)
            mDisplayItem->Update();
        for (const SmartPtr<Item>& item : mExtraItems)
            item->Update();
        MarkDirty();
    }
}

void ItemChooseButton::FadeIn(int ticks) {
    SetVisible(true);
    mFadeDir = 1;
    mFadeProgress = 0;
    // At least one tick, so the division in GetAlpha and the end test in Update work; 0 ticks
    // becomes 1.
    mFadeDuration = std::max(1, ticks);
}

// Unlike FadeIn this leaves visibility alone; Update hides the button once the fade finishes.
void ItemChooseButton::FadeOut(int ticks) {
    mFadeDir = -1;
    mFadeProgress = 0;
    mFadeDuration = std::max(1, ticks);
}

} // namespace Tolo
