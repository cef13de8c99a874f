// Owns the floating texts of a screen or the board, updated and drawn once per tick.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/FloatingText.h"

#include <list>

namespace Tolo {

class Graphics;

class FloatingTextMgr {
public:
    FloatingTextMgr();
    virtual ~FloatingTextMgr();

    // Measures the text and appends it; the manager shares it.
    void AddText(FloatingText* text);
    void Update();
    void Draw(Graphics* g);
    void Clear();

    std::list<SmartPtr<FloatingText>> mTexts;
};

} // namespace Tolo
