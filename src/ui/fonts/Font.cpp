/*
 * Holds the base font's metric getters and its do-nothing defaults. Descent and line spacing are
 * derived from the height. A single character's width is measured through StringWidth. The
 * float-draw calls keep only the fractional part of a position.
 */
#include "ui/fonts/Font.h"

#include <cmath>

namespace Tolo {

Font::~Font() = default;

int Font::GetAscent() { return mAscent; }

int Font::GetAscentPadding() { return mAscentPadding; }

int Font::GetDescent() { return mHeight - mAscent; }

int Font::GetHeight() { return mHeight; }

int Font::GetLineSpacingOffset() { return mLineSpacingOffset; }

int Font::GetLineSpacing() { return mHeight + mLineSpacingOffset; }

int Font::StringWidth(const std::string&) { return 0; }

int Font::CharWidth(char c) { return StringWidth(std::string(1, c)); }

int Font::CharWidthKern(char c, char) { return CharWidth(c); }

void Font::DrawString(Graphics*, int, int, const std::string&, const Color&, const TRect<int>&) {}

void Font::SetLayerColor(const char*, const Color&) {}

void Font::SetLayerColorMult(const char*, const Color&) {}

void Font::BeginFloatDraw(float x, float y) {
    mFloatDraw = true;
    // std::trunc keeps the sign: x = 3.25 gives 0.25, and -2.75 gives -0.75.
    mFloatFracX = x - std::trunc(x);
    mFloatFracY = y - std::trunc(y);
}

void Font::EndFloatDraw() { mFloatDraw = false; }

} // namespace Tolo
