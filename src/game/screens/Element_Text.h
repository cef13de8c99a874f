// A text placed as one element among pictures: on one line, or word-wrapped in a width its
// owner sets; the recipe pages lay their rows out with it.
#pragma once

#include "game/items/Element.h"

#include <string>

namespace Tolo {

class Font;

class Element_Text : public Element {
public:
    Element_Text(const std::string& text, Font* font, int x, int y, int colour);
    ~Element_Text() override;

    void Draw(Graphics* g) override;
    TRect<int> ElementGetBounds() override;
    ToloVector2 ElementGetAnchorPoint() override;
    void ElementSetAnchorPoint(float x, float y) override;

    Font* mFont; // not owned
    std::string mText;
    int mX;
    int mY;
    int mColour;
    int mWrapWidth = 0;
    int mYOffset = 0;
    bool mWordWrap = false;
};

} // namespace Tolo
