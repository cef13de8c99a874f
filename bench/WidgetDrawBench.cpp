// Milliseconds per DrawScreen of a typical scene: a full-screen menu with twenty buttons, a
// modal dialog with two buttons above it and two overlays the menu defers, drawn into an
// 800x600 32-bit memory image. Three figures: one hovered button changing per frame (what
// the dirty marking redraws), the whole scene marked every frame (upper bound), and only the
// changed button's rectangle redrawn under a clip (lower bound, the headroom a finer
// redrawing could win).
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kButtons = 20;

void FillImage(MemoryImage& image, int width, int height, std::uint32_t argb) {
    const std::vector<std::uint32_t> words(static_cast<size_t>(width) * height, argb);
    image.SetBits(words.data(), width, height, true);
}

// Draws an image over its rectangle, as screens and skinned controls do.
class Picture : public Widget {
public:
    explicit Picture(Image* image) : mImage(image) {}
    void Draw(Graphics* g) override { g->DrawImage(mImage, 0, 0); }
    Image* mImage;
};

// The menu: its backdrop picture, and two overlays (a highlight and a tooltip).
class Menu : public Picture {
public:
    using Picture::Picture;
    void Draw(Graphics* g) override {
        Picture::Draw(g);
        DeferOverlay(0);
        DeferOverlay(2);
    }
    void DrawOverlay(Graphics* g, int priority) override {
        g->SetColor(Color(255, 255, 255, 96));
        g->FillRect(200 + 100 * priority, 500, 160, 40);
    }
};

// The dialog: a translucent panel with an outline.
class Panel : public Widget {
public:
    void Draw(Graphics* g) override {
        g->SetColor(Color(20, 20, 60, 220));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Color(255, 255, 255));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
};

struct Scene {
    MemoryImage screen{nullptr};
    MemoryImage backdrop{nullptr};
    MemoryImage button{nullptr};
    WidgetManager manager{nullptr};
    std::unique_ptr<Menu> menu;
    std::vector<std::unique_ptr<Picture>> buttons;
    Panel dialog;
    std::vector<std::unique_ptr<Picture>> dialogButtons;

    Scene() {
        screen.Create(kWidth, kHeight);
        FillImage(backdrop, kWidth, kHeight, 0xFF305070);
        FillImage(button, 160, 36, 0xC0A08040);
        manager.mHasFocus = true;
        manager.mScreenImage = &screen;
        manager.Resize(TRect<int>(0, 0, kWidth, kHeight), TRect<int>(0, 0, kWidth, kHeight));

        menu = std::make_unique<Menu>(&backdrop);
        menu->Resize(0, 0, kWidth, kHeight);
        manager.AddWidget(menu.get());
        for (int i = 0; i < kButtons; ++i) {
            buttons.push_back(std::make_unique<Picture>(&button));
            buttons.back()->Resize(40 + (i % 4) * 190, 40 + (i / 4) * 50, 160, 36);
            menu->AddWidget(buttons.back().get());
        }
        dialog.mTranslucent = true;
        dialog.mDrawPriority = 1;
        dialog.Resize(200, 150, 400, 300);
        manager.AddWidget(&dialog);
        for (int i = 0; i < 2; ++i) {
            dialogButtons.push_back(std::make_unique<Picture>(&button));
            dialogButtons.back()->Resize(220 + i * 200, 390, 160, 36);
            manager.AddWidget(dialogButtons.back().get());
        }
        manager.AddBaseModal(&dialog);
        manager.DrawScreen();
    }

    ~Scene() { manager.RemoveAllWidgets(false, true); }
};

// A hover marks one menu button per frame; the marking names the whole menu and what lies
// over it, which DrawScreen then redraws.
void BM_DrawScreen_HoverChange(benchmark::State& state) {
    Scene scene;
    int next = 0;
    for (auto _ : state) {
        scene.buttons[next]->MarkDirty();
        next = (next + 1) % kButtons;
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}

void BM_DrawScreen_MarkAllDirty(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.manager.MarkAllDirty();
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}

// The same tree drawn into the screen image with the clip narrowed to the changed button.
void BM_DrawScreen_ChangedRectOnly(benchmark::State& state) {
    Scene scene;
    int next = 0;
    for (auto _ : state) {
        const TRect<int> changed = scene.buttons[next]->GetRect();
        next = (next + 1) % kButtons;
        Graphics g(&scene.screen);
        g.ClipRect(changed);
        scene.manager.DrawWidgetsTo(&g);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_DrawScreen_HoverChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreen_MarkAllDirty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreen_ChangedRectOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
