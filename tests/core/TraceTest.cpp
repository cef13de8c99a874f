/*
 * Checks the two-file trace log: lines go to trace1.txt until the counted length reaches
 * kTraceFileMaxLen, then the file closes and the next line empties and fills the other file. The
 * tests read the globals gTraceFile, gTraceFileLen and gTraceFileNum directly. That is why SetUp
 * and TearDown close the log and reset the file number around every test.
 */
#include "core/Trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace Tolo;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Trace files land in the current folder, so each test runs in a fresh one with the
// globals as at start.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / "traceXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        char old[4096];
        ASSERT_NE(getcwd(old, sizeof old), nullptr);
        mOldFolder = old;
        ASSERT_EQ(chdir(mFolder.c_str()), 0);
        // Closing the log and resetting the number makes every test start on trace1.txt, whatever
        // an earlier test left open.
        ToloTraceClose();
        gTraceFileNum = 1;
    }

    void TearDown() override {
        ToloTraceClose();
        gTraceFileNum = 1;
        // Only the two trace names are removed, so rmdir succeeds only when a test leaves no other
        // files behind.
        unlink("trace1.txt");
        unlink("trace2.txt");
        EXPECT_EQ(chdir(mOldFolder.c_str()), 0);
        rmdir(mFolder.c_str());
    }

    std::string mFolder;
    std::string mOldFolder;
};

TEST_F(TraceTest, LinesAndFormattedTextGoToTheFirstFile) {
    EXPECT_FALSE(Exists("trace1.txt"));
    ToloTrace("first");
    ToloTraceFmt("%d-%s", 42, "x");
    ToloTrace("");
    ToloTrace(nullptr);
    EXPECT_EQ(ReadAll("trace1.txt"), "first\n42-x\n\n");
    // The line feed is not counted.
    EXPECT_EQ(gTraceFileLen, 9);
    EXPECT_FALSE(Exists("trace2.txt"));
}

TEST_F(TraceTest, FullFileHandsOverToTheOtherEmptiedFile) {
    {
        std::ofstream stale("trace2.txt");
        stale << "left from an earlier run";
    }
    // Text exactly kTraceFileMaxLen long fills the file in one call, which closes it and zeroes
    // the length.
    const std::string exact(kTraceFileMaxLen, 'a');
    ToloTrace(exact.c_str());
    EXPECT_EQ(gTraceFile, nullptr) << "exactly full closes the file";
    EXPECT_EQ(gTraceFileLen, 0);
    ToloTrace("next");
    EXPECT_EQ(ReadAll("trace1.txt"), exact + "\n");
    EXPECT_EQ(ReadAll("trace2.txt"), "next\n");

    // One short of full stays; the text that crosses the limit still goes in whole.
    ToloTraceFmt("%s", std::string(kTraceFileMaxLen - 5 - 4, 'b').c_str());
    ASSERT_NE(gTraceFile, nullptr);
    ToloTraceFmt("%s", "ccccc");
    EXPECT_EQ(gTraceFile, nullptr);
    // After trace2.txt closes, the log turns back to trace1.txt and empties it first, so only
    // "back" remains.
    ToloTrace("back");
    EXPECT_EQ(ReadAll("trace1.txt"), "back\n");
    EXPECT_EQ(ReadAll("trace2.txt").size(), 5u + (kTraceFileMaxLen - 9) + 5);
}

TEST_F(TraceTest, UncreatableFileDropsTheTextButMovesOn) {
    // A folder named trace1.txt makes the file impossible to create. The line is dropped,
    // gTraceFileNum reads 0 afterwards, and the next line opens trace2.txt.
    ASSERT_EQ(mkdir("trace1.txt", 0700), 0); // a folder in the file's place
    ToloTrace("lost");
    EXPECT_EQ(gTraceFile, nullptr);
    EXPECT_EQ(gTraceFileNum, 0);
    ToloTrace("kept");
    EXPECT_EQ(ReadAll("trace2.txt"), "kept\n");
    rmdir("trace1.txt");
}

} // namespace
