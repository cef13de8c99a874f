// Test scenes drawn straight onto the screen image through the native drawers: blits
// (opaque, alpha, colourised, additive, mirrored), fills and lines.
#pragma once

#include <memory>
#include <vector>

namespace Tolo {

class NativeImage;
class ToloAppBase;

class ShowcaseScene {
public:
    static constexpr int kNumScenes = 2;

    // Makes the scene's images in the display's format.
    explicit ShowcaseScene(ToloAppBase* app);
    ~ShowcaseScene();

    // Scene 0 shows every path; scene 1 fills and lines only. frame moves the sprites.
    void Draw(NativeImage* screen, int scene, int frame);

private:
    std::unique_ptr<NativeImage> mBackground;
    std::unique_ptr<NativeImage> mOpaqueSprite;
    std::unique_ptr<NativeImage> mAlphaSprite;
};

} // namespace Tolo
