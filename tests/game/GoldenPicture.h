// A picture a test has drawn, compared with its golden PNG pixel for pixel (alpha aside). With
// TOLO_UPDATE_GOLDEN set the picture is written there instead, for a person to look at before
// it is committed; TOLO_SCENE_DIR set to a folder also writes it there as <name>.png.
#pragma once

#include "core/TRect.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace Tolo {
namespace test {

// The rectangle of the screen against the golden file; name labels a failure.
inline void ExpectMatchesGolden(MemoryImage& screen, const TRect<int>& rect, const std::string& golden,
                                const std::string& name) {
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(rect.mWidth, rect.mHeight));
    const std::uint32_t* bits = screen.GetBits();
    for (int y = 0; y < rect.mHeight; ++y)
        for (int x = 0; x < rect.mWidth; ++x)
            picture.mBits[y * rect.mWidth + x] = bits[(rect.mY + y) * screen.mWidth + rect.mX + x] | 0xFF000000u;
    if (const char* dir = std::getenv("TOLO_SCENE_DIR")) {
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/" + name + ".png", &picture));
    }
    if (std::getenv("TOLO_UPDATE_GOLDEN") != nullptr) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(nullptr, expected) << golden;
    ASSERT_EQ(rect.mWidth, expected->mWidth);
    ASSERT_EQ(rect.mHeight, expected->mHeight);
    int differing = 0;
    for (int i = 0; i < rect.mWidth * rect.mHeight; ++i)
        differing += (expected->mBits[i] & 0xFFFFFFu) != (picture.mBits[i] & 0xFFFFFFu);
    EXPECT_EQ(0, differing) << name;
}

} // namespace test
} // namespace Tolo
