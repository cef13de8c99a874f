// The renderer over the recording OpenGL stand-in, with an application for the window
// state and images made for drawing.
#pragma once

#include "RecordingGLApi.h"

#include "app/ToloAppBase.h"
#include "app/platform/ScriptedPlatform.h"
#include "graphics/MemoryImage.h"
#include "graphics/gl/GL3DInterface.h"
#include "graphics/gl/GLTextureData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tolo {

// A word per pixel that tells where it came from: x in blue, y in green.
inline std::uint32_t PatternWord(int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(y & 0xFF) << 8) | static_cast<std::uint32_t>(x & 0xFF);
}

class GLRecordingTest : public testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<ToloAppBase>();
        ToloAppBase::SetPlatformFactory(nullptr);
        mApp->mWidth = 640;
        mApp->mHeight = 480;
        mRenderer = std::make_unique<GL3DInterface>(nullptr, mApp.get());
        mRenderer->Init3D();
        mGL.Clear();
    }
    void TearDown() override {
        // Textures go before their images, images before the application.
        mRenderer.reset();
        mImages.clear();
        mApp.reset();
    }

    MemoryImage* MakeImage(int width, int height) {
        std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                words[static_cast<std::size_t>(y) * width + x] = PatternWord(x, y);
        mImages.push_back(std::make_unique<MemoryImage>(nullptr));
        mImages.back()->SetBits(words.data(), width, height);
        return mImages.back().get();
    }
    GLTextureData* DataOf(MemoryImage* image) { return dynamic_cast<GLTextureData*>(image->mTextureData); }

    RecordingGLApi mGL;
    std::unique_ptr<ToloAppBase> mApp;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    std::unique_ptr<GL3DInterface> mRenderer;
};

} // namespace Tolo
