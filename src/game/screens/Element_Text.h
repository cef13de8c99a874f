// One text placed as an element: on one line from its baseline, or word-wrapped and centred
// in a rectangle from its top.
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
    int mColour; // 0xRRGGBB
    int mWrapWidth = 0;
    int mYOffset = 0;
    bool mWordWrap = false;
};

} // namespace Tolo
