// The serving robot as an item: dragged from the tip meter to a customer, drawn turned
// towards where it flies with its flame below it.
#pragma once

#include "game/items/Item.h"

namespace Tolo {

class RobotItem : public Item {
public:
    // The point of the robot's picture that sits at its position; the type's record is not used.
    static constexpr int kOriginX = 28;
    static constexpr int kOriginY = 56;

    RobotItem();
    ~RobotItem() override;

    void Draw(Graphics* g) override;
    bool CreateOutline() override;
    bool CheckPixelCollision(int x, int y) override;
    TRect<int> GetBoundingRect() override;
    bool IsStandardDropable() override;

    // Chooses the cel of the rotation strips that faces the angle (radians).
    void SetRotationAng(float angle);
    Image* GetImage();
    TPoint<int> GetOrig();

    bool mActive;  // may be picked up and sent out
    bool mServing; // on a delivery
    int mRotationCel;
};

} // namespace Tolo
