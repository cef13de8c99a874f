// The harness's lines for the results screen, run as the program it is: a day played to its
// end and tallied, the day on disk when the run ends abruptly on the results, and a lost day.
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

// Strips every space and newline from the dump, so the tests can search it for compact keys such
// as "state":"DONE" however the harness lays out its JSON.
std::string ReadFile(const fs::path& path) {
    std::string text = Tolo::test::ReadWholeFile(path);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

class ResultsHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id and the test's name, so concurrent runs and
        // separate tests never share files; it is removed first so that leftovers from an earlier
        // run cannot leak in.
        mDir = fs::path(::testing::TempDir()) / ("resultsharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        // The harness is handed "appdata" as its data folder and the profile is expected under
        // appdata/users, so the folder has to exist before the first run.
        fs::create_directories(mDir / "appdata");
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on level 0 served as asked, with the script; its exit status.
    int Run(const std::string& autoserve, const std::string& script) {
        // Binary mode keeps each "\n" as a single byte on every platform. The temporary stream is
        // closed at the end of this statement, so the script is complete on disk before the
        // harness starts.
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        const Tolo::test::HarnessResult run =
            Tolo::test::RunHarness(mDir, {"--appdata", "appdata", "--player", "tutorial=done", "--level", "0",
                                          "--autoserve", autoserve, "--script", "script.txt"});
        // The harness's error output is kept so that each ASSERT and EXPECT can print it when a
        // run fails.
        mErr = run.mErr;
        return run.mStatus;
    }

    fs::path mDir;
    std::string mErr;
};

TEST_F(ResultsHarnessTest, APerfectFirstDayIsTalliedAndSaved) {
    // The trailing commas in the searched keys pin whole numbers: "badgeMoney":100, cannot match
    // 1000, and "playLevel":1, cannot match 10.
    ASSERT_EQ(0, Run("perfect", "until results-done\ndump s.json\n")) << mErr;
    const std::string dump = ReadFile(mDir / "s.json");
    EXPECT_NE(std::string::npos, dump.find("\"state\":\"DONE\"")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\"badgeMoney\":100,")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\"playLevel\":1,")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\"levelService\":[5]")) << dump;
}

TEST_F(ResultsHarnessTest, AnAbortOnTheResultsScreenLeavesTheDayOnDisk) {
    // The profile file must already exist after an abort on the results screen, so the finished
    // day was written when the results opened, not when they were left.
    ASSERT_EQ(0, Run("perfect", "until screen endLevel\nabort\n")) << mErr;
    ASSERT_TRUE(fs::exists(mDir / "appdata" / "users" / "user1.dat"));
    ASSERT_EQ(0, Run("none", "dump d.json\n")) << mErr;
    const std::string dump = ReadFile(mDir / "d.json");
    // The search for curLevel starts after "disk", so it checks the copy read back from the
    // profile file rather than any earlier field of the same name.
    const size_t disk = dump.find("\"disk\":");
    ASSERT_NE(std::string::npos, disk);
    EXPECT_NE(std::string::npos, dump.find("\"curLevel\":1,", disk)) << dump;
}

TEST_F(ResultsHarnessTest, ALostDayShowsEverythingAtOnceAndKeepsTheLevel) {
    ASSERT_EQ(
        0, Run("none", "until screen endLevel\nuntil transition false\ndump a.json\nuntil results-done\ndump b.json\n"))
        << mErr;
    const std::string before = ReadFile(mDir / "a.json");
    const std::string after = ReadFile(mDir / "b.json");
    EXPECT_NE(std::string::npos, before.find("\"state\":\"SHOW_ALL\"")) << before;
    EXPECT_NE(std::string::npos, after.find("\"state\":\"DONE\"")) << after;
    EXPECT_NE(std::string::npos, after.find("\"playLevel\":0,")) << after;
    // The key "tick": is 7 characters long, so std::stoi parses the number that follows it. The 21
    // ticks between the two dumps match the SHOW_ALL length in ResultsTest's lost case.
    const auto tick = [](const std::string& dump) { return std::stoi(dump.substr(dump.find("\"tick\":") + 7)); };
    EXPECT_EQ(21, tick(after) - tick(before));
}

} // namespace
