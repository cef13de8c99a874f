// Keeping a file aside never replaces a file kept before, even one that took the name a
// moment before the move.
#include "core/KeepAside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Tolo;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritePlain(const fs::path& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// What can stand at a name before the file is kept there.
enum class Kind { File, Folder, DanglingLink };

void Make(const fs::path& path, Kind kind) {
    switch (kind) {
    case Kind::File:
        WritePlain(path, "kept before: " + path.filename().string());
        break;
    case Kind::Folder:
        fs::create_directory(path);
        WritePlain(path / "inside", "inside");
        break;
    case Kind::DanglingLink:
        fs::create_symlink("nowhere", path);
        break;
    }
}

// True when what Make put at path is still there as it was.
bool Intact(const fs::path& path, Kind kind) {
    switch (kind) {
    case Kind::File:
        return fs::is_regular_file(fs::symlink_status(path)) &&
               ReadAll(path) == "kept before: " + path.filename().string();
    case Kind::Folder:
        return fs::is_directory(fs::symlink_status(path)) && ReadAll(path / "inside") == "inside";
    case Kind::DanglingLink:
        return fs::is_symlink(fs::symlink_status(path)) && fs::read_symlink(path) == "nowhere";
    }
    return false;
}

class KeepAsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/keepasideXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mFile = mFolder / "users.dat";
    }
    void TearDown() override {
        SetBeforeAsideMoveHook(nullptr);
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    fs::path mFolder;
    fs::path mFile;
};

TEST_F(KeepAsideTest, TheFileGoesToTheFirstFreeNameAndNothingThereIsReplaced) {
    struct Case {
        const char* mName;
        std::map<std::string, Kind> mTaken; // suffixes after "users.dat"
        std::string mKeptAs;
    };
    const Case cases[] = {
        {"every name free", {}, ".bad"},
        {"the first name a file", {{".bad", Kind::File}}, ".bad.2"},
        {"a file and a folder", {{".bad", Kind::File}, {".bad.2", Kind::Folder}}, ".bad.3"},
        {"a link to nothing", {{".bad", Kind::DanglingLink}}, ".bad.2"},
        {"a gap in the names", {{".bad", Kind::File}, {".bad.3", Kind::File}}, ".bad.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        fs::remove_all(mFolder);
        fs::create_directory(mFolder);
        for (const auto& [suffix, kind] : c.mTaken)
            Make(mFolder / ("users.dat" + suffix), kind);
        WritePlain(mFile, "damaged");
        std::string keptAs;
        ASSERT_TRUE(KeepAside(mFile.string(), ".bad", &keptAs));
        EXPECT_EQ(keptAs, (mFolder / ("users.dat" + c.mKeptAs)).string());
        EXPECT_EQ(ReadAll(keptAs), "damaged");
        EXPECT_FALSE(fs::exists(fs::symlink_status(mFile)));
        for (const auto& [suffix, kind] : c.mTaken)
            EXPECT_TRUE(Intact(mFolder / ("users.dat" + suffix), kind)) << suffix;
    }
}

TEST_F(KeepAsideTest, NothingToKeepIsNoFailure) {
    std::string keptAs = "stale";
    EXPECT_TRUE(KeepAside(mFile.string(), ".bad", &keptAs));
    EXPECT_EQ(keptAs, "");
}

// Another process takes each of the first two names just before the file would be moved there.
std::vector<std::string> gNamesTried;

void TakeTheNameFirst(const std::string& aside) {
    gNamesTried.push_back(fs::path(aside).filename().string());
    if (gNamesTried.size() <= 2)
        Make(aside, Kind::File);
}

TEST_F(KeepAsideTest, ANameTakenJustBeforeTheMoveIsLeftAsItIs) {
    gNamesTried.clear();
    SetBeforeAsideMoveHook(&TakeTheNameFirst);
    WritePlain(mFile, "damaged");
    std::string keptAs;
    ASSERT_TRUE(KeepAside(mFile.string(), ".bad", &keptAs));
    EXPECT_EQ(gNamesTried, (std::vector<std::string>{"users.dat.bad", "users.dat.bad.2", "users.dat.bad.3"}));
    EXPECT_EQ(keptAs, (mFolder / "users.dat.bad.3").string());
    EXPECT_EQ(ReadAll(keptAs), "damaged");
    EXPECT_TRUE(Intact(mFolder / "users.dat.bad", Kind::File));
    EXPECT_TRUE(Intact(mFolder / "users.dat.bad.2", Kind::File));
}

// Both ways of moving: the no-replace rename and, for file systems without it, the hard link.
TEST_F(KeepAsideTest, EitherMoveRefusesATakenNameAndLeavesBothFiles) {
    struct Mover {
        const char* mName;
        int (*mMove)(const std::string&, const std::string&);
    };
    const Mover movers[] = {{"rename", &MoveWithoutReplacing}, {"link", &LinkWithoutReplacing}};
    for (const Mover& mover : movers) {
        SCOPED_TRACE(mover.mName);
        for (const Kind kind : {Kind::File, Kind::Folder, Kind::DanglingLink}) {
            fs::remove_all(mFolder);
            fs::create_directory(mFolder);
            const fs::path taken = mFolder / "taken";
            Make(taken, kind);
            WritePlain(mFile, "damaged");
            EXPECT_EQ(mover.mMove(mFile.string(), taken.string()), EEXIST);
            EXPECT_TRUE(Intact(taken, kind));
            EXPECT_EQ(ReadAll(mFile), "damaged");
        }
        const fs::path free = mFolder / "free";
        EXPECT_EQ(mover.mMove(mFile.string(), free.string()), 0);
        EXPECT_EQ(ReadAll(free), "damaged");
        EXPECT_FALSE(fs::exists(mFile));
    }
}

} // namespace
