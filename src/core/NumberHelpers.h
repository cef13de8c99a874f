// Small conversions: debug keys to numbers, powers of two to exponents, angles into -pi..pi.
#pragma once

namespace Tolo {

// "1".."9" give 1..9, "0" 10, and the shifted digits of a US keyboard "!@#$%^&*()" 11..20;
// any other key, or a number above max, gives 0.
int GetDebugKeyNum(int key, int max);
// k when v is 2 to the power k for k = 1..31 (the lowest int counts as 2^31); 0 otherwise.
int GetPow2Index(int v);
// a moved by whole turns into -pi..pi; infinities and NaN come back as they are.
float GetCanonicalAngle(float a);

} // namespace Tolo
