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
    static constexpr int kNumScenes = 2;

    // Makes the scene's images in the display's format; the widget covers the window.
    ShowcaseScene(ToloAppBase* app, int scene);
    ~ShowcaseScene() override;

    // Moves the sprites one step and asks for a redraw.
    void Update() override;
    // Scene 0 shows every path; scene 1 fills and lines only (nothing moves).
    void Draw(Graphics* g) override;

private:
    int mScene;
    int mFrame = 0;
    std::unique_ptr<NativeImage> mBackground;
    std::unique_ptr<NativeImage> mOpaqueSprite;
    std::unique_ptr<NativeImage> mAlphaSprite;
};

} // namespace Tolo
