/*
 * Draws and hit-tests the serving robot around a fixed origin point, using a rotation strip whose
 * cel SetRotationAng picks from a flight angle. Draw lays the flame strip behind the robot at the
 * same cel and flickers it with an additive random grey while the board runs. It also outlines the
 * robot when hilited, if the tutorial allows it. Bounds and pixel tests use one cel's size and the
 * first cel's shape. The outline is built once from the first cel and kept in mOutlineImage.
 */
#include "game/items/RobotItem.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/TutorialMgr2.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <cstdlib>

namespace Tolo {

namespace {
constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;
// Cel 0 faces this many degrees from angle 0.
constexpr float kCelZeroDegrees = 60.0f;
// The flame hangs below the robot.
constexpr int kFlameDX = 3;
constexpr int kFlameDY = 50;
constexpr int kFlameGreys = 100;
constexpr int kHiliteBrightness = 96;
} // namespace

RobotItem::RobotItem() : Item(ItemType_Robot), mActive(false), mServing(false), mRotationCel(0) {}

RobotItem::~RobotItem() = default;

Image* RobotItem::GetImage() {
    return IMAGE_FRITTOBOT_ROTATE;
}

TPoint<int> RobotItem::GetOrig() {
    return TPoint<int>(kOriginX, kOriginY);
}

void RobotItem::SetRotationAng(float angle) {
    // The degrees are truncated toward zero, and a negative result is lifted by 360 once.
    int degrees = static_cast<int>(angle * kDegreesPerRadian + kCelZeroDegrees);
    if (degrees < 0)
        degrees += 360;
    Image* image = GetImage();
    // A missing image or zero rows counts as one cel, so the division and modulo below never
    // divide by zero.
    const int cels = image != nullptr && image->mCelRows > 0 ? image->mCelRows : 1;
    // With 12 cels, an angle of 0 gives 60 degrees and cel 60*12/360 = 2, and an angle of -pi
    // gives -120 + 360 = 240 degrees and cel 8; 360 degrees wraps to cel 0.
    mRotationCel = ((degrees * cels) / 360) % cels;
}

TRect<int> RobotItem::GetBoundingRect() {
    Image* image = GetImage();
    // The rect starts at the robot's top-left, its position less the fixed origin, and is one cel
    // in size, or empty without an image.
    TRect<int> rect(static_cast<int>(mX - static_cast<float>(kOriginX)), static_cast<int>(mY - static_cast<float>(kOriginY)),
                    image != nullptr ? image->GetCelWidth() : 0, image != nullptr ? image->GetCelHeight() : 0);
    WidenForGrab(rect);
    return rect;
}

bool RobotItem::CheckPixelCollision(int x, int y) {
    Image* image = GetImage();
    if (image == nullptr)
        return false;
    const int left = static_cast<int>(mX - static_cast<float>(kOriginX));
    const int top = static_cast<int>(mY - static_cast<float>(kOriginY));
    // Only the first cel is the robot's shape; wherever the robot stands on the screen.
    const int dy = y - top;
    // Rows outside the first cel never hit, so the lower cels of the strip are never tested.
    if (dy < 0 || dy >= image->GetCelHeight())
        return false;
    // A pixel counts as a hit only when its alpha byte is above kSolidAlpha.
    return (GetPixelFromImage(image, x - left, dy) >> 24) > kSolidAlpha;
}

bool RobotItem::CreateOutline() {
    // Once built, the outline is reused; later calls report success without rebuilding it.
    if (mOutlineImage != nullptr)
        return true;
    // Only a memory image can be outlined; otherwise this returns false and Draw skips the
    // outline.
    auto* source = dynamic_cast<MemoryImage*>(GetImage());
    if (source == nullptr)
        return false;
    // Every direction is outlined with the shape of the first cel.
    const TRect<int> cel = source->GetCelRect(0);
    mOutlineImage = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), &cel);
    return true;
}

bool RobotItem::IsStandardDropable() {
    return false;
}

void RobotItem::Draw(Graphics* g) {
    bool hilite = mHilite;
    // Without a tutorial manager, mHilite alone decides; with one, it can also veto the hilite.
    if (TutorialMgr2* tutorial = GetTutorialMgr2())
        hilite = hilite && tutorial->AllowRobotHilite();
    const int x = static_cast<int>(mX - static_cast<float>(kOriginX));
    const int y = static_cast<int>(mY - static_cast<float>(kOriginY));
    // While mCreatingOutline is set, the flame and the outline are skipped and only the robot cel
    // below is drawn.
    if (!mCreatingOutline) {
        Image* flame = IMAGE_FRITTOBOTBLAST_ROTATE;
        const int fx = static_cast<int>(mX - static_cast<float>(kOriginX) + static_cast<float>(kFlameDX));
        const int fy = static_cast<int>(mY - static_cast<float>(kOriginY) + static_cast<float>(kFlameDY));
        if (flame != nullptr) {
            // The flame uses the robot's rotation cel and sits kFlameDX, kFlameDY from the robot's
            // corner, drawn first so the robot covers it.
            g->DrawImageCel(flame, fx, fy, mRotationCel);
            if (!BoardIsPaused()) {
                // A random grey every tick makes the flame flicker.
                const int c = std::rand() % kFlameGreys;
                g->SetColor(Color(c, c, c));
                g->SetColorizeImages(true);
                // The second, colorized pass adds a grey of 0 to 99 on top of the flame; both
                // settings are reset right after, so later drawing is normal.
                g->SetDrawMode(DRAW_MODE_ADDITIVE);
                g->DrawImageCel(flame, fx, fy, mRotationCel);
                g->SetColorizeImages(false);
                g->SetDrawMode(DRAW_MODE_NORMAL);
            }
        }
        if (hilite && CreateOutline()) {
            // The outline is placed at the exact bounding rect.
            const TRect<int> r = GetExactBoundingRect();
            DrawOutline(g, mOutlineImage, r.mX, r.mY, GetOutlineThickness(), false);
        }
    }
    Image* robot = GetImage();
    if (robot != nullptr)
        DrawImageHilite(g, robot, x, y, robot->GetCelRect(mRotationCel), kHiliteBrightness, hilite);
}

} // namespace Tolo
