// The board's picture: the cached static layer, the moving scenery, the stations, the
// customers, the effects, the interface bar and the signs on top.
#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "game/app/BubbleText.h"
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/ParticleMgr.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/ImageHelpers.h"
#include "resources/ResourceCatalogue.h"

#include <cmath>
#include <typeinfo>

namespace Tolo {

namespace {

// Full board size, used for the black fallback, the clip rectangles, the pause veil and the cloud
// wrap.
constexpr int kBoardWidth = 800;
constexpr int kBoardHeight = 600;
// The scenery band drawn live over the cached picture where the clouds drift.
constexpr int kCloudBandHeight = 80;
// Values of the level's mSpecialDraw; 0 draws no scenery, and any value other than these two draws
// nothing in DrawSpecialBackground.
constexpr int kSpecialDrawClouds = 1;
constexpr int kSpecialDrawBoats = 2;
// The boats' room's window frame lies where the room draws its window (the parts file beside
// the room picture names it), in the wall clear of the interface bar and the machines; the
// boats sail across its glass, their hulls in the water below its horizon.
constexpr int kBoatFrameX = 616;
// Top-left of the frame picture gCloudImage1 in the boats kitchen; Draw clips its live redraw to
// this frame's rectangle.
constexpr int kBoatFrameY = 38;
// The glass within the frame, which the boats are seen through.
constexpr int kBoatGlassLeft = 12;
// Insets from each edge of the frame picture to its glass: a frame 200 wide gives glass 200 - 12 -
// 12 = 176 wide, starting 12 right of the frame's left edge.
constexpr int kBoatGlassTop = 6;
constexpr int kBoatGlassRight = 12;
constexpr int kBoatGlassBottom = 14;
// Two lanes for the same boat picture; the far lane sits higher than the near one.
constexpr int kBoatNearY = kBoatFrameY + 10;
constexpr int kBoatFarY = kBoatFrameY - 2;
// The goal sign lives for 100 ticks: it grows over the first 20, stays full size until 80, then
// shrinks over the last 20.
constexpr int kGoalSignGrow = 20;
constexpr int kGoalSignShrink = 80;
constexpr int kGoalSignTicks = 100;
// The bar text colour packed as 0xRRGGBB: red 69, green 68, blue 66.
constexpr int kBarTextRGB = (69 << 16) | (68 << 8) | 66;
// Customers per Relax round; the bar shows how many are left, this minus mRoundCustomers.
constexpr int kRelaxRoundCustomers = 20;

// Ids into the string table read through StrLookup.
constexpr int kStrGoalReached = 24;
constexpr int kStrLevelLabel = 26;
constexpr int kStrGoalLabel = 27;
constexpr int kStrCustomersLabel = 28;
constexpr int kStrRelaxTitle = 30;
constexpr int kStrModeTitle = 31;
constexpr int kStrScrollingOn = 32;
constexpr int kStrScrollingOff = 33;

// Skips images that failed to load, so a missing picture leaves a gap instead of a draw call with
// null.
void DrawImageIf(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

enum Align { kLeft, kCentre, kRight };

void DrawText(Graphics* g, Font* font, const std::string& text, int x, int y, Align align) {
    // An empty text draws nothing, which the goal bar uses to blink its label off.
    if (font == nullptr || text.empty())
        return;
    g->SetFont(font);
    if (align == kCentre)
        DrawCenteredString(g, text, x, y);
    else if (align == kRight)
        DrawStringRight(g, text, x, y);
    else
        g->DrawString(text, x, y);
}

// The scenery's clock: frozen at 0 while the player asked for a still background.
int SceneryTime(FrittoProfile* profile) { return profile != nullptr && profile->mStaticBackground ? 0 : gLevelTime; }

// The shake base is shared by these two stations and drawn once, for whichever of them comes first
// in mStations.
bool IsOwnerOfShakeBase(const Station& station) { return station.mId == "hotfudge" || station.mId == "milkshake"; }

// How a draw observer is told which station or seat draws: built only while one watches.
std::string StationName(const Station& station) {
    // A station with no id is named by its type's name.
    return DrawObserver::Current() == nullptr ? std::string() : station.mId.empty() ? std::string(typeid(station).name()) : station.mId;
}

std::string SeatName(const CustomerSlot& slot, const char* what) {
    if (DrawObserver::Current() == nullptr)
        return std::string();
    // Seat numbers are shown from 1: the first slot's order is named "1:order".
    return std::to_string(slot.mIndex + 1) + ":" + what;
}

} // namespace

void Board::CreateBackgroundImage() {
    const unsigned shadow = static_cast<unsigned>(mLevelSettings->mShadowColor);
    // The level's shadow colour is packed as 0xAARRGGBB; an alpha of 0 is read as fully opaque, so
    // 0x00102030 gives Color(16, 32, 48, 255).
    const int alpha = static_cast<int>(shadow >> 24);
    gShadowColor = Color(static_cast<int>((shadow >> 16) & 0xFF), static_cast<int>((shadow >> 8) & 0xFF),
                         static_cast<int>(shadow & 0xFF), alpha == 0 ? 255 : alpha);
    // The room as drawn for this kitchen, its shelves under this kitchen's machines alone;
    // the room drawn for all its kitchens where there is none.
    GetDinerImage(gDinerImage, DinerKitchenImageName(mLevelSettings->mRoomImage, mLevelSettings->mLayoutFile));
    if (gDinerImage == nullptr)
        GetDinerImage(gDinerImage, mLevelSettings->mRoomImage);
    // In the boats kitchen the first image is the window frame and the second the boat, as
    // DrawSpecialBackground uses them.
    GetDinerImage(gCloudImage1, mLevelSettings->mCloudImage1);
    GetDinerImage(gCloudImage2, mLevelSettings->mCloudImage2);
    // The front picture, drawn over the clouds, is asked for only in the clouds kitchen; other
    // kitchens pass an empty name.
    GetDinerImage(gDinerFrontImage, mLevelSettings->mSpecialDraw == kSpecialDrawClouds
                                        ? DinerFrontImageName(mLevelSettings->mRoomImage)
                                        : std::string());
    if (mBackgroundImage != nullptr) {
        Graphics g(mBackgroundImage);
        // The static layer is baked once, with every station including blinking ones; Draw copies
        // it each frame.
        DrawBackgroundImage(&g, false);
    }
    if (gToloAppBase != nullptr)
        gToloAppBase->ClearUpdateBacklog(false);
}

void Board::DrawBackgroundImage(Graphics* g, bool blinkPass) {
    if (gDinerImage != nullptr) {
        g->DrawImage(gDinerImage, 0, 0);
    } else {
        // With no room picture the board is black.
        g->SetColor(Color(0, 0, 0));
        g->FillRect(0, 0, kBoardWidth, kBoardHeight);
    }
    if (mLevelSettings->mSpecialDraw != 0)
        DrawSpecialBackground(g);
    if (gHaveIceCream) {
        const DrawPart part("station", "icecreamtank");
        g->Translate(gIceCreamTrans.mX, gIceCreamTrans.mY);
        // The tank's shadow falls under it, a little to the left, as every station's does.
        if (IMAGE_ICECREAM_TANK_SHADOW != nullptr)
            DrawShadow(g, IMAGE_ICECREAM_TANK_SHADOW, 670, 7, 0);
        DrawImageIf(g, IMAGE_ICECREAM_TANK, 674, 0);
        g->Translate(-gIceCreamTrans.mX, -gIceCreamTrans.mY);
    }
    bool shakeBaseDrawn = false;
    for (const SmartPtr<Station>& station : mStations) {
        if (station == nullptr)
            continue;
        // The base goes down before the station's own background, so the station draws over it.
        if (!shakeBaseDrawn && IsOwnerOfShakeBase(*station)) {
            shakeBaseDrawn = true;
            const DrawPart part("station", "shakebase");
            g->Translate(gMilkShakeTrans.mX, gMilkShakeTrans.mY);
            if (IMAGE_TOPPINGSTATION_SHADOW != nullptr)
                DrawShadow(g, IMAGE_TOPPINGSTATION_SHADOW, 624, 343, 0);
            DrawImageIf(g, IMAGE_SHAKEANDHOTFUDGEBASE, 626, 208);
            g->Translate(-gMilkShakeTrans.mX, -gMilkShakeTrans.mY);
        }
        // In the blink pass a blinking new machine is left out, so it vanishes on those frames;
        // the shake base above is still drawn.
        if (blinkPass && station->mNewMachineBlink)
            continue;
        const DrawPart part("station", StationName(*station));
        station->DrawStaticBackground(g);
    }
}

void Board::DrawSpecialBackground(Graphics* g) {
    // The scenery drifts past the window's edges by design: the layout checks tell it apart.
    const DrawPart part("scenery", "window");
    FrittoProfile* profile = mProfile;
    if (mLevelSettings->mSpecialDraw == kSpecialDrawClouds) {
        // Two cloud layers at different speeds and starting offsets; the front picture then covers
        // them wherever the room hides the sky.
        DrawCloudImage(profile, g, gCloudImage1, 0.1f, 720);
        DrawCloudImage(profile, g, gCloudImage2, 0.15f, 50);
        DrawImageIf(g, gDinerFrontImage, 0, 0);
    } else if (mLevelSettings->mSpecialDraw == kSpecialDrawBoats && gCloudImage1 != nullptr &&
               gCloudImage2 != nullptr) {
        g->PushState();
        // The boats are clipped to the glass alone, so they never show over the frame or the wall.
        g->ClipRect(kBoatFrameX + kBoatGlassLeft, kBoatFrameY + kBoatGlassTop,
                    gCloudImage1->mWidth - kBoatGlassLeft - kBoatGlassRight,
                    gCloudImage1->mHeight - kBoatGlassTop - kBoatGlassBottom);
        // The far boat, slower, is drawn first so the near boat passes in front of it.
        DrawBoatImage(profile, g, gCloudImage2, 0.06f, 720, kBoatFarY);
        DrawBoatImage(profile, g, gCloudImage2, 0.08f, 50, kBoatNearY);
        g->PopState();
        // The frame goes on last, unclipped, over the boats' edges.
        g->DrawImage(gCloudImage1, kBoatFrameX, kBoatFrameY);
    }
}

void Board::DrawCloudImage(FrittoProfile* profile, Graphics* g, Image* image, float speed, int offset) {
    if (image == nullptr)
        return;
    const int t = SceneryTime(profile);
    // Truncated before the wrap, so a cloud moves in whole pixels.
    const int travelled = static_cast<int>(speed * static_cast<float>(t)) + offset;
    // The cloud enters at the board's right edge and leaves past its left, wrapping every image
    // width plus board width: speed 0.1, t 1000, offset 720 gives 820 travelled; a 400-wide image
    // wraps at 1200, so x = 800 - 820 = -20.
    const int x = kBoardWidth - travelled % (image->mWidth + kBoardWidth);
    g->DrawImage(image, x, 0);
}

void Board::DrawBoatImage(FrittoProfile* profile, Graphics* g, Image* image, float speed, int offset, int y) {
    if (image == nullptr)
        return;
    const int t = SceneryTime(profile);
    // A boat sails in from the window's right edge and out past its left, then comes again.
    const int frameRight = kBoatFrameX + (gCloudImage1 != nullptr ? gCloudImage1->mWidth : 0);
    // p runs from 0 up to the boat's width plus the frame's width, so x goes from frameRight, the
    // boat just outside the right edge, to frameX minus the boat's width, just outside the left.
    const float p = std::fmod(speed * static_cast<float>(t) + static_cast<float>(offset),
                              static_cast<float>(image->mWidth + frameRight - kBoatFrameX));
    // The boat bobs by up to half a pixel, following the sine of its travel.
    g->DrawImageF(image, static_cast<float>(frameRight) - p, static_cast<float>(y) + 0.5f * std::sin(0.2f * p));
}

void Board::Draw(Graphics* g) {
    // The menu button is drawn by the board between the interface bar and the tutorial.
    mDrawChildren = false;

    // While a new machine blinks, the whole background is redrawn live each frame instead of
    // copied from the cache.
    if (gDoNewMachineBlink && CheckNewMachineBlink()) {
        DrawBackgroundImage(g, true);
    } else if (gCloudImage1 == nullptr) {
        if (mBackgroundImage != nullptr)
            g->DrawImage(mBackgroundImage, 0, 0);
    } else {
        // What the moving scenery passes is drawn live, the rest comes from the cached
        // picture: the clouds' band across the top, or the boats' window over the cached
        // picture.
        const bool boats = mLevelSettings->mSpecialDraw == kSpecialDrawBoats;
        // For boats the cached picture is copied whole and the window redrawn over it; for clouds
        // the top 80 rows are left out of the copy and drawn live.
        const int band = boats ? 0 : kCloudBandHeight;
        if (mBackgroundImage != nullptr) {
            g->PushState();
            g->ClipRect(0, band, kBoardWidth, kBoardHeight - band);
            g->DrawImage(mBackgroundImage, 0, 0);
            g->PopState();
        }
        g->PushState();
        if (boats)
            g->ClipRect(kBoatFrameX, kBoatFrameY, gCloudImage1->mWidth, gCloudImage1->mHeight);
        else
            g->ClipRect(0, 0, kBoardWidth, band);
        DrawBackgroundImage(g, false);
        g->PopState();
    }

    mOverlayStations.clear();
    for (const SmartPtr<Station>& station : mStations) {
        if (station == nullptr)
            continue;
        // Stations from the first one of the customer machine type onward are not drawn here.
        if (station->mMachineType == Customer::kMachineType)
            break;
        const DrawPart part("station", StationName(*station));
        station->Draw(g);
        // Overlays are gathered now and drawn after all seats, so they lie above the customers,
        // orders and bars.
        if (station->NeedDrawOverlay())
            mOverlayStations.push_back(station.get());
    }

    // Three separate passes over the seats, so all orders lie above all customers and all bubble
    // bars above all orders.
    for (CustomerSlot& slot : mCustomerSlots) {
        const DrawPart part("seat", SeatName(slot, "customer"));
        slot.DrawCustomer(g);
    }
    for (CustomerSlot& slot : mCustomerSlots) {
        const DrawPart part("seat", SeatName(slot, "order"));
        slot.DrawOrder(g);
    }
    for (CustomerSlot& slot : mCustomerSlots) {
        const DrawPart part("seat", SeatName(slot, "bar"));
        slot.DrawBubbleBar(g);
    }

    for (Station* station : mOverlayStations) {
        const DrawPart part("station", StationName(*station));
        station->DrawOverlay(g);
    }

    if (mParticleMgr != nullptr)
        mParticleMgr->Draw(g);
    if (mFloatingTextMgr != nullptr)
        mFloatingTextMgr->Draw(g);

    {
        const DrawPart part("bar", "interface");
        DrawGoal_Loc(g);
    }
    DrawExtraInfo(g);

    if (mMenuButton != nullptr && mMenuButton->mVisible)
        DrawWidget(g, mMenuButton);

    if (mTutorialMgr != nullptr) {
        // The lesson's words are drawn once into its box's picture: the part carries them.
        const bool told = DrawObserver::Current() != nullptr && mTutorialMgr->mBubble != nullptr;
        const DrawPart part("lesson", told ? mTutorialMgr->mBubble->mText : std::string());
        mTutorialMgr->Draw(g);
    }

    // The dragged item is hidden while the pointer is over the menu button.
    if (mDragItem != nullptr && (mMenuButton == nullptr || !mMenuButton->mOver)) {
        mDragItem->Draw(g);
        mDragItem->DrawLackingPiece(g);
    }

    const bool focus = gToloAppBase == nullptr || gToloAppBase->mHasFocus;
    const bool dialogOpen = gToloAppBase != nullptr && gToloAppBase->GetDialogCount() > 0;
    // Paused or unfocused with no dialog open, the board is veiled at half alpha with the paused
    // sign on top; the early return skips the goal sign. With a dialog open no veil is drawn.
    if ((mPaused || !focus) && !dialogOpen) {
        g->SetColor(Color(0, 0, 0, 128));
        g->FillRect(0, 0, kBoardWidth, kBoardHeight);
        if (IMAGE_PAUSED != nullptr)
            g->DrawImage(IMAGE_PAUSED, (kBoardWidth - IMAGE_PAUSED->mWidth) / 2, 180);
        return;
    }

    if (mGoalSignTicks >= 1 && IMAGE_GOAL != nullptr) {
        float scale = 1.0f;
        // Tick 10 gives 0.5 while growing, tick 90 gives (100 - 90) / 20 = 0.5 while shrinking,
        // and ticks 20 through 80 give full size.
        if (mGoalSignTicks < kGoalSignGrow)
            scale = static_cast<float>(mGoalSignTicks) / kGoalSignGrow;
        else if (mGoalSignTicks > kGoalSignShrink)
            scale = static_cast<float>(kGoalSignTicks - mGoalSignTicks) / kGoalSignGrow;
        const int x = 400 - IMAGE_GOAL->mWidth / 2;
        const int y = 200 - IMAGE_GOAL->mHeight / 2;
        if (scale != 1.0f) {
            // Scaled about (400, 200), the sign's centre, so it grows and shrinks from its middle.
            g->SetScale(scale, scale, 400.0f, 200.0f);
            g->DrawImage(IMAGE_GOAL, x, y);
            g->EndScale();
        } else {
            g->DrawImage(IMAGE_GOAL, x, y);
        }
    }
}

void Board::DrawGoal(Graphics* g) { DrawGoal_Loc(g); }

void Board::DrawGoal_Loc(Graphics* g) {
    g->SetColor(Color(kBarTextRGB));
    const std::string money = GetMoneyString(mDisplayMoney, false);
    const int mode = mLevelSettings->mMode;
    if (mode == GameMode_Relax) {
        DrawImageIf(g, IMAGE_INTERFACE_RELAX_LEFT, 0, 0);
        if (IMAGE_INTERFACE_RELAX_RIGHT != nullptr)
            g->DrawImage(IMAGE_INTERFACE_RELAX_RIGHT, kBoardWidth - IMAGE_INTERFACE_RELAX_RIGHT->mWidth, 0);
        DrawText(g, FONT_SMALL, money, 68, 17, kRight);
        DrawText(g, FONT_SMALL, CommaSeperate(kRelaxRoundCustomers - mRoundCustomers), 48, 38, kRight);
        DrawText(g, FONT_SMALL, StrFormat("%d", mRound + 1), 727, 17, kRight);
        DrawText(g, FONT_MEDIUM, StrLookup(kStrRelaxTitle), 20, 10, kRight);
        DrawText(g, FONT_NANO, StrLookup(kStrLevelLabel), 650, 18, kCentre);
        return;
    }
    if (mode == GameMode_Challenge) {
        DrawImageIf(g, IMAGE_INTERFACE_CHALLENGE_LEFT, 0, 0);
        if (IMAGE_INTERFACE_CHALLENGE_RIGHT != nullptr)
            g->DrawImage(IMAGE_INTERFACE_CHALLENGE_RIGHT, kBoardWidth - IMAGE_INTERFACE_CHALLENGE_RIGHT->mWidth, 0);
        DrawText(g, FONT_SMALL, money, 78, 17, kRight);
        // Divided by 100 and shown as minutes and seconds: 12345 gives 123, shown as 2:03.
        const int seconds = mRoundTimer / 100;
        DrawText(g, FONT_SMALL, StrFormat("%d:%02d", seconds / 60, seconds % 60), 70, 38, kRight);
        DrawText(g, FONT_SMALL, StrFormat("%d", mRound + 1), 732, 17, kRight);
        DrawText(g, FONT_NANO, StrLookup(kStrLevelLabel), 682, 18, kCentre);
        // The money sign on the panel's face beside the money, clear of its rim and corner.
        DrawText(g, FONT_MEDIUM, StrLookup(kStrModeTitle), 19, 18, kCentre);
        return;
    }

    DrawImageIf(g, IMAGE_INTERFACE_NORMAL_LEFT, 0, 0);
    if (IMAGE_INTERFACE_NORMAL_RIGHT != nullptr)
        g->DrawImage(IMAGE_INTERFACE_NORMAL_RIGHT, kBoardWidth - IMAGE_INTERFACE_NORMAL_RIGHT->mWidth, 0);
    DrawText(g, FONT_SMALL, money, 75, 17, kRight);
    // Customers still to serve: those waiting plus those left in mCustomerQueue.
    const int toServe = mWaitingCustomers + static_cast<int>(mCustomerQueue.size());
    DrawText(g, FONT_SMALL, StrFormat("%d", toServe), 124, 17, kRight);
    // The level number is shown from 1 and shifted by mTestLevelOffset.
    DrawText(g, FONT_SMALL, StrFormat("%d", mLevelSettings->mIndex + mTestLevelOffset + 1), 727, 17, kRight);

    Image* bar = IMAGE_INTERFACE_PROGRESS_BAR;
    // A goal of nothing is met at once; it is never divided by.
    const bool reached = mDisplayMoney >= mEarningGoal;
    std::string label;
    if (reached) {
        if (bar != nullptr)
            g->DrawImage(bar, 31, 26);
        // The label blinks in 20-tick steps while the sign is up: tick 25 gives 25 / 20 = 1, odd,
        // hidden; tick 45 gives 2, shown.
        const bool signBlinkOff = mGoalSignTicks >= 1 && (mGoalSignTicks / 20) % 2 == 1;
        if (!signBlinkOff)
            label = StrLookup(kStrGoalReached);
    } else {
        if (bar != nullptr && mDisplayMoney > 0) {
            // Multiplied in 64 bits before dividing, so a large sum times the bar width cannot
            // overflow an int: 250 of a 1000 goal on a 200-wide bar draws its left 50 columns.
            const int width = static_cast<int>(static_cast<long long>(mDisplayMoney) * bar->mWidth / mEarningGoal);
            g->DrawImage(bar, 31, 26, TRect<int>(0, 0, width, bar->mHeight));
        }
        label = GetMoneyString(mEarningGoal, true);
    }
    if (bar != nullptr)
        DrawText(g, FONT_SMALL, label, 31 + bar->mWidth / 2, 38, kCentre);
    // The goal label's x is read from the string table beside its text.
    DrawText(g, FONT_NANO, StrLookup(kStrGoalLabel), StrIntLookup(kStrGoalLabel * 256 + 0), 36, kRight);
    DrawText(g, FONT_NANO, StrLookup(kStrCustomersLabel), 674, 17, kCentre);
    // The money sign stands in its box on the panel, clear of the window's top edge.
    DrawText(g, FONT_MEDIUM, StrLookup(kStrModeTitle), 21, 16, kCentre);
}

void Board::DrawExtraInfo(Graphics* g) {
    if (!gDrawExtraInfo || FONT_SMALL == nullptr)
        return;
    g->SetFont(FONT_SMALL);
    g->SetColor(Color(0xFFFFFF));
    const bool challenge = mLevelSettings->mMode == GameMode_Challenge;
    // Challenge-only rows are left empty rather than removed.
    const std::string lines[] = {
        StrFormat("Served: %d/%d", mCustomersServed, mTotalCustomers),
        StrFormat("Lost: %d", mCustomersLost),
        StrFormat("Tip: %d", mStarsTotal),
        StrFormat("Time: %d", mTick / 100),
        challenge ? StrFormat("Patience Mult: %.2f", static_cast<double>(mPatienceMult)) : std::string(),
        challenge ? StrFormat("Slots Info: (%d %d)", static_cast<int>(mCustomerSlots.size()), CustomerSlot::mWaitMin)
                  : std::string(),
    };
    int y = 80;
    for (const std::string& line : lines) {
        if (!line.empty())
            DrawStringWithShadow(g, line, 5, y, 0x000000, 1, 1);
        // y advances for empty rows too, so each row keeps its place in every mode.
        y += 15;
    }
}

void Board::ToggleScrollingBackground() {
    FrittoProfile* profile = mProfile;
    if (profile == nullptr || mFloatingTextMgr == nullptr)
        return;
    // SceneryTime reads this flag, so clouds and boats freeze at their starting offsets while it
    // is set.
    profile->mStaticBackground = !profile->mStaticBackground;
    profile->mDirty = true;
    auto* text = new FloatingText();
    text->mText = StrLookup(profile->mStaticBackground ? kStrScrollingOff : kStrScrollingOn);
    text->mColor = 0xFFFFFF;
    text->mShadowColor = 0;
    text->mFont = FONT_TITLE_ID;
    text->mLife = 200;
    text->mX = static_cast<float>(mWidth / 2);
    // The notice floats centred across the board, 100 above its middle.
    text->mY = static_cast<float>(mHeight / 2 - 100);
    mFloatingTextMgr->AddText(text);
}

} // namespace Tolo
