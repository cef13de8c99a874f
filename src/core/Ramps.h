// Ramps over a tick counter for animation timing: a value moves from one end to the other
// as t runs from 0 to n. Integer forms truncate toward zero like the rest of the game's
// fixed-step arithmetic; float forms compute in single precision.
#pragma once

namespace Tolo {

// a when t < 0, b when t >= n, else the straight line between them.
int LinearCombine(int t, int a, int b, int n);
// The same easing in with t squared: a when t < 1, b when t >= n.
int LinearCombineTSQR(int t, int a, int b, int n);
float LinearCombineF(int t, float a, float b, int n);
// a to b over d1 ticks, then b to c over the next d2 ticks, then c.
int LinearRamp(int t, int a, int b, int c, int d1, int d2);
float LinearRampF(int t, float a, float b, float c, int d1, int d2);
// a to b until t1, b to c until t2, c to d until t3, then d.
int LinearRamp4(int t, int a, int b, int c, int d, int t1, int t2, int t3);

} // namespace Tolo
