/*
 * Keeps the floating texts in the order added, so later ones draw on top, and drops each one on
 * the tick its Update returns false.
 */
#include "game/app/FloatingTextMgr.h"

namespace Tolo {

FloatingTextMgr::FloatingTextMgr() = default;

FloatingTextMgr::~FloatingTextMgr() = default;

void FloatingTextMgr::AddText(FloatingText* text) {
    text->CalcWidth();
    mTexts.push_back(SmartPtr<FloatingText>(text));
}

void FloatingTextMgr::Update() {
    for (auto it = mTexts.begin(); it != mTexts.end();) {
        if ((*it)->Update())
            ++it;
        else
            it = mTexts.erase(it);
    }
}

void FloatingTextMgr::Draw(Graphics* g) {
    for (const SmartPtr<FloatingText>& text : mTexts)
        text->Draw(g);
}

// Drops all texts at once, delayed ones included.
void FloatingTextMgr::Clear() { mTexts.clear(); }

} // namespace Tolo
