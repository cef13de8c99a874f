// A small layered font for the image-font tests: a 20 x 10 glyph sheet with an opaque red
// A (4 x 8), green B (6 x 10) and blue C (5 x 8), and a descriptor built around it.
#pragma once

#include "FontTestSupport.h"

#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/ImageFont.h"

#include <memory>
#include <string>

namespace Tolo {
namespace fonttest {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Channels may differ by 1: the software blend weighs an opaque pixel 255/256, which the
// font does not decide.
inline bool NearlyEqual(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (difference < -1 || difference > 1)
            return false;
    }
    return true;
}

inline uint32_t AbcSheet(int x, int y) {
    if (x < 4)
        return y < 8 ? kRed : 0;
    if (x < 10)
        return kGreen;
    if (x < 15)
        return y < 8 ? kBlue : 0;
    return 0;
}

// Glyph widths A 5, B 7, C 6; kerning A before B −2; spacing 1; ascent 8; made for 10 points.
inline std::string MainLayer(const std::string& extra = "") {
    return "SetDefaultPointSize 10;"
           "CreateLayer Main;"
           "LayerSetImage Main 'abc.png';"
           "LayerSetImageMap Main ('A' 'B' 'C') ((0 0 4 8) (4 0 6 10) (10 0 5 8));"
           "LayerSetCharWidths Main ('A' 'B' 'C') (5 7 6);"
           "LayerSetAscent Main 8;"
           "LayerSetPointSize Main 10;"
           "LayerSetKerningPairs Main ('AB') (-2);"
           "LayerSetSpacing Main 1;" +
           extra;
}

class ImageFontFixture : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        mFolder.WriteSheet("abc.png", 20, 10, AbcSheet);
    }
    // A font read from the descriptor text; it must load without a box.
    std::unique_ptr<ImageFont> MakeFont(const std::string& text) {
        const std::string file = mFolder.Write("font" + std::to_string(++mFontCount) + ".txt", text);
        auto font = std::make_unique<ImageFont>(mApp.get(), file);
        EXPECT_TRUE(font->mFontData->mInitialized);
        EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
        return font;
    }

    int mFontCount = 0;
};

} // namespace fonttest
} // namespace Tolo
