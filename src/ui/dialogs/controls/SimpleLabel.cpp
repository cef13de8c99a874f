/*
 * Builds a one-line label that ignores the mouse and is not clipped. Init sizes it to the text's
 * width and the font's height. Draw puts the baseline at the ascent, so the text's top sits at the
 * widget's top edge.
 */
#include "ui/dialogs/controls/SimpleLabel.h"

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {

// mFont starts null so that Init's null check has a defined value to keep. With a null font the
// label is 0 by 0.
SimpleLabel::SimpleLabel(Font* font, const std::string& text) : mFont(nullptr) {
    mMouseTarget = false;
    mClipToBounds = false;
    Init(text, font);
}

SimpleLabel::~SimpleLabel() = default;

void SimpleLabel::Init(const std::string& text, Font* font) {
    if (font != nullptr)
        mFont = font;
    mLabel = text;
    if (mFont != nullptr)
        Resize(mX, mY, mFont->StringWidth(mLabel), mFont->GetHeight());
    else
        Resize(mX, mY, 0, 0);
}

void SimpleLabel::Draw(Graphics* g) {
    if (mFont == nullptr)
        return;
    g->SetFont(mFont);
    g->SetColor(mColor);
    g->DrawString(mLabel, 0, mFont->GetAscent());
}

} // namespace Tolo
