// The harness's lines for the level intro, run as the program it is: choosing the level
// played, the dump's player picks and intro, and a run ended at once by "abort".
#include "../app/HarnessProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::string text = Tolo::test::ReadWholeFile(path);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

class IntroHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("introharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script in the test's folder; its exit status.
    int Run(const std::string& script) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        const Tolo::test::HarnessResult run =
            Tolo::test::RunHarness(mDir, {"--player", "tutorial=done", "--script", "script.txt"});
        mErr = run.mErr;
        return run.mStatus;
    }

    fs::path mDir;
    std::string mErr;
};

TEST_F(IntroHarnessTest, TheLevelPlayedIsSetAndTheDumpShowsPicksAndNoIntro) {
    ASSERT_EQ(0, Run("set profile.playLevel 3\nexpect profile.playLevel 3\ndump a.json\n")) << mErr;
    const std::string dump = ReadFile(mDir / "a.json");
    EXPECT_NE(std::string::npos, dump.find("\"storyItemChoices\":[]")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\"intro\":null")) << dump;
}

TEST_F(IntroHarnessTest, ALevelOutsideTheStoryIsAScriptError) {
    EXPECT_NE(0, Run("set profile.playLevel 120\n"));
    EXPECT_NE(std::string::npos, mErr.find("set")) << mErr;
    EXPECT_NE(0, Run("set profile.money 3\n"));
}

TEST_F(IntroHarnessTest, AbortEndsTheRunWhereItStands) {
    EXPECT_EQ(0, Run("dump a.json\nabort\ndump b.json\n")) << mErr;
    EXPECT_TRUE(fs::exists(mDir / "a.json"));
    EXPECT_FALSE(fs::exists(mDir / "b.json"));
}

} // namespace
