// The OpenGL renderer on the showcase's frame, run under a virtual X server (llvmpipe):
// per frame the draw calls (glBegin), texture binds and uploads, counted at the OpenGL
// call layer, and that a steady scene uploads nothing after its first frame. Without a
// GPU the times mean little; the counters are what to compare. Also the upload of a
// screen-sized image alone.
#include "../tools/showcase/ShowcaseScene.h"

#include "app/ToloAppBase.h"
#include "app/platform/Platform.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/gl/GL3DInterface.h"
#include "graphics/gl/GLApi.h"
#include "graphics/gl/GLTextureData.h"
#include "graphics/software/NativeImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace Tolo {

namespace {

// Passes every call on to OpenGL, counting the ones that cost.
class CountingGLApi : public GLApi {
public:
    long mBegins = 0;
    long mBinds = 0;
    long mUploads = 0;

    void Begin(GLenum mode) override {
        ++mBegins;
        GLApi::Begin(mode);
    }
    void BindTexture(GLenum target, GLuint name) override {
        ++mBinds;
        GLApi::BindTexture(target, name);
    }
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override {
        ++mUploads;
        GLApi::TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
    void Reset() { mBegins = mBinds = mUploads = 0; }
};

// An 800 x 600 window in 3D mode, as the showcase opens it.
struct GLWindow {
    std::unique_ptr<ToloAppBase> app;
    GL3DInterface* renderer = nullptr;
    NativeImage* screen = nullptr;

    GLWindow() {
        ToloAppBase::SetPlatformFactory(nullptr);
        app = std::make_unique<ToloAppBase>();
        app->mWidth = 800;
        app->mHeight = 600;
        app->mIsWindowed = true;
        app->mDefault3D = true;
        if (app->mPlatform->InitDisplay(true) != RESULT_OK || !app->mDisplay->mIs3D)
            return;
        renderer = dynamic_cast<GL3DInterface*>(app->mDisplay->m3DInterface);
        screen = dynamic_cast<NativeImage*>(app->mDisplay->GetScreenImage());
    }
    bool Ready() const { return renderer != nullptr && screen != nullptr; }
};

// One window for every benchmark: the program opens it once.
GLWindow& Window() {
    static GLWindow window;
    return window;
}

void BM_ShowcaseFrameCalls(benchmark::State& state) {
    GLWindow& window = Window();
    if (!window.Ready()) {
        state.SkipWithError("no OpenGL window (run under xvfb-run with GLX)");
        return;
    }
    CountingGLApi counter;
    SetGLApi(&counter);
    {
        ShowcaseScene scene(window.app.get(), 0);
        Graphics g(window.screen);
        scene.Draw(&g);
        window.renderer->Flush(true);
        const long firstUploads = counter.mUploads;
        counter.Reset();
        for (auto _ : state) {
            scene.Update();
            scene.Draw(&g);
            window.renderer->Flush(true);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["first_frame_uploads"] = static_cast<double>(firstUploads);
        state.counters["draw_calls_per_frame"] = static_cast<double>(counter.mBegins) / frames;
        state.counters["binds_per_frame"] = static_cast<double>(counter.mBinds) / frames;
        state.counters["uploads_per_frame"] = static_cast<double>(counter.mUploads) / frames;
    }
    SetGLApi(nullptr);
}
BENCHMARK(BM_ShowcaseFrameCalls)->Unit(benchmark::kMillisecond);

void BM_UploadScreenImage(benchmark::State& state) {
    GLWindow& window = Window();
    if (!window.Ready()) {
        state.SkipWithError("no OpenGL window (run under xvfb-run with GLX)");
        return;
    }
    MemoryImage image(window.app.get());
    std::vector<std::uint32_t> words(800 * 600, 0xFF336699);
    image.SetBits(words.data(), 800, 600);
    const TRect<int> whole(0, 0, 800, 600);
    for (auto _ : state) {
        image.BitsChanged(); // every draw uploads all pieces again
        window.renderer->Blt(&image, 0, 0, whole, Color::White, DRAW_MODE_NORMAL, false);
        window.renderer->Flush(true);
    }
    window.renderer->RemoveMemoryImage(&image);
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
}
BENCHMARK(BM_UploadScreenImage)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Tolo

BENCHMARK_MAIN();
