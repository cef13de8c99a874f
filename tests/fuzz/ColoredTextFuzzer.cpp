// Game text comes from data files: runs arbitrary text with colour codes through the
// measuring, drawing and word-wrapping calls, with widths, limits and spacing from the
// first bytes, on a font whose advances (some of them 0) come from the character codes.
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/fonts/Font.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Tolo;

namespace {

class CodeWidthFont : public Font {
public:
    CodeWidthFont() {
        mAscent = 12;
        mAscentPadding = 2;
        mHeight = 15;
    }
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += static_cast<unsigned char>(c) % 13;
        return width;
    }
    int CharWidthKern(char c, char prev) override { return static_cast<unsigned char>(c) % 13 - (prev == 'V'); }
    Font* Duplicate() override { return new CodeWidthFont(*this); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    const int width = static_cast<int8_t>(data[0]) * 2;
    const int limit = static_cast<int8_t>(data[1]);
    const int spacing = data[2] % 2 ? -1 : static_cast<int8_t>(data[2]);
    const int justification = static_cast<int>(data[3] % 4) - 1;
    const int offset = static_cast<int8_t>(data[4]);
    const int length = static_cast<int8_t>(data[5]);
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

    static CodeWidthFont font;
    Tolo::Image dest;
    dest.mWidth = 640;
    dest.mHeight = 480;
    Tolo::Graphics g(&dest);
    g.SetFont(&font);
    g.mWriteColoredString = data[3] & 4;

    int widest = 0;
    int last = data[4] % 50;
    g.WriteWordWrapped(Tolo::TRect<int>(3, 4, width, 0), text, spacing, justification, &widest, limit, &last);
    g.GetWordWrappedHeight(width, text, spacing, &widest);
    g.WriteString(text, 1, 2, width, justification, true, offset, length, -1);
    g.GetColorStringWidth(text);
    return 0;
}
