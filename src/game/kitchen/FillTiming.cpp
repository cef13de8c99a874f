/*
 * Pure timing helpers that turn a fill's tick (fillCount) and length (fillTime) into picture
 * choices: the indicator cel, the progress bar width, how much fries oil shows, the soda level and
 * fizz fade, a condiment splat's frame, when a liquid's surface shows and a cel-by-cel build-up.
 * They keep no state, so a drawer calls them again on every frame with the current count.
 */
#include "game/kitchen/FillTiming.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kBarWidth = 50;
constexpr int kSodaEarly = 40;
constexpr int kOilRamp = 25;
constexpr int kOilEnd = 40;
constexpr int kSplatStart = 15;
constexpr int kSplatFade = 20;
constexpr int kStreamEarlyStop = 20;
} // namespace

// Splits the fill into thirds by integer division: fillTime 200 and count 150 give 450/200 = 2;
// the max keeps a negative count at cel 0.
int FillIndicatorCel(int fillCount, int fillTime) {
    if (fillTime < 1 || fillCount >= fillTime)
        return 3;
    return std::max(0, fillCount * 3 / fillTime);
}

int FillBarWidth(int fillCount, int fillTime) {
    if (fillTime < 1)
        return kBarWidth;
    // Scales the count to the 50-pixel bar: count 100 of 200 gives 25 pixels, and the clamp holds
    // it inside 0-50.
    return std::max(0, std::min(kBarWidth, fillCount * kBarWidth / fillTime));
}

int SpeedyBodyCel(int numCels, int speedyBlink) {
    // A blink of 0 means the steady look. Otherwise the look alternates in 20-tick halves, so
    // ticks 20-39 show cel 2 and ticks 1-19 or 40-59 show cel 1. A picture with fewer than 3 cels
    // always gets cel 1.
    if (numCels >= 3 && (speedyBlink == 0 || (speedyBlink / 20) % 2 == 1))
        return 2;
    return 1;
}

float SideOilFraction(int fillCount, int fillTime) {
    // The oil window ends 40 ticks before the fill does and ramps over 25 ticks at each side. With
    // fillTime 200, end is 160: count 10 gives 0.4, count 150 gives 0.4 and count 80 is capped at
    // 1. A window shorter than 51 ticks shows full oil throughout.
    const int end = fillTime - kOilEnd;
    if (end < kOilRamp * 2 + 1)
        return 1.0f;
    const float rise = static_cast<float>(fillCount) / kOilRamp;
    const float fall = static_cast<float>(end - fillCount) / kOilRamp;
    return std::min(1.0f, std::min(rise, fall));
}

// With fillTime 200 the cup is full at tick 160; a fill of 40 ticks or less fills right at its
// end.
int SodaFullTime(int fillTime) { return fillTime > kSodaEarly ? fillTime - kSodaEarly : fillTime; }

int SodaLevel(int fillCount, int fillTime, int height) {
    const int full = SodaFullTime(fillTime);
    if (full < 1)
        return height;
    // With fillTime 200 (full at 160), height 80 and count 80, this gives 80*80/160 = 40 rows.
    return std::max(0, std::min(height, fillCount * height / full));
}

int FizzAlpha(int fillCount, int fillTime) {
    if (fillTime <= kSodaEarly)
        return 255;
    // With fillTime 200 and count 180, alpha is 20*255/40 = 127; earlier counts clamp to 255.
    return std::max(0, std::min(255, (fillTime - fillCount) * 255 / kSodaEarly));
}

// The splat starts 15 ticks in and steps through its cels until the stream ends. It then holds the
// last cel and fades over 20 ticks. Example: fillTime 200, stopsEarly and 5 cels give end 180 and
// e 165. Count 100 makes q 85, so the cel is 85*5/165 = 2. Count 190 makes q 175, so alpha is
// (165+20-175)*255/20 = 127.
void SplatFrame(int fillCount, int fillTime, bool stopsEarly, int numCels, int* cel, int* alpha) {
    *cel = -1;
    *alpha = 255;
    const int end = stopsEarly ? fillTime - kStreamEarlyStop : fillTime;
    const int q = fillCount - kSplatStart;
    const int e = end - kSplatStart;
    if (q < 0 || numCels < 1)
        return;
    if (q < e) {
        *cel = std::min(numCels - 1, q * numCels / e);
        return;
    }
    if (e < 1) {
        // Too short a stream for the splat to build: it follows the whole fill.
        *cel = fillTime >= 1 ? std::min(numCels - 1, q * numCels / fillTime) : numCels - 1;
        return;
    }
    *cel = numCels - 1;
    *alpha = std::max(0, std::min(255, (e + kSplatFade - q) * 255 / kSplatFade));
}

// A bowl's surface shows from 80% of the fill and a cereal bowl's from 70%: fillTime 200 gives
// tick 160 or 140. Fills under 50 ticks show it from tick 0.
int LiquidSurfaceStart(int fillTime, LiquidVessel vessel) {
    if (vessel == Vessel_Glass)
        return 15;
    if (fillTime < 50)
        return 0;
    return fillTime * (vessel == Vessel_CerealBowl ? 70 : 80) / 100;
}

// The span is spread over the cels. With span 100, 4 cels and 30 ticks in, f is 1.2: cel 0 is
// drawn opaque, with cel 1 over it at alpha 51. At the start, below is -1. Once the span is over,
// the last two cels show fully.
void CelBuildUp(int ticksInto, int span, int numCels, int* below, int* top, int* alpha) {
    if (span < 1 || ticksInto >= span) {
        *below = numCels - 2;
        *top = numCels - 1;
        *alpha = 255;
        return;
    }
    const float f = static_cast<float>(std::max(0, ticksInto)) * static_cast<float>(numCels) / static_cast<float>(span);
    const int whole = static_cast<int>(f);
    *below = whole - 1;
    *top = whole;
    *alpha = static_cast<int>((f - static_cast<float>(whole)) * 255.0f);
}

} // namespace Tolo
