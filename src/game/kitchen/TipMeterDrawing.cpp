/*
 * Draws the meter, the button and its label when the meter has one, and the robot at its home as
 * dormant, rising or hovering, all from counters that TipMeter::Update advances. The reminder and
 * the full flash swap the meter's fill picture for its first cel in alternating spans. The rise
 * frame is mRiseTicks scaled to six frames; from the fifth frame on the robot hovers in a small
 * circle instead. The robot out on delivery is drawn by DrawOverlay, not here.
 */
#include "core/MTRand.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/TipMeter.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <cmath>

namespace Tolo {

namespace {
// The reminder and the flash switch the meter's look in spans of these many ticks.
constexpr int kReminderSpan = 10;
constexpr int kFlashSpan = 20;
constexpr int kRiseFrames = 6;
constexpr int kHoverFrame = 5;
constexpr int kHoverRadius = 5;
constexpr int kLabelX = 1, kLabelY = TipMeter::kButtonY;
constexpr int kDormantX = 6, kDormantY = 167;
constexpr int kDarkEyesDX = -6, kDarkEyesDY = -37;
// With the button the rising robot ends this much higher.
constexpr int kRiseLift20 = 20;
constexpr int kBlastGrey = 150;
constexpr int kBlastGreyRange = 100;
constexpr int kButtonOutlineThickness = 4;
constexpr float kDegToRad = 3.1415927f / 180.0f;

// Example with span 10: ticks 1 to 9 are even, 10 to 19 odd; 0 is neither, so a spent counter
// draws nothing special.
bool EvenSpan(int ticks, int span) { return ticks > 0 && (ticks / span) % 2 == 0; }
bool OddSpan(int ticks, int span) { return ticks > 0 && (ticks / span) % 2 == 1; }
} // namespace

// The 140-tick reminder, counting down, is out for 131 to 140, lit for 121 to 130 and so on; the
// 200-tick flash is out for 180 to 199, 140 to 159 and so on.
bool TipMeter::MeterBlinkedOut() const {
    return EvenSpan(mReminderTicks, kReminderSpan) || OddSpan(mFullFlashTicks, kFlashSpan);
}

void TipMeter::Draw(Graphics* g) {
    // A new station blinks in: hidden in the blink's dark spans, then shown for good.
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    // The meter is outlined only when hilited and the pointer is not on the button.
    if (mHilite && !mClickHilite && CreateOutline() && mMeterImage)
        DrawOutline(g, mOutline, mMeterImage->mX, mMeterImage->mY, GetOutlineThickness(), false);
    if (mMeterImage && mMeterImage->mImage != nullptr) {
        if (MeterBlinkedOut())
            mMeterImage->DrawCel(g, 0);
        else
            mMeterImage->DrawAnim(g, mDisplayFill);
    }
    if (mIs20)
        DrawButton(g);
    if (mDrawRobot && mRobot)
        DrawRobotAtMeter(g);
}

void TipMeter::DrawButton(Graphics* g) {
    Image* label = IMAGE_FRITTOBOT_20_LABEL;
    // Shown once full and the flash is over; it switches cels in the reminder's even spans.
    if (label != nullptr && mFill >= 1.0f && mFullFlashTicks <= 0)
        g->DrawImageCel(label, kLabelX, kLabelY, EvenSpan(mReminderTicks, kReminderSpan) ? 1 : 0);
    Image* button = IMAGE_FRITTOBOT_20_BUTTON;
    // The button stays hidden while a drawn robot is still rising.
    if (button == nullptr || (mRiseTicks < RISE_TIME && mDrawRobot))
        return;
    // Counting down within a 40-tick blink, 39 to 20 are dark and 19 to 0 lit, matching the
    // dark-then-lit order.
    const bool blinkLit = mBlinkCount > 0 && (mBlinkCount / (kBlinkTicks / 2)) % 2 == 0;
    if (mButtonPressTicks > 0) {
        g->DrawImageCel(button, kButtonX, kButtonY, 2);
    } else if (mClickHilite || OddSpan(mReminderTicks, kReminderSpan) || blinkLit) {
        // The green outline is made on first need and kept; the destructor deletes it.
        if (mButtonOutline == nullptr) {
            if (auto* source = dynamic_cast<MemoryImage*>(button)) {
                const TRect<int> cel = source->GetCelRect(0);
                mButtonOutline = CreateOutlineImage(source, Color(0, 255, 0), kButtonOutlineThickness, &cel);
            }
        }
        if (mButtonOutline != nullptr)
            DrawOutline(g, mButtonOutline, kButtonX, kButtonY, kButtonOutlineThickness, false);
        g->DrawImageCel(button, kButtonX, kButtonY, 0);
    } else {
        g->DrawImageCel(button, kButtonX, kButtonY, 1);
    }
}

void TipMeter::DrawRobotAtMeter(Graphics* g) {
    if (mRiseTicks == 0) {
        if (IMAGE_FRITTOBOT_DORMANT != nullptr)
            g->DrawImage(IMAGE_FRITTOBOT_DORMANT, kDormantX + mOldPosDeltaX, kDormantY + mOldPosDeltaY);
        return;
    }
    // With RISE_TIME 20, 17 ticks give frame 5 and hover, 10 ticks give frame 3.
    const int frame = mRiseTicks * kRiseFrames / RISE_TIME;
    if (frame >= kHoverFrame) {
        // One degree a level tick around a 5-pixel circle; position and hilite are changed only
        // for this draw and restored, so the stored home stays put.
        const float angle = static_cast<float>(gLevelTime) * kDegToRad;
        const float dx = std::trunc(kHoverRadius * std::cos(angle));
        const float dy = std::trunc(kHoverRadius * std::sin(angle));
        const float x = mRobot->mX;
        const float y = mRobot->mY;
        const bool hilite = mRobot->mHilite;
        const bool blinkLit = mBlinkCount > 0 && (mBlinkCount / (kBlinkTicks / 2)) % 2 == 0;
        // The attention blink lights the robot only without the button, which blinks instead.
        if (blinkLit && !mIs20)
            mRobot->mHilite = true;
        mRobot->SetPos(x + dx, y + dy);
        mRobot->Draw(g);
        if (EvenSpan(mReminderTicks, kReminderSpan) && IMAGE_FRITTOBOT_DARKEYES != nullptr)
            g->DrawImage(IMAGE_FRITTOBOT_DARKEYES, static_cast<int>(mRobot->mX) + kDarkEyesDX,
                         static_cast<int>(mRobot->mY) + kDarkEyesDY);
        mRobot->SetPos(x, y);
        mRobot->mHilite = hilite;
        return;
    }
    if (mRiseImage && mRiseImage->mImage != nullptr) {
        // Example: frame 3 with the button lifts the picture 12 pixels.
        const int lift = mIs20 ? kRiseLift20 * frame / kHoverFrame : 0;
        g->DrawImageCel(mRiseImage->mImage, mRiseImage->mX, mRiseImage->mY - lift, frame);
    }
    if (frame >= 1 && mBlastImage && mBlastImage->mImage != nullptr) {
        // Paused, the grey holds at 150; otherwise it flickers from 150 to 249 for an additive
        // glow, and the colour mode and draw mode are reset afterwards.
        const int grey = BoardIsPaused() ? kBlastGrey : kBlastGrey + Rand() % kBlastGreyRange;
        g->SetColor(Color(grey, grey, grey));
        g->SetColorizeImages(true);
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        // The blast cel runs one behind the rise frame, so frame 0 shows no blast.
        mBlastImage->DrawCel(g, frame - 1);
        g->SetColorizeImages(false);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
}

} // namespace Tolo
