/*
 * Draws a text element at (mX, mY + mYOffset), either as one line or word-wrapped within
 * mWrapWidth. ElementGetBounds measures it the same way, and the anchor point reads and writes mX
 * and mY.
 */
#include "game/screens/Element_Text.h"

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {

Element_Text::Element_Text(const std::string& text, Font* font, int x, int y, int colour)
    : mFont(font), mText(text), mX(x), mY(y), mColour(colour) {}

Element_Text::~Element_Text() = default;

void Element_Text::Draw(Graphics* g) {
    g->SetFont(mFont);
    // mColour holds 0xRRGGBB, split here into its three bytes.
    g->SetColor(Color((mColour >> 16) & 0xff, (mColour >> 8) & 0xff, mColour & 0xff));
    if (!mWordWrap)
        g->DrawString(mText, mX, mY + mYOffset);
    else
        g->WriteWordWrapped(TRect<int>(mX, mY + mYOffset, mWrapWidth, 0), mText, -1, 0);
}

TRect<int> Element_Text::ElementGetBounds() {
    if (!mWordWrap) {
        const int ascent = mFont != nullptr ? mFont->GetAscent() : 0;
        const int width = mFont != nullptr ? mFont->StringWidth(mText) : 0;
        const int height = mFont != nullptr ? mFont->GetHeight() : 0;
        // On one line, mY is the baseline, so the top lies one ascent above it. mYOffset enlarges
        // the height rather than moving the top.
        return TRect<int>(mX, mY - ascent, width, height + mYOffset);
    }
    // Wrapping with no width set yields an empty rect at the origin.
    if (mWrapWidth == 0)
        return TRect<int>(0, 0, 0, 0);
    Graphics g;
    g.SetFont(mFont);
    return TRect<int>(mX, mY, mWrapWidth, g.GetWordWrappedHeight(mWrapWidth, mText) + mYOffset);
}

ToloVector2 Element_Text::ElementGetAnchorPoint() {
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
}

void Element_Text::ElementSetAnchorPoint(float x, float y) {
    mX = static_cast<int>(x);
    // Fractions are cut off; for example, 10.7 becomes 10.
    mY = static_cast<int>(y);
}

} // namespace Tolo
