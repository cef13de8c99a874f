// A fraction kept in lowest terms, such as the application's aspect ratio.
#pragma once

namespace Tolo {

class Ratio {
public:
    int mNumerator = 1;
    int mDenominator = 1;

    Ratio() = default;
    Ratio(int numerator, int denominator) { Set(numerator, denominator); }

    // Divides both by their greatest common divisor from Euclid's loop with the C
    // remainder, so the signs follow that loop: (4, -6) gives -2/3. 0/0 is kept as it is.
    void Set(int numerator, int denominator);

    bool operator==(const Ratio& other) const {
        return mNumerator == other.mNumerator && mDenominator == other.mDenominator;
    }
    bool operator!=(const Ratio& other) const { return !(*this == other); }
};

} // namespace Tolo
