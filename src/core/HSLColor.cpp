#include "core/HSLColor.h"

#include <algorithm>

namespace Tolo {

namespace {

// The hue is worked out on six sectors of 256 and divided down to 0..255.
constexpr int kSectors = 6;

struct HSL {
    int h; // 0..256 straight from the conversion (256 is a full turn)
    int s; // 0..256
    int l;
};

HSL ToHSL(int r, int g, int b) {
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int delta = mx - mn;
    HSL out{0, 0, (mx + mn) / 2};
    if (delta == 0)
        return out;
    out.s = delta * 256 / (out.l > 128 ? 512 - mx - mn : mx + mn);
    int hue;
    if (r == mx)
        hue = g == mn ? (r - b) * 256 / delta + 1280 : 256 - (r - g) * 256 / delta;
    else if (g == mx)
        hue = b == mn ? (g - r) * 256 / delta + 256 : 768 - (g - b) * 256 / delta;
    else
        hue = r == mn ? (b - g) * 256 / delta + 768 : 1280 - (b - r) * 256 / delta;
    out.h = hue / kSectors;
    return out;
}

// Which of the four levels each channel takes in each sixth of the hue circle.
enum Level { kM1, kM2, kUp, kDown };
constexpr Level kSectorLevels[6][3] = {
    {kM2, kUp, kM1}, {kDown, kM2, kM1}, {kM1, kM2, kUp}, {kM1, kDown, kM2}, {kUp, kM1, kM2}, {kM2, kM1, kDown},
};

// r, g, b from the hue and the two lightness levels. A hue outside 0..255 (from shifts or
// arguments beyond their range) lands in no sector and takes sector 0's arrangement.
std::uint32_t FromLevels(int h, int m1, int m2) {
    const int sector = h * 6 / 256;
    const int f = (h - sector * 256 / 6) * 6;
    const double w = static_cast<double>(m2 - m1) * f;
    // Each level stays a byte so that no channel spills into its neighbour.
    const int levels[4] = {
        std::clamp(m1, 0, 255),
        std::clamp(m2, 0, 255),
        std::clamp(static_cast<int>(m1 + w / 255), 0, 255),
        std::clamp(static_cast<int>(m2 - w / 255), 0, 255),
    };
    const Level* pick = kSectorLevels[sector >= 0 && sector < 6 ? sector : 0];
    return static_cast<std::uint32_t>(levels[pick[0]]) << 16 | static_cast<std::uint32_t>(levels[pick[1]]) << 8 |
           static_cast<std::uint32_t>(levels[pick[2]]);
}

int UpperLevel(int s, int l) { return l < 128 ? (s + 255) * l / 255 : l + s - l * s / 255; }

} // namespace

void HSLShift(const std::uint32_t* src, std::uint32_t* dst, int count, int dHue, int dSat, int dLum) {
    if (dHue < 0)
        dHue += 256;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t v = src[i];
        HSL c = ToHSL(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
        c.h += dHue;
        if (c.h > 255)
            c.h -= 256;
        c.s = std::clamp(c.s + dSat, 0, 255);
        c.l += dLum;
        int m1 = 0;
        int m2 = 0;
        if (c.l > 255) {
            m1 = m2 = 255;
        } else if (c.l >= 0) {
            m2 = UpperLevel(c.s, c.l);
            m1 = 2 * c.l - m2;
        }
        dst[i] = (v & 0xFF000000u) | FromLevels(c.h, m1, m2);
    }
}

std::uint32_t RGBToHSLWord(int r, int g, int b) {
    const HSL c = ToHSL(r, g, b);
    const int h = c.h % 256;
    const int s = std::min(c.s, 255);
    return 0xFF000000u | static_cast<std::uint32_t>(c.l & 0xFF) << 16 | static_cast<std::uint32_t>(s & 0xFF) << 8 |
           static_cast<std::uint32_t>(h & 0xFF);
}

std::uint32_t HSLToRGBWord(int h, int s, int l) {
    const int m2 = UpperLevel(s, l);
    return 0xFF000000u | FromLevels(h, 2 * l - m2, m2);
}

} // namespace Tolo
