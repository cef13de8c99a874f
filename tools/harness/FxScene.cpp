/*
 * An 800 by 600 widget that fills itself with one flat colour and hosts the game's particle,
 * floating-text and sound managers, updating each once per widget update and marking itself dirty
 * so that every update redraws it.
 */
#include "FxScene.h"

#include "game/app/FBPlane.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"

namespace Tolo {
namespace Harness {

namespace {
constexpr int kBackground = 0x5a7fa8;
} // namespace

FxScene::FxScene() { Resize(0, 0, 800, 600); }

void FxScene::Update() {
    Widget::Update();
    mParticleMgr.Update();
    mFloatingTextMgr.Update();
    mSoundMgr.Update();
    MarkDirty();
}

void FxScene::Draw(Graphics* g) {
    g->SetColor(Color(kBackground));
    g->FillRect(0, 0, mWidth, mHeight);
    mParticleMgr.Draw(g);
    mFloatingTextMgr.Draw(g);
}

FBPlane* FxScene::GetPlane() {
    // Searched from the end of the particle list.
    for (auto it = mParticleMgr.mParticles.rbegin(); it != mParticleMgr.mParticles.rend(); ++it) {
        if (auto* plane = dynamic_cast<FBPlane*>(it->get()))
            return plane;
    }
    return nullptr;
}

} // namespace Harness
} // namespace Tolo
