// Reads arbitrary bytes as a font descriptor beside a small glyph sheet, then measures and
// draws with the font at its own size, at other sizes and scales, and with tags.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/ImageFont.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Tolo;

Platform* MakePlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// Error boxes are part of every bad input: dropped, so nothing piles up between runs.
class QuietApp : public ToloAppBase {
public:
    using ToloAppBase::Popup;
    void Popup(const std::string&, bool) override {}
};

// The folder holds "sheet.png" (16 x 8, a few colours) for LayerSetImage to find.
const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        const std::string path =
            std::string(base != nullptr ? base : "/tmp") + "/font_fuzz_" + std::to_string(getpid()) + "/";
        std::system(("mkdir -p '" + path + "'").c_str());
        ImageLib::Image sheet;
        sheet.Allocate(16, 8);
        for (int i = 0; i < 16 * 8; ++i)
            sheet.mBits[i] = (i % 16) < 8 ? 0xFFFF0000u : 0x80FFFFFFu;
        ImageLib::WritePNGImage(path + "sheet.png", &sheet);
        return path;
    }();
    return folder;
}

ToloAppBase* App() {
    static ToloAppBase* app = [] {
        ImageLib::EnableAllDecoders();
        ToloAppBase::SetPlatformFactory(&MakePlatform);
        return new QuietApp();
    }();
    return app;
}

void Exercise(ImageFont* font, MemoryImage* dest) {
    Graphics g(dest);
    const std::string text = "AaBb 0123 ~!\xff";
    std::list<TRect<int>> areas;
    int width = 0;
    font->StringWidth(text);
    font->DrawStringEx(&g, 3, 20, text, Color(200, 100, 50, 255), nullptr, &areas, &width);
    font->SetLayerColor("MAIN", Color(10, 20, 30, 40));
    font->BeginFloatDraw(1.5f, 2.25f);
    font->DrawString(&g, -4, 5, text, Color::White, TRect<int>());
    font->EndFloatDraw();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ToloAppBase* app = App();
    const std::string path = Folder() + "font.txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    MemoryImage dest(static_cast<ToloAppBase*>(nullptr));
    dest.Create(48, 32);
    {
        ImageFont font(app, path);
        Exercise(&font, &dest);
        font.GetDefine("A");
        std::unique_ptr<Font> copy(font.Duplicate());
        auto* duplicate = static_cast<ImageFont*>(copy.get());
        duplicate->SetPointSize(duplicate->GetPointSize() + 3);
        Exercise(duplicate, &dest);
        duplicate->SetScale(0.5);
        duplicate->AddTag("bold");
        Exercise(duplicate, &dest);
    }
    app->mCleanSharedImages = true;
    app->CleanSharedImages();
    return 0;
}
