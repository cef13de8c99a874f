// A child that lets its target draw above the target's other children: added last, it calls
// the target's DrawOverlay in the target's own coordinates, unclipped.
#pragma once

#include "ui/widgets/Widget.h"

namespace Tolo {

class SimpleOverlayDraw : public Widget {
public:
    explicit SimpleOverlayDraw(Widget* target);
    ~SimpleOverlayDraw() override;

    void Draw(Graphics* g) override;

    Widget* mTarget; // not owned
};

} // namespace Tolo
