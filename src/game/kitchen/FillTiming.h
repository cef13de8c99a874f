// The timing of a filling machine's pictures: which indicator cel, how much of a cup, how
// faded a picture is at a tick of the fill. A fill time below 1 counts as a finished fill.
#pragma once

namespace Tolo {

// Cel 0-2 while filling, 3 once done.
int FillIndicatorCel(int fillCount, int fillTime);
// The green part of the 50-pixel progress bar.
int FillBarWidth(int fillCount, int fillTime);
// The body's speed look: the cel over cel 0, given the picture's cels and the closing blink.
int SpeedyBodyCel(int numCels, int speedyBlink);
// 0-1: how much of a fries machine's oil shows; 0 or less shows none.
float SideOilFraction(int fillCount, int fillTime);
// A soda cup is full this many ticks into the fill.
int SodaFullTime(int fillTime);
// Rows of a liquid picture of the height shown at this tick.
int SodaLevel(int fillCount, int fillTime, int height);
// The fizz fades out over a soda's last 40 ticks.
int FizzAlpha(int fillCount, int fillTime);
// A condiment's splat: cel (or -1 for none yet) and alpha at this tick.
void SplatFrame(int fillCount, int fillTime, bool stopsEarly, int numCels, int* cel, int* alpha);
// The tick from which a poured liquid's surface shows: bowls and mugs late, glasses early.
enum LiquidVessel { Vessel_Bowl, Vessel_CerealBowl, Vessel_Glass };
int LiquidSurfaceStart(int fillTime, LiquidVessel vessel);
// A picture built up over a span of ticks: cel below drawn opaque (-1 none), top cel over it
// at alpha.
void CelBuildUp(int ticksInto, int span, int numCels, int* below, int* top, int* alpha);

} // namespace Tolo
