// A fixed-advance font for the widget text tests: every character advances 8 pixels and
// every character but the space draws a 6 x 10 block standing on the baseline, so where a
// text went and in which colour can be read back from pixels.
#pragma once

#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {
namespace test {

class BlockFont : public Font {
public:
    static constexpr int kAdvance = 8;
    static constexpr int kBlockWidth = 6;

    struct Drawn {
        std::string mText;
        int mX;
        int mY;
        Color mColor;
    };

    BlockFont() {
        mAscent = 10;
        mHeight = 14;
    }

    int StringWidth(const std::string& text) override { return kAdvance * static_cast<int>(text.size()); }

    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override {
        mDrawn.push_back(Drawn{text, x, y, color});
        const Color saved = g->GetColor();
        g->SetColor(color);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ' ')
                g->FillRect(x + kAdvance * static_cast<int>(i), y - mAscent, kBlockWidth, mAscent);
        }
        g->SetColor(saved);
    }

    Font* Duplicate() override { return new BlockFont(*this); }

    std::vector<Drawn> mDrawn;
};

} // namespace test
} // namespace Tolo
