// The widget's text and digit helpers, all drawn through the caller's Graphics.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

namespace {

constexpr int kStripCells = 10;

// The font's ascent and height, 0 on a context without a font, so a text helper measures
// nothing rather than reading through a null font.
int FontAscent(Graphics* g) { return g->GetFont() != nullptr ? g->GetFont()->GetAscent() : 0; }
int FontHeight(Graphics* g) { return g->GetFont() != nullptr ? g->GetFont()->GetHeight() : 0; }

// Sets the context's colour-code switch for the life of the object, then puts it back.
class ColorCodeSwitch {
public:
    ColorCodeSwitch(Graphics* g, bool on) : mGraphics(g), mSaved(g->mWriteColoredString) {
        g->mWriteColoredString = on;
    }
    ~ColorCodeSwitch() { mGraphics->mWriteColoredString = mSaved; }
    ColorCodeSwitch(const ColorCodeSwitch&) = delete;
    ColorCodeSwitch& operator=(const ColorCodeSwitch&) = delete;

private:
    Graphics* mGraphics;
    bool mSaved;
};

} // namespace

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::string& text) {
    const int width = g->StringWidth(text);
    // Integer division truncates toward zero: a text wider than the widget starts left of it.
    const int x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    return TRect<int>(x, y - FontAscent(g), width, FontHeight(g));
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::string& text, Color color, Color shadowColor,
                                     const TPoint<int>& shadowOffset) {
    const int width = g->StringWidth(text);
    const int x = (mWidth - width) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, x + shadowOffset.mX, y + shadowOffset.mY);
    g->SetColor(color);
    g->DrawString(text, x, y);
    return TRect<int>(x + std::min(shadowOffset.mX, 0), y - FontAscent(g) + std::min(shadowOffset.mY, 0),
                      width + std::abs(shadowOffset.mX), FontHeight(g) + std::abs(shadowOffset.mY));
}

int Widget::WriteString(Graphics* g, const std::string& text, int x, int y, int width, int justification, bool draw,
                        int offset, int length) {
    const ColorCodeSwitch codes(g, mWriteColoredString);
    // -1: the colour an "oldclr" code returns to is the one in force now.
    return g->WriteString(text, x, y, width, justification, draw, offset, length, -1);
}

int Widget::WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing,
                             int justification) {
    const ColorCodeSwitch codes(g, mWriteColoredString);
    return g->WriteWordWrapped(rect, text, lineSpacing, justification);
}

int Widget::GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing) {
    return g->GetWordWrappedHeight(width, text, lineSpacing);
}

void Widget::WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing) {
    // The strip has no minus sign: a negative number has no picture.
    if (strip == nullptr || number < 0)
        return;
    const int cellWidth = strip->GetWidth() / kStripCells;
    const int digits = GetNumDigits(number);
    int divisor = 1;
    for (int i = 1; i < digits; ++i)
        divisor *= 10;
    for (; divisor > 0; divisor /= 10) {
        const int digit = number / divisor % 10;
        // The whole strip is drawn behind a clip that lets only this digit's cell show.
        std::unique_ptr<Graphics> cell(g->Create());
        cell->ClipRect(x, y, cellWidth, strip->GetHeight());
        cell->DrawImage(strip, x - digit * cellWidth, y);
        x += cellWidth + spacing;
    }
}

} // namespace Tolo
