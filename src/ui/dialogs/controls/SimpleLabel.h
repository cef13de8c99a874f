// One line of text in a font and colour, sized to the text; it never takes the mouse.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class Font;

class SimpleLabel : public Widget {
public:
    SimpleLabel(Font* font, const std::string& text);
    ~SimpleLabel() override;

    void Draw(Graphics* g) override;

    // Keeps the current font when font is null; resizes the label to the text.
    void Init(const std::string& text, Font* font);

    Font* mFont; // not owned; null draws nothing
    std::string mLabel;
    Color mColor = Color(255, 255, 255, 255);
};

} // namespace Tolo
