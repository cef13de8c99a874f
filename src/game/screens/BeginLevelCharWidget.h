// One customer portrait on the level intro; a click explains that customer in the panel.
#pragma once

#include "ui/widgets/Widget.h"

namespace Tolo {

class BeginLevelScreen;

class BeginLevelCharWidget : public Widget {
public:
    static constexpr int kWidth = 62;
    static constexpr int kHeight = 54;

    BeginLevelCharWidget(BeginLevelScreen* screen, int kind);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;

    BeginLevelScreen* mScreen;
    int mKind;
    bool mIsNew = false; // the player has never served this kind
    int mBaseX = 0;      // where it stands when the portraits are not sliding
};

} // namespace Tolo
