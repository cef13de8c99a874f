// An invisible clickable area over a building of the adventure map; pips lying on the
// building keep the click.
#pragma once

#include "ui/controls/ButtonWidget.h"

namespace Tolo {

class Graphics;
class MapScreen;

class BuildingButton : public ButtonWidget {
public:
    BuildingButton(int id, MapScreen* mapScreen);
    ~BuildingButton() override;

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    bool IsPointVisible(int x, int y) override;

    MapScreen* mMapScreen;
};

} // namespace Tolo
