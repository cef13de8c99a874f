// The transition as the game shows it: two giant bun halves close over the window from the
// top and the bottom and open again.
#pragma once

#include "game/screens/TransitionScreen.h"

namespace Tolo {

class TransitionScreen_Buns : public TransitionScreen {
public:
    TransitionScreen_Buns(MyApp* app, SwitchFunction fn, bool sound);

    void Draw(Graphics* g) override;
};

} // namespace Tolo
