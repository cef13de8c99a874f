/*
 * Checks the file, directory and clock helpers from ToloCommon. Each test that touches files gets
 * its own new temporary folder: SetUp makes it with mkdtemp and TearDown removes it with
 * everything inside. The tick test swaps in scripted clock and sleep functions backed by two
 * file-level counters, then passes nullptr to put the platform's own back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/ToloCommon.h"

using namespace Tolo;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temp folder, removed with everything in it.
class FileHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tolo-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string in place, so pattern then holds the created
        // folder's path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failure there instead of throwing out of TearDown.
        fs::remove_all(mRoot, ignored);
    }

    std::string Path(const std::string& rel) const { return mRoot + "/" + rel; }

    static void Touch(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }

    std::string mRoot;
};

// The scripted clock returns gScriptedNow, and the scripted sleep adds each request to gSlept
// instead of waiting.
uint32_t gScriptedNow = 0;
uint32_t ScriptedTicks() { return gScriptedNow; }
uint32_t gSlept = 0;
void ScriptedSleep(uint32_t ms) { gSlept += ms; }

} // namespace

TEST_F(FileHelpersTest, MkDirCreatesEveryLevelAndReportsOnlyTheLast) {
    const std::string deep = Path("a/b\\c/");
    EXPECT_TRUE(MkDir(deep));
    EXPECT_TRUE(fs::is_directory(Path("a")));
    // A backslash ends a prefix level too; the last call gets the whole text, which this
    // file system takes as one name holding a backslash.
    EXPECT_TRUE(fs::is_directory(Path("a/b")));
    EXPECT_TRUE(FileExists(RemoveTrailingSlash(deep)));

    EXPECT_FALSE(MkDir(deep)); // already there: false, nothing changed
    EXPECT_TRUE(FileExists(RemoveTrailingSlash(deep)));
    EXPECT_TRUE(MkDir(Path("a/d"))); // parent exists, last level new
    EXPECT_FALSE(MkDir(""));
}

TEST_F(FileHelpersTest, ExistsDeleteAndDates) {
    const std::string file = Path("f.txt");
    EXPECT_FALSE(FileExists(file));
    // A missing file reports date 0, and setting its date or deleting it fails.
    EXPECT_EQ(GetFileDate(file), 0);
    EXPECT_FALSE(SetFileDate(file, 1000));
    EXPECT_FALSE(FileDelete(file));

    Touch(file);
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(SetFileDate(file, 1234567890));
    EXPECT_EQ(GetFileDate(file), 1234567890);
    EXPECT_TRUE(FileDelete(file));
    EXPECT_FALSE(FileExists(file));
}

TEST_F(FileHelpersTest, CurrentDirectoryAndFullPaths) {
    const std::string before = GetCurDir();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(MkDir(Path("sub")));
    ASSERT_TRUE(ChangeDir(Path("sub")));
    const std::string inside = GetCurDir();
    EXPECT_EQ(fs::path(inside), fs::canonical(Path("sub")));
    // GetFullPath resolves against the current folder "sub", so "../x.png" lands directly in the
    // test folder. The expected text uses the canonical folder, since the current folder comes
    // back resolved.
    EXPECT_EQ(GetFullPath("../x.png"), fs::canonical(mRoot).string() + "/x.png");
    EXPECT_TRUE(ChangeDir(before));
    EXPECT_FALSE(ChangeDir(Path("missing")));
    // A failed ChangeDir leaves the current folder where it was.
    EXPECT_EQ(GetCurDir(), before);
}

TEST(PlatformStubsTest, DoNothingAndReturnFalse) {
    EXPECT_FALSE(CheckFor98Mill());
    EXPECT_FALSE(CheckForVista());
    EXPECT_FALSE(LaunchWebBrowser("http://example.invalid/"));
    EXPECT_FALSE(AllowAllAccess("x"));
    EXPECT_FALSE(Deltree("x"));
    EXPECT_FALSE(MakeWritable("x"));
}

TEST(TicksTest, ScriptedClockAndSleepReplaceThePlatform) {
    SetTickSource(&ScriptedTicks);
    SetSleepFunc(&ScriptedSleep);
    gScriptedNow = 1000;
    EXPECT_EQ(GetTicks(), 1000u);
    gScriptedNow = 1010;
    EXPECT_EQ(GetAccurateTime(), 1010u);
    ThreadSleep(7);
    ThreadSleep(3);
    EXPECT_EQ(gSlept, 10u);
    EXPECT_EQ(GetTicks(), 1010u); // sleeping moves no scripted time

    // nullptr restores the platform clock and sleep, which also keeps later tests off the script.
    SetTickSource(nullptr);
    SetSleepFunc(nullptr);
    ThreadSleep(2);
    EXPECT_EQ(gSlept, 10u); // the platform slept, not the script
}
