// A picture a test has drawn, compared with its golden PNG pixel for pixel (alpha aside). With
// TOLO_UPDATE_GOLDEN set the picture is written there instead, for a person to look at before
// it is committed; TOLO_SCENE_DIR set to a folder also writes it there as <name>.png.
//
// The goldens are drawn from the generated content, whose pictures and fonts come from the
// installed fonts and Pillow: an update of those packages changes every golden with no change
// of ours. The generator records what it drew with (content-versions.txt in the resource
// folder) and the goldens are stored with the record of their day
// (tests/data/content-versions.txt); a golden that differs while the two records differ says
// so in one line rather than as a count of pixels.
#pragma once

#include "TestDataDir.h"
#include "core/TRect.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace Tolo {
namespace test {

// The two records of what the content was drawn with: the one the goldens were stored with
// and the one the generator wrote with the content the tests draw from.
struct ContentRecords {
    std::string mStored = std::string(TOLO_TEST_DATA_DIR) + "/content-versions.txt";
    std::string mDrawn = TOLO_DRAWN_CONTENT_RECORD;
};

// The record's lines "<what> <version or hash>" by what; empty when it cannot be read.
inline std::map<std::string, std::string> ReadContentRecord(const std::string& path) {
    std::map<std::string, std::string> record;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type space = line.rfind(' ');
        if (space != std::string::npos)
            record[line.substr(0, space)] = line.substr(space + 1);
    }
    return record;
}

// The line that explains a differing golden when the content was drawn with other packages
// than the goldens were stored with; empty when the records agree or one of them is missing
// (nothing is known then).
inline std::string ContentVersionsNote(const ContentRecords& records = ContentRecords()) {
    const std::map<std::string, std::string> stored = ReadContentRecord(records.mStored);
    const std::map<std::string, std::string> drawn = ReadContentRecord(records.mDrawn);
    if (stored.empty() || drawn.empty() || stored == drawn)
        return "";
    std::map<std::string, std::string> all = stored;
    all.insert(drawn.begin(), drawn.end());
    std::string changed;
    for (const auto& entry : all) {
        const auto was = stored.find(entry.first);
        const auto now = drawn.find(entry.first);
        if (was == stored.end() || now == drawn.end() || was->second != now->second)
            changed += (changed.empty() ? "" : ", ") + entry.first;
    }
    return "content drawn with other font or Pillow versions (" + changed +
           "): look at the new pictures, then store them with TOLO_UPDATE_GOLDEN=1";
}

// True when the goldens are to be written rather than compared. The record of what the
// content was drawn with is then stored beside them, once per program (through a file of
// its own and a rename, as tests running side by side may all store it).
inline bool UpdatingGoldens(const ContentRecords& records = ContentRecords()) {
    if (std::getenv("TOLO_UPDATE_GOLDEN") == nullptr)
        return false;
    static bool stored = false;
    if (!stored && std::filesystem::exists(records.mDrawn)) {
        const std::string part = records.mStored + "." + std::to_string(::getpid());
        std::error_code error;
        std::filesystem::copy_file(records.mDrawn, part, std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            std::filesystem::rename(part, records.mStored, error);
        EXPECT_FALSE(error) << "cannot store " << records.mStored << ": " << error.message();
        stored = true;
    }
    return true;
}

// A failure for a picture that differs from its golden (difference empty: none). The
// difference is told only while the content was drawn with the packages the goldens were.
inline void ExpectSameAsGolden(const std::string& difference, const std::string& golden,
                               const ContentRecords& records = ContentRecords()) {
    if (difference.empty())
        return;
    const std::string note = ContentVersionsNote(records);
    const std::string name = std::filesystem::path(golden).filename().string();
    if (!note.empty())
        ADD_FAILURE() << name << ": " << note;
    else
        ADD_FAILURE() << name << ": " << difference << " (against " << golden << ")";
}

inline void ExpectSameAsGolden(int differingPixels, const std::string& golden,
                               const ContentRecords& records = ContentRecords()) {
    ExpectSameAsGolden(differingPixels == 0 ? std::string() : std::to_string(differingPixels) + " pixels differ",
                       golden, records);
}

// The golden's size against the picture's: a difference there is told like the pixels'.
inline bool SameSizeAsGolden(const ImageLib::Image& expected, int width, int height, const std::string& golden) {
    if (expected.mWidth == width && expected.mHeight == height)
        return true;
    std::ostringstream text;
    text << "the picture is " << width << "x" << height << ", the golden " << expected.mWidth << "x"
         << expected.mHeight;
    ExpectSameAsGolden(text.str(), golden);
    return false;
}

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
    if (UpdatingGoldens()) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(nullptr, expected) << golden;
    if (!SameSizeAsGolden(*expected, rect.mWidth, rect.mHeight, golden))
        return;
    int differing = 0;
    for (int i = 0; i < rect.mWidth * rect.mHeight; ++i)
        differing += (expected->mBits[i] & 0xFFFFFFu) != (picture.mBits[i] & 0xFFFFFFu);
    ExpectSameAsGolden(differing, golden);
}

} // namespace test
} // namespace Tolo
