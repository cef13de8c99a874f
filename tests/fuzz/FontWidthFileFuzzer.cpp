// Reads arbitrary bytes as the width file of a 12 x 6 glyph strip, then measures and draws
// with the font, also scaled (which stretches every glyph out of the strip).
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/ImageFont.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& WidthFilePath() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base != nullptr ? base : "/tmp") + "/width_file_fuzz_" + std::to_string(getpid()) + ".txt";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tolo;
    FILE* file = std::fopen(WidthFilePath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    MemoryImage strip(static_cast<ToloAppBase*>(nullptr));
    strip.Create(12, 6);
    for (int i = 0; i < 12 * 6; ++i)
        strip.GetBits()[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x030507);
    strip.BitsChanged();
    MemoryImage dest(static_cast<ToloAppBase*>(nullptr));
    dest.Create(40, 20);
    Graphics g(&dest);

    ImageFont font(&strip, WidthFilePath());
    const std::string text = "ABC abc 019 \x80\xff";
    int width = 0;
    font.StringWidth(text);
    font.DrawStringEx(&g, 2, 10, text, Color::White, nullptr, nullptr, &width);
    font.SetScale(1.5);
    font.DrawStringEx(&g, -3, 12, text, Color(0, 255, 0, 128), nullptr, nullptr, &width);
    return 0;
}
