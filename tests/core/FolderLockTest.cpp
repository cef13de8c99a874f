// The lock a running game holds on its data folder: one holder at a time per folder, and
// however the holder ends, its lock goes with it.
#include "core/FolderLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Tolo::FolderLock;
using Result = FolderLock::Result;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/folderlockXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mOther = mFolder + "/other";
        ASSERT_EQ(mkdir(mOther.c_str(), 0755), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // A child process that takes the lock on folder, says so through a pipe and waits to be
    // ended by a signal; its pid, or -1 when it did not take the lock.
    static pid_t HolderProcess(const std::string& folder) {
        int ends[2];
        if (pipe(ends) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            FolderLock lock;
            const char taken = lock.Lock(folder) == Result::Locked ? 'y' : 'n';
            if (write(ends[1], &taken, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ends[1]);
        char taken = 'n';
        const bool told = child > 0 && read(ends[0], &taken, 1) == 1;
        close(ends[0]);
        if (!told || taken != 'y') {
            if (child > 0) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
            return -1;
        }
        return child;
    }

    std::string mFolder;
    std::string mOther;
};

TEST_F(FolderLockTest, AHeldFolderRefusesEveryOtherHolderAndOtherFoldersStayFree) {
    FolderLock first;
    FolderLock second;
    FolderLock elsewhere;
    ASSERT_EQ(first.Lock(mFolder), Result::Locked);
    EXPECT_TRUE(first.Held());
    // A second holder in the same process is refused as another process would be.
    EXPECT_EQ(second.Lock(mFolder), Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(elsewhere.Lock(mOther), Result::Locked);
    first.Unlock();
    EXPECT_EQ(second.Lock(mFolder), Result::Locked);
}

TEST_F(FolderLockTest, TheLockGoesWithItsProcessHoweverItEnds) {
    struct Case {
        const char* mName;
        int mSignal;
    };
    // A crash as an abort: the sanitizer builds catch a segmentation fault themselves and end
    // the process with a status instead of the signal.
    const Case cases[] = {{"ended", SIGTERM}, {"killed", SIGKILL}, {"crashed", SIGABRT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const pid_t holder = HolderProcess(mFolder);
        ASSERT_GT(holder, 0) << "the child did not take the lock";
        FolderLock mine;
        EXPECT_EQ(mine.Lock(mFolder), Result::HeldElsewhere);
        EXPECT_EQ(FolderLock().Lock(mOther), Result::Locked);
        kill(holder, c.mSignal);
        int status = 0;
        ASSERT_EQ(waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.mSignal);
        EXPECT_EQ(mine.Lock(mFolder), Result::Locked);
    }
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockFileFailsAndSaysWhy) {
    FolderLock lock;
    std::string why;
    const std::string missing = mFolder + "/missing";
    EXPECT_EQ(lock.Lock(missing, &why), Result::Failed);
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(why.find(missing + "/" + FolderLock::kFileName), std::string::npos) << why;
}

// A folder the game may only read: its lock file, when there, still carries the lock (opened
// read-only, as flock allows); when it is not there and cannot be made, the lock fails. Checked
// in a child process as a user without the superuser's right to write anything.
TEST_F(FolderLockTest, AReadOnlyLockFileStillCarriesTheLock) {
    const struct {
        const char* mName;
        bool mFileThere;
        Result mFirst;
        Result mSecond;
    } cases[] = {
        {"read-only lock file in a read-only folder", true, Result::Locked, Result::HeldElsewhere},
        {"no lock file in a read-only folder", false, Result::Failed, Result::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string folder = mFolder + "/" + (c.mFileThere ? "with" : "without");
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        const std::string lockFile = folder + "/" + FolderLock::kFileName;
        if (c.mFileThere) {
            std::ofstream(lockFile).put('\n');
            ASSERT_EQ(chmod(lockFile.c_str(), 0444), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        ASSERT_EQ(chmod(mFolder.c_str(), 0755), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Into the folder first: the folders above it (a test run's scratch folder is the
            // superuser's alone) need not let the ordinary user through.
            if (chdir(folder.c_str()) != 0)
                _exit(91);
            // The superuser writes whatever the modes say; an ordinary user does not.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(90);
            FolderLock first;
            FolderLock second;
            const Result firstResult = first.Lock(".");
            const Result secondResult = second.Lock(".");
            _exit(static_cast<int>(firstResult) * 10 + static_cast<int>(secondResult));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 91) << "could not enter " << folder;
        ASSERT_NE(WEXITSTATUS(status), 90) << "could not become an ordinary user";
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.mFirst) * 10 + static_cast<int>(c.mSecond));
        struct stat info;
        EXPECT_EQ(stat(lockFile.c_str(), &info) == 0, c.mFileThere);
        chmod(folder.c_str(), 0755);
    }
}

} // namespace
