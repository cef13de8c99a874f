// Loading the generated content's "LoadingThread" group (about 735 entries) through the
// resource manager, beside decoding the same picture files, the fonts' own sheets among them,
// with our image library alone and with a bare libpng loop to ARGB words. The gap between
// the manager and the decoders is its own cost: look-ups, the shared-image table,
// palettising, alpha-file look-ups, the font descriptors and the scaled copy of a scaled font.
// Both our rows decode through libpng as the loop does. Medians of five interleaved
// repetitions on four cores of a busy machine: the loop 144-145 ms, our library 138-139 ms,
// the manager 162-168 ms (1.12-1.16 of the loop). Of the manager's time (perf), about 87 % is
// that same reading and decoding; the rest is work the loop has no part in: palettising
// 4.6 %, the font descriptors 2.2 %, looking for an alpha file beside each picture 2.3 %, the
// shared-image table and paths 1.5 %, the scaled font's glyphs 1.3 %.
#include "app/audio/SoundManager.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

const char kGroup[] = "LoadingThread";
const std::string kContentDir = std::string(TOLO_CONTENT_DIR) + "/";

Platform* MakePlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// One application reading the generated folder, with the silent sound manager (sounds cost
// a slot look-up here, not a decode), and the group's picture files.
struct LoadSetup {
    LoadSetup() {
        ImageLib::EnableAllDecoders();
        gToloWorkingDir = kContentDir;
        ToloAppBase::SetPlatformFactory(&MakePlatform);
        mApp = std::make_unique<ToloAppBase>();
        mApp->mSoundManager = new SoundManager();
        mManager = mApp->mResourceManager;
        if (!mManager->ParseResourcesFile("properties/resources.xml"))
            std::fprintf(stderr, "the manifest did not parse: %s\n", mManager->GetErrorText().c_str());
        for (const auto& entry : mManager->mImageMap) {
            if (entry.second->mResGroup == kGroup && !entry.second->mFromProgram && !entry.second->mIsEmpty)
                mPictures.push_back(kContentDir + entry.second->mPath);
        }
        // The fonts' own sheets are picture files the manager decodes too: each once, as
        // the descriptors name them.
        std::set<std::string> sheets;
        for (const auto& entry : mManager->mFontMap) {
            const auto* font = static_cast<const ResourceManager::FontRes*>(entry.second);
            if (font->mResGroup != kGroup || font->mIsSysFont || font->mPath.empty())
                continue;
            const std::string descriptor = kContentDir + font->mPath;
            const std::string folder = descriptor.substr(0, descriptor.find_last_of('/') + 1);
            std::ifstream lines(descriptor);
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                std::string command, layer, file;
                if (words >> command >> layer >> file && command == "LayerSetImage" && file.size() > 1) {
                    file.pop_back(); // the command's closing ';'
                    if (sheets.insert(folder + file).second)
                        mPictures.push_back(folder + file);
                }
            }
        }
    }
    ~LoadSetup() {
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<ToloAppBase> mApp;
    ResourceManager* mManager = nullptr; // owned by the application
    std::vector<std::string> mPictures;
};

LoadSetup& Setup() {
    static LoadSetup setup;
    return setup;
}

void BM_ManagerLoadsTheGroup(benchmark::State& state) {
    LoadSetup& s = Setup();
    for (auto _ : state) {
        if (!s.mManager->LoadResources(kGroup)) {
            state.SkipWithError(s.mManager->GetErrorText().c_str());
            break;
        }
        // Free everything, so the next round reads every file again.
        state.PauseTiming();
        s.mManager->DeleteResources(kGroup);
        s.mApp->CleanSharedImages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * s.mManager->GetNumResources(kGroup));
    state.counters["pictures"] = static_cast<double>(s.mPictures.size());
}
BENCHMARK(BM_ManagerLoadsTheGroup)->Unit(benchmark::kMillisecond);

void BM_ImageLibDecodesThePictures(benchmark::State& state) {
    LoadSetup& s = Setup();
    for (auto _ : state) {
        for (const std::string& path : s.mPictures) {
            std::unique_ptr<ImageLib::Image> image(ImageLib::GetImage(path, false));
            benchmark::DoNotOptimize(image.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.mPictures.size()));
}
BENCHMARK(BM_ImageLibDecodesThePictures)->Unit(benchmark::kMillisecond);

// The floor: libpng's simplified reader straight to 0xAARRGGBB words (BGRA bytes on a
// little-endian machine).
void BM_LibpngDecodesThePictures(benchmark::State& state) {
    LoadSetup& s = Setup();
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
        for (const std::string& path : s.mPictures) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, path.c_str())) {
                state.SkipWithError(image.message);
                return;
            }
            image.format = PNG_FORMAT_BGRA;
            pixels.resize(static_cast<size_t>(image.width) * image.height);
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
                state.SkipWithError(image.message);
                return;
            }
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.mPictures.size()));
}
BENCHMARK(BM_LibpngDecodesThePictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
