// A button that is only text: a colour per state for the text and for two named font layers,
// blended from the normal toward the hover look while the hover fades.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "ui/controls/ButtonWidget.h"

namespace Tolo {

class Font;

class SimpleLabelButton : public ButtonWidget {
public:
    enum ColorType { CT_NORMAL = 0, CT_OVER = 1, CT_DOWN = 2, CT_DISABLED = 3, CT_NONE = 4 };
    static constexpr int kNumColorTypes = 4;

    SimpleLabelButton(Font* font, const std::string& text, int id, ButtonListener* listener);
    ~SimpleLabelButton() override;

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;

    // Moves color toward target by factor (0 none, 1 all), each channel truncated to 0..255.
    static void BlendColors(Color& color, const Color& target, double factor);
    // Draws in the colours of type, blended toward those of target by factor.
    void DrawPrv(Graphics* g, ColorType type, double factor, ColorType target);

    Font* mTextFont; // not owned
    std::string mText;
    int mTextWidth;
    int mTextHeight;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;
    bool mTextLeftAligned = false;
    // An entry of mTextColors with alpha 0 marks its state as unset: it draws as CT_NORMAL.
    Color mTextColors[kNumColorTypes];
    Color mLayerColors[kNumColorTypes];
    Color mLayerColorMults[kNumColorTypes];
    std::string mColorLayerName;
    std::string mMultLayerName;

private:
    // The entry of table for type, blended toward the target's entry, which counts even unset.
    static Color Pick(const Color* table, ColorType type, double factor, ColorType target);
};

} // namespace Tolo
