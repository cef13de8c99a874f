// The showcase's widget: test scenes drawn through the real Graphics onto the screen
// image, reaching every native drawer: blits (opaque, alpha, colourised, additive,
// mirrored), fills and lines.
#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

namespace Tolo {

class Graphics;
class NativeImage;
class ToloAppBase;

class ShowcaseScene : public Widget {
public:
    static constexpr int kNumScenes = 3;

    // Makes the scene's images in the display's format; the widget covers the window.
    ShowcaseScene(ToloAppBase* app, int scene);
    ~ShowcaseScene() override;

    // Moves the sprites one step and asks for a redraw.
    void Update() override;
    // Scene 0 shows every plain path; scene 1 fills and lines only; scene 2 stretched,
    // mirrored and rotated sprites. Only scene 0 moves.
    void Draw(Graphics* g) override;

private:
    int mScene;
    int mFrame = 0;
    std::unique_ptr<NativeImage> mBackground;
    std::unique_ptr<NativeImage> mOpaqueSprite;
    std::unique_ptr<NativeImage> mAlphaSprite;
    std::unique_ptr<NativeImage> mAlphaArrow;

    void DrawTransformed(Graphics* g);
};

} // namespace Tolo
