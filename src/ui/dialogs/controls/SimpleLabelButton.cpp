/*
 * Draws a text-only button. Its text colour and two font-layer colours come from tables with one
 * entry per state. Draw chooses a state from the pressed, over, disabled and hover-fade flags.
 * DrawPrv falls back to the normal state when that state's text colour is unset. Pick blends each
 * table's entry toward the over entry while the hover fades. MouseEnter and MouseLeave only mark
 * the button for redraw after the base class has updated its flags.
 */
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
const Color kOpaqueBlack(0, 0, 0, 255);
const Color kUnset(0, 0, 0, 0);

// Only the normal state starts as opaque black. The other states start with alpha 0, which DrawPrv
// reads as unset.
void FillStateTable(Color* table) {
    table[SimpleLabelButton::CT_NORMAL] = kOpaqueBlack;
    for (int i = SimpleLabelButton::CT_OVER; i < SimpleLabelButton::kNumColorTypes; ++i)
        table[i] = kUnset;
}

// Truncates, then limits the result to 0..255. For example, from 0 to 255 at factor 0.5 gives
// 127.5, which becomes 127.
int BlendChannel(int from, int to, double factor) {
    const int value = static_cast<int>(from * (1.0 - factor) + to * factor);
    return std::min(255, std::max(0, value));
}
} // namespace

SimpleLabelButton::SimpleLabelButton(Font* font, const std::string& text, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mTextFont(font), mText(text) {
    FillStateTable(mTextColors);
    FillStateTable(mLayerColors);
    FillStateTable(mLayerColorMults);
    mTextWidth = font != nullptr ? font->StringWidth(text) : 0;
    mTextHeight = font != nullptr ? font->GetHeight() : 0;
    Resize(mX, mY, mTextWidth, mTextHeight);
    mShowsFinger = true;
}

SimpleLabelButton::~SimpleLabelButton() = default;

void SimpleLabelButton::MouseEnter() {
    ButtonWidget::MouseEnter();
    MarkDirty();
}

void SimpleLabelButton::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirty();
}

void SimpleLabelButton::BlendColors(Color& color, const Color& target, double factor) {
    if (factor >= 1.0) {
        color = target;
        return;
    }
    if (factor <= 0.0)
        return;
    color = Color(BlendChannel(color.mRed, target.mRed, factor), BlendChannel(color.mGreen, target.mGreen, factor),
                  BlendChannel(color.mBlue, target.mBlue, factor), BlendChannel(color.mAlpha, target.mAlpha, factor));
}

void SimpleLabelButton::Draw(Graphics* g) {
    // Pressed with the pointer inside comes first, then disabled. While the hover fade runs, the
    // normal look is blended toward the over look by mHoverAlpha; 0.25 moves a quarter of the way.
    if (mDown && mOver)
        DrawPrv(g, mDisabled ? CT_DISABLED : CT_DOWN, 1.0, CT_NONE);
    else if (mDisabled)
        DrawPrv(g, CT_DISABLED, 1.0, CT_NONE);
    else if (mHoverAlpha > 0.0)
        DrawPrv(g, CT_NORMAL, mHoverAlpha, CT_OVER);
    else if (mOver || mDown)
        DrawPrv(g, CT_OVER, 1.0, CT_NONE);
    else
        DrawPrv(g, CT_NORMAL, 1.0, CT_NONE);
}

Color SimpleLabelButton::Pick(const Color* table, ColorType type, double factor, ColorType target) {
    // With CT_NONE as target, or a target equal to type, the entry is returned unchanged.
    Color color = table[type];
    if (target != CT_NONE && target != type)
        BlendColors(color, table[target], factor);
    return color;
}

void SimpleLabelButton::DrawPrv(Graphics* g, ColorType type, double factor, ColorType target) {
    // Only type falls back to normal, and it does so for all three tables; the blend target is
    // used as given.
    if (mTextColors[type].mAlpha == 0)
        type = CT_NORMAL;
    const Color textColor = Pick(mTextColors, type, factor, target);
    if (mTextFont == nullptr)
        return;
    // The layer colours are left on the font: it is shared, and the next draw sets them again.
    if (!mColorLayerName.empty())
        mTextFont->SetLayerColor(mColorLayerName.c_str(), Pick(mLayerColors, type, factor, target));
    if (!mMultLayerName.empty())
        mTextFont->SetLayerColorMult(mMultLayerName.c_str(), Pick(mLayerColorMults, type, factor, target));
    g->SetFont(mTextFont);
    g->SetColor(textColor);
    // When centred, the text is placed in the button's width. For example, width 100 and text
    // width 60 give x = 20 plus the offset.
    int x = mTextOffsetX;
    if (!mTextLeftAligned)
        x += (mWidth - mTextWidth) / 2;
    // The baseline goes at the offset plus the ascent, so the top of the text lands at
    // mTextOffsetY.
    g->DrawString(mText, x, mTextOffsetY + mTextFont->GetAscent());
}

} // namespace Tolo
