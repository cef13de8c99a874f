/*
 * Acts as an invisible button over a building on the map. It draws nothing and redraws itself when
 * the pointer enters or leaves. A point counts as its own only when the map screen finds no map
 * point there.
 */
#include "game/screens/BuildingButton.h"

#include "game/screens/MapScreen.h"

namespace Tolo {

BuildingButton::BuildingButton(int id, MapScreen* mapScreen) : ButtonWidget(id, mapScreen), mMapScreen(mapScreen) {
    ShowFinger(true);
}

BuildingButton::~BuildingButton() = default;

void BuildingButton::Draw(Graphics*) {}

void BuildingButton::MouseEnter() {
    ButtonWidget::MouseEnter();
    MarkDirty();
}

void BuildingButton::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirty();
}

void BuildingButton::MouseMove(int x, int y) { ButtonWidget::MouseMove(x, y); }

bool BuildingButton::IsPointVisible(int x, int y) {
    // x and y are local, so adding mX and mY turns them into map-screen coordinates. Without a map
    // screen, every point counts as visible.
    return mMapScreen == nullptr || mMapScreen->GetMapPointAt(x + mX, y + mY, true) == nullptr;
}

} // namespace Tolo
