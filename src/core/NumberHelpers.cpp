#include "core/NumberHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace Tolo {

namespace {
constexpr char kShiftedDigits[] = "!@#$%^&*()";
constexpr int kFirstShiftedNumber = 11;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Beyond this many turns the angle is first reduced with a remainder: the stepping loop
// would take long, and never ends once a turn no longer changes the float.
constexpr float kMaxSteppedAngle = 1024 * kTwoPi;
} // namespace

int GetDebugKeyNum(int key, int max) {
    // tolower is defined only for unsigned char values (and EOF).
    if (key >= 0 && key <= 255)
        key = std::tolower(key);
    int number = 0;
    if (key >= '1' && key <= '9') {
        number = key - '0';
    } else if (key == '0') {
        number = 10;
    } else {
        for (int i = 0; kShiftedDigits[i] != '\0'; ++i)
            if (key == kShiftedDigits[i])
                number = kFirstShiftedNumber + i;
    }
    return number > max ? 0 : number;
}

int GetPow2Index(int v) {
    const auto bits = static_cast<std::uint32_t>(v);
    if (bits < 2 || (bits & (bits - 1)) != 0)
        return 0;
    int k = 0;
    while ((bits >> k) != 1)
        ++k;
    return k;
}

float GetCanonicalAngle(float a) {
    if (!std::isfinite(a))
        return a;
    if (std::fabs(a) > kMaxSteppedAngle)
        a = std::fmod(a, kTwoPi);
    while (a < -kPi)
        a += kTwoPi;
    while (a > kPi)
        a -= kTwoPi;
    return a;
}

} // namespace Tolo
