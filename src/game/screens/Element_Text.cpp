#include "game/screens/Element_Text.h"

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

constexpr int kCentred = 0;

} // namespace

Element_Text::Element_Text(const std::string& text, Font* font, int x, int y, int colour)
    : mFont(font), mText(text), mX(x), mY(y), mColour(colour) {}

Element_Text::~Element_Text() = default;

void Element_Text::Draw(Graphics* g) {
    g->SetFont(mFont);
    g->SetColor(Color(mColour, 255));
    if (!mWordWrap)
        g->DrawString(mText, mX, mY + mYOffset);
    else
        g->WriteWordWrapped(TRect<int>(mX, mY + mYOffset, mWrapWidth, 0), mText, -1, kCentred);
}

TRect<int> Element_Text::ElementGetBounds() {
    if (!mWordWrap) {
        if (mFont == nullptr)
            return TRect<int>(mX, mY, 0, mYOffset);
        return TRect<int>(mX, mY - mFont->GetAscent(), mFont->StringWidth(mText), mFont->GetHeight() + mYOffset);
    }
    if (mWrapWidth == 0)
        return TRect<int>(0, 0, 0, 0);
    Graphics g(nullptr);
    g.SetFont(mFont);
    return TRect<int>(mX, mY, mWrapWidth, g.GetWordWrappedHeight(mWrapWidth, mText) + mYOffset);
}

ToloVector2 Element_Text::ElementGetAnchorPoint() {
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
}

void Element_Text::ElementSetAnchorPoint(float x, float y) {
    mX = static_cast<int>(x);
    mY = static_cast<int>(y);
}

} // namespace Tolo
