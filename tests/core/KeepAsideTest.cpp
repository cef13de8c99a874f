// Keeping a file aside never replaces a file kept before, even one that took the name a
// moment before the move.
#include "core/KeepAside.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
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
        SetAsideMoveCalls(nullptr);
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

// Every way of moving: the no-replace rename and, for file systems without it, the hard link
// or the rename after a look.
TEST_F(KeepAsideTest, EitherMoveRefusesATakenNameAndLeavesBothFiles) {
    struct Mover {
        const char* mName;
        int (*mMove)(const std::string&, const std::string&);
    };
    const Mover movers[] = {
        {"rename", &MoveWithoutReplacing}, {"link", &LinkWithoutReplacing}, {"rename after a look", &RenameIfFree}};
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

// How each call of a file system lacking some of them fails (0: the system's own call).
struct MissingCalls {
    int mRenameNoReplace;
    int mLink;
    int mRename;
};
MissingCalls gMissing;

int Fail(int error) {
    errno = error;
    return -1;
}
int RenameNoReplaceOrFail(const char* from, const char* to) {
    return gMissing.mRenameNoReplace != 0 ? Fail(gMissing.mRenameNoReplace)
                                          : renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int LinkOrFail(const char* from, const char* to) { return gMissing.mLink != 0 ? Fail(gMissing.mLink) : link(from, to); }
int RenameOrFail(const char* from, const char* to) {
    return gMissing.mRename != 0 ? Fail(gMissing.mRename) : std::rename(from, to);
}
const AsideMoveCalls kMissingCalls{&RenameNoReplaceOrFail, &LinkOrFail, &RenameOrFail};

// A file system without the no-replace rename or without hard links (vfat, exFAT, some
// network ones) still gets the file kept aside, never onto a name taken; one where even the
// plain rename fails keeps it where it is, and says so.
TEST_F(KeepAsideTest, WithoutHardLinksTheFileIsStillKeptAsideUnlessItCannotMoveAtAll) {
    const struct {
        const char* mName;
        MissingCalls mMissing;
        bool mKept;
    } cases[] = {
        {"exFAT through FUSE", {EINVAL, EPERM, 0}, true},
        {"no such call in the kernel, no links", {ENOSYS, ENOTSUP, 0}, true},
        {"no no-replace rename, links answered by no call", {ENOTSUP, ENOSYS, 0}, true},
        {"links only", {EINVAL, 0, 0}, true},
        {"read-only", {EINVAL, EPERM, EROFS}, false},
        {"the folder not writable", {EACCES, 0, 0}, false},
    };
    SetAsideMoveCalls(&kMissingCalls);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        gMissing = c.mMissing;
        fs::remove_all(mFolder);
        fs::create_directory(mFolder);
        Make(mFolder / "users.dat.bad", Kind::File);
        Make(mFolder / "users.dat.bad.2", Kind::DanglingLink);
        WritePlain(mFile, "damaged");
        std::string keptAs = "stale";
        EXPECT_EQ(c.mKept, KeepAside(mFile.string(), ".bad", &keptAs));
        EXPECT_EQ(c.mKept ? (mFolder / "users.dat.bad.3").string() : "", keptAs);
        EXPECT_EQ("damaged", ReadAll(c.mKept ? fs::path(keptAs) : mFile));
        EXPECT_EQ(!c.mKept, fs::exists(fs::symlink_status(mFile)));
        EXPECT_TRUE(Intact(mFolder / "users.dat.bad", Kind::File));
        EXPECT_TRUE(Intact(mFolder / "users.dat.bad.2", Kind::DanglingLink));
        // Nothing else made, nothing lost.
        EXPECT_EQ(3, std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()));
    }
    SetAsideMoveCalls(nullptr);
}

// Runs command quietly in a shell; true when it succeeded.
bool Quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A small FAT file system made in a file and mounted on a folder for the test: the kernel's
// vfat, else exFAT through FUSE on a loop device. Needs root and the tools; Mount says false
// where either is missing.
class SmallFatFileSystem {
public:
    explicit SmallFatFileSystem(const fs::path& folder)
        : mImage(folder / "fat.img"), mMount(folder / "mounted"), mLoop(folder / "loop-device") {}
    ~SmallFatFileSystem() {
        if (mMounted)
            Quietly("umount '" + mMount.string() + "'");
        if (fs::exists(mLoop))
            Quietly("losetup -d \"$(cat '" + mLoop.string() + "')\"");
    }
    SmallFatFileSystem(const SmallFatFileSystem&) = delete;
    SmallFatFileSystem& operator=(const SmallFatFileSystem&) = delete;

    bool Mount() {
        fs::create_directory(mMount);
        const std::string image = "'" + mImage.string() + "'";
        const std::string mount = "'" + mMount.string() + "'";
        const std::string loop = "'" + mLoop.string() + "'";
        mMounted = Quietly("truncate -s 4M " + image + " && mkfs.vfat " + image + " && mount -t vfat -o loop " + image +
                           " " + mount) ||
                   Quietly("truncate -s 4M " + image + " && mkfs.exfat " + image + " && losetup -f --show " + image +
                           " > " + loop + " && mount.exfat-fuse \"$(cat " + loop + ")\" " + mount);
        return mMounted;
    }
    const fs::path& Folder() const { return mMount; }

private:
    fs::path mImage;
    fs::path mMount;
    fs::path mLoop;
    bool mMounted = false;
};

TEST_F(KeepAsideTest, OnARealFatFileSystemTheFileIsKeptAsideAndNothingTakenIsReplaced) {
    SmallFatFileSystem fat(mFolder);
    if (!fat.Mount())
        GTEST_SKIP() << "no FAT file system can be mounted here (it takes root, and mkfs.vfat with the kernel's vfat "
                        "or mkfs.exfat with mount.exfat-fuse)";
    const fs::path file = fat.Folder() / "users.dat";
    WritePlain(file, "damaged");
    Make(fat.Folder() / "users.dat.bad", Kind::File);
    const bool hardLinks = link(file.c_str(), (fat.Folder() / "link").c_str()) == 0;
    SCOPED_TRACE(hardLinks ? "this one has hard links" : "without hard links");
    std::string keptAs;
    ASSERT_TRUE(KeepAside(file.string(), ".bad", &keptAs));
    EXPECT_EQ((fat.Folder() / "users.dat.bad.2").string(), keptAs);
    EXPECT_EQ("damaged", ReadAll(keptAs));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Intact(fat.Folder() / "users.dat.bad", Kind::File));
}

} // namespace
