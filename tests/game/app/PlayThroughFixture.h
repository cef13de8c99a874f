// The whole game played by the harness from scripts in tests/game/scripts, each run in a
// folder of its own with its application data there. The pictures a script takes
// ("shot screens/NAME.png") are compared with the goldens of the screen depth it ran at.
#pragma once

#include "ContactSheet.h"
#include "HarnessProcess.h"
#include "../GoldenPicture.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

// The sanitizer builds are clang's, whose floating point rounds a few drawn pixels apart.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOLO_PLAYTHROUGH_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLO_PLAYTHROUGH_UNDER_SANITIZER 1
#endif

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::path(::testing::TempDir()) /
               ("playthrough_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir / "screens");
    }
    void TearDown() override {
        if (!HasFailure())
            std::filesystem::remove_all(mDir);
    }

    static std::string Script(const std::string& name) {
        return (std::filesystem::path(TOLO_TEST_DATA_DIR) / ".." / "game" / "scripts" / name).lexically_normal();
    }

    // The harness on the script with the application data in "appdata" of the test's folder
    // (kept between runs of one test) and the final state in "<dump>".
    HarnessResult Play(const std::string& script, const std::string& dump,
                       const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--appdata", "appdata", "--script", Script(script), "--dump", dump};
        args.insert(args.end(), more.begin(), more.end());
        return RunHarness(mDir, args);
    }

    // Every picture the runs took, pixel for pixel against tests/data/game/screens/<bits>/;
    // with TOLO_UPDATE_GOLDEN set they are written there instead, for a person to look at,
    // and the folder's contact sheet is made again from all its goldens.
    void ExpectShotsMatchGoldens(int bits) {
        const std::filesystem::path goldens =
            std::filesystem::path(TOLO_TEST_DATA_DIR) / "game" / "screens" / std::to_string(bits);
        int compared = 0;
        for (const auto& entry : std::filesystem::directory_iterator(mDir / "screens")) {
            if (entry.path().extension() != ".png" || entry.path().filename() == kContactSheetName)
                continue;
            ++compared;
            const std::filesystem::path golden = goldens / entry.path().filename();
            if (UpdatingGoldens()) {
                std::filesystem::create_directories(goldens);
                std::filesystem::copy_file(entry.path(), golden, std::filesystem::copy_options::overwrite_existing);
                continue;
            }
#if defined(TOLO_PLAYTHROUGH_UNDER_SANITIZER)
            continue;
#endif
            std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden.string()));
            std::unique_ptr<ImageLib::Image> taken(ImageLib::GetPNGImage(entry.path().string()));
            ASSERT_NE(nullptr, expected) << "no golden " << golden;
            ASSERT_NE(nullptr, taken) << entry.path();
            if (!SameSizeAsGolden(*expected, taken->mWidth, taken->mHeight, golden.string()))
                continue;
            int differing = 0;
            for (int i = 0; i < expected->mWidth * expected->mHeight; ++i)
                differing += (expected->mBits[i] & 0xFFFFFFu) != (taken->mBits[i] & 0xFFFFFFu);
            ExpectSameAsGolden(differing, golden.string());
        }
        EXPECT_GT(compared, 0) << "the runs took no picture";
        if (UpdatingGoldens() && compared > 0) {
            EXPECT_TRUE(WriteContactSheet(goldens)) << "no contact sheet in " << goldens;
        }
    }

    std::filesystem::path mDir;
};

// The dump's top-level fields by name, each as its text (the harness writes one per line
// at two spaces' indent, the value running on to the next field).
inline std::map<std::string, std::string> DumpFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string line;
    std::string name;
    while (std::getline(lines, line)) {
        if (line.rfind("  \"", 0) == 0) {
            const size_t close = line.find('"', 3);
            name = line.substr(3, close - 3);
            line = line.substr(close + 1);
        }
        if (!name.empty())
            fields[name] += line + "\n";
    }
    return fields;
}

// Two runs' final states: the same apart from the wall clock and the files on disk (which a
// replay never writes).
inline void ExpectSameStateApartFromWallAndDisk(const std::string& expected, const std::string& actual) {
    std::map<std::string, std::string> want = DumpFields(expected);
    std::map<std::string, std::string> got = DumpFields(actual);
    ASSERT_TRUE(want.count("tick") && want.count("wall")) << expected;
    for (const char* left : {"wall", "disk"}) {
        want.erase(left);
        got.erase(left);
    }
    for (const auto& [name, value] : want)
        EXPECT_EQ(value, got[name]) << "the dump's ." << name << " differs";
    EXPECT_EQ(want.size(), got.size());
}

} // namespace test
} // namespace Tolo
