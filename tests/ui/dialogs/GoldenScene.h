// Scenes of the dialog tests kept as golden pictures a person has looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "TestDataDir.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"

namespace Tolo {
namespace test {

// Compares the screen with the golden picture tests/data/ui/<name>.png. With
// TOLO_UPDATE_GOLDEN set the picture is rewritten instead, once a person has looked at the
// scene: TOLO_SCENE_DIR set to a folder also writes it there as <name>.png.
inline void MatchesGolden(MemoryImage& screen, const std::string& name) {
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(screen.mWidth, screen.mHeight));
    const std::uint32_t* bits = screen.GetBits();
    const int count = screen.mWidth * screen.mHeight;
    for (int i = 0; i < count; ++i)
        picture.mBits[i] = bits[i] | 0xFF000000u;
    if (const char* dir = std::getenv("TOLO_SCENE_DIR")) {
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/" + name + ".png", &picture));
    }
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/ui/" + name + ".png";
    if (std::getenv("TOLO_UPDATE_GOLDEN") != nullptr) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(nullptr, expected) << golden;
    ASSERT_EQ(screen.mWidth, expected->mWidth);
    ASSERT_EQ(screen.mHeight, expected->mHeight);
    int differing = 0;
    for (int i = 0; i < count; ++i)
        differing += (expected->mBits[i] & 0xFFFFFFu) != (picture.mBits[i] & 0xFFFFFFu);
    EXPECT_EQ(0, differing) << name;
}

} // namespace test
} // namespace Tolo
