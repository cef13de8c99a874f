/*
 * Moves a text by its velocity each tick after an optional delay and draws it centred on its
 * position, fading over the last 10 ticks of a finite life.
 */
#include "game/app/FloatingText.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
// The fade-out takes the last ticks of the life.
constexpr int kFadeTicks = 10;
constexpr int kOpaque = 255;
} // namespace

FloatingText::FloatingText()
    : mAge(0), mLife(0), mX(0.0f), mY(0.0f), mVelX(0.0f), mVelY(0.0f), mColor(0x000000), mShadowColor(0), mWidth(0),
      mFont(FONT_MEDIUM_ID) {}

FloatingText::~FloatingText() = default;

void FloatingText::CalcWidth() {
    Font* font = GetFontById(mFont);
    mWidth = font != nullptr ? font->StringWidth(mText) : 0;
}

bool FloatingText::Update() {
    ++mAge;
    if (mAge <= 0)
        return true;
    mX += mVelX;
    mY += mVelY;
    return !(mLife > 0 && mAge >= mLife);
}

void FloatingText::Draw(Graphics* g) {
    Font* font = GetFontById(mFont);
    if (mAge < 0 || font == nullptr)
        return;
    g->SetFont(font);
    // Centred on (mX, mY): left is half the width back, and the baseline is the ascent less half
    // the font height below mY.
    const int left = static_cast<int>(mX - static_cast<float>(mWidth / 2));
    const int baseline = static_cast<int>(mY + static_cast<float>(font->GetAscent() - font->GetHeight() / 2));
    int alpha = kOpaque;
    if (mLife > 0 && mLife - mAge < kFadeTicks)
        alpha = (mLife - mAge) * kOpaque / kFadeTicks;
    if (mShadowColor != 0) {
        g->SetColor(Color(mShadowColor, alpha));
        g->DrawString(mText, left + 2, baseline + 2);
    }
    g->SetColor(Color(mColor, alpha));
    // The text is drawn 1 pixel in, and the shadow 1 pixel further down and right.
    g->DrawString(mText, left + 1, baseline + 1);
}

} // namespace Tolo
