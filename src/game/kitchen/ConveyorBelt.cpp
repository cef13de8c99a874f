#include "game/kitchen/ConveyorBelt.h"

namespace Tolo {

namespace {
constexpr float kDefaultSpeed = 8.0f;
constexpr int kHeightAboveGround = 40;
} // namespace

int ConveyorBelt::BELT_SPACING = ConveyorBelt::kDefaultItemSpacing;

ConveyorBelt::ConveyorBelt() : mFrittoTron(nullptr), mFull(false), mSpeed(kDefaultSpeed), mDrawOwnItems(true) {
    mId = "belt";
    BELT_SPACING = kDefaultItemSpacing;
}

ConveyorBelt::~ConveyorBelt() = default;

void ConveyorBelt::SetFrittoTron(FrittoTron* robot) {
    mFrittoTron = robot;
}

int ConveyorBelt::GetItemSpacing() const {
    return BELT_SPACING;
}

void ConveyorBelt::SetItemSpacing(int n) {
    BELT_SPACING = n;
}

int ConveyorBelt::GetHeightAboveGround() const {
    return kHeightAboveGround;
}

} // namespace Tolo
