// Fixtures of the bitmap-font tests: an application whose error boxes are captured, a
// scratch folder for descriptor and width files, and glyph sheets written by the test.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace Tolo {
namespace fonttest {

// Keeps every box text instead of showing it.
class BoxCapturingApp : public ToloAppBase {
public:
    using ToloAppBase::Popup;
    void Popup(const std::string& text, bool doExit) override {
        mBoxes.push_back(text);
        EXPECT_FALSE(doExit) << "a font error is never fatal";
    }
    std::vector<std::string> mBoxes;
};

inline Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// A folder of its own per test, removed with what the test wrote into it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "fonts_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern + "/";
    }
    ~ScratchFolder() {
        for (const std::string& file : mFiles)
            std::remove(file.c_str());
        rmdir(mPath.c_str());
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = mPath + name;
        std::ofstream(path, std::ios::binary) << text;
        mFiles.push_back(path);
        return path;
    }
    // A sheet of width x height pixels, each pixel given by paint(x, y) as 0xAARRGGBB.
    std::string WriteSheet(const std::string& name, int width, int height,
                           const std::function<uint32_t(int, int)>& paint) {
        ImageLib::Image image;
        EXPECT_TRUE(image.Allocate(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.mBits[y * width + x] = paint(x, y);
        const std::string path = mPath + name;
        EXPECT_TRUE(ImageLib::WritePNGImage(path, &image));
        mFiles.push_back(path);
        return path;
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    std::vector<std::string> mFiles;
};

// An application with captured boxes and a scratch folder.
class FontFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // What the application's start-up does before any image is read.
        ImageLib::EnableAllDecoders();
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<BoxCapturingApp>();
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::vector<std::string>& Boxes() { return mApp->mBoxes; }

    std::unique_ptr<BoxCapturingApp> mApp;
    ScratchFolder mFolder;
};

} // namespace fonttest
} // namespace Tolo
