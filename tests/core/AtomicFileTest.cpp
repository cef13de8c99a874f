/*
 * Tests for writing a file atomically: the data go to a temporary file beside the target, and only
 * Commit puts it in the target's place, so a failed or killed writer leaves the old contents
 * whole. WriteFileAtomically is the one-call form, and AtomicFileWriter splits the work into Open,
 * Write or direct writes through File(), and Commit. Each test works in its own mkdtemp folder.
 * Faults that need another user, a file-size limit or a kill run in a forked child, so the test
 * process itself keeps its rights and limits. A fault hook and the thread's last-error text are
 * checked too.
 */
#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Tolo::AtomicFileWriter;
using Tolo::WriteFileAtomically;

namespace {

// A missing or unreadable file gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritePlain(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Entries come in readdir order. Tests that compare against a one-name vector therefore expect
// exactly one entry. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// A patterned payload so that a mix of old and new bytes never looks whole.
std::string Payload(size_t size, char seed) {
    // Each byte is the seed plus seven times its index, wrapping modulo 256. For seed 'a' that
    // gives 'a', 'h', 'o', and so on.
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(seed + i * 7);
    return data;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR is used only when it is set and not empty. mkdtemp replaces the six X characters
        // in place, which is why it gets the string's own buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/atomicXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mPath = mFolder + "/save.dat";
    }

    void TearDown() override {
        // The unwritable-folder test can leave the folder at mode 0555 after its child exits.
        // Without write permission restored, the unlinks below would fail.
        chmod(mFolder.c_str(), 0700);
        for (const std::string& name : FolderEntries(mFolder))
            unlink((mFolder + "/" + name).c_str());
        rmdir(mFolder.c_str());
    }

    // Runs body in a child process and returns its wait status.
    template <typename Body>
    int InChild(Body body) {
        // The child leaves through _exit with the body's result as its exit code. This skips
        // atexit handlers and the test framework's own shutdown in the copy. The parent decodes
        // the raw wait status with WIFEXITED and WEXITSTATUS.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    std::string mFolder;
    std::string mPath;
};

TEST_F(AtomicFileTest, WritesNewFileAndReplacesExistingOne) {
    const std::string first = Payload(1000, 'a');
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(mPath, first.data(), first.size(), &error)) << error;
    EXPECT_EQ(ReadAll(mPath), first);

    const std::string second = "shorter";
    AtomicFileWriter writer(mPath);
    ASSERT_TRUE(writer.Open()) << writer.GetError();
    ASSERT_NE(writer.File(), nullptr);
    ASSERT_TRUE(writer.Write(second.data(), 3));
    // Writers that only know FILE* (the image codecs) go through File().
    ASSERT_EQ(fwrite(second.data() + 3, 1, second.size() - 3, writer.File()), second.size() - 3);
    // Until Commit, the target still holds the first payload, even though all seven new bytes have
    // been written.
    EXPECT_EQ(ReadAll(mPath), first) << "nothing replaced before Commit";
    ASSERT_TRUE(writer.Commit()) << writer.GetError();
    EXPECT_EQ(ReadAll(mPath), second);
    // A successful Commit leaves no temporary file behind.
    EXPECT_EQ(FolderEntries(mFolder), std::vector<std::string>{"save.dat"});
}

TEST_F(AtomicFileTest, EmptyFileIsWritten) {
    WritePlain(mPath, "old");
    // A null pointer with size zero is accepted, and it still empties an existing file.
    ASSERT_TRUE(WriteFileAtomically(mPath, nullptr, 0));
    EXPECT_EQ(ReadAll(mPath), "");
}

TEST_F(AtomicFileTest, TemporaryFileSitsBesideTargetAndGoesAwayWithoutCommit) {
    WritePlain(mPath, "old");
    {
        AtomicFileWriter writer(mPath);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("new", 3));
        const std::vector<std::string> names = FolderEntries(mFolder);
        ASSERT_EQ(names.size(), 2u);
        // Of the two entries, the one not named save.dat is the writer's temporary file.
        const std::string temp = names[0] == "save.dat" ? names[1] : names[0];
        EXPECT_EQ(temp.rfind("save.dat.tmp", 0), 0u) << temp;
        EXPECT_EQ(temp.size(), std::strlen("save.dat.tmp") + 6);
    }
    // With no Commit, leaving scope removes the temporary file and leaves the target as it was.
    EXPECT_EQ(FolderEntries(mFolder), std::vector<std::string>{"save.dat"});
    EXPECT_EQ(ReadAll(mPath), "old");
}

TEST_F(AtomicFileTest, NewFileGetsUmaskModeAndReplacedFileKeepsItsMode) {
    // Under mask 022 the new file is expected at 0644. The old mask is put back at once so that
    // later tests see the process's own.
    const mode_t oldMask = umask(022);
    ASSERT_TRUE(WriteFileAtomically(mPath, "x", 1));
    umask(oldMask);
    struct stat info;
    ASSERT_EQ(stat(mPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // The target is narrowed to 0600 so the test can check that a replacement keeps the old file's
    // mode rather than taking the umask mode.
    ASSERT_EQ(chmod(mPath.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(mPath, "y", 1));
    ASSERT_EQ(stat(mPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(AtomicFileTest, UnwritableFolderFailsAndKeepsOldFile) {
    WritePlain(mPath, "old contents");
    // Root writes anywhere, so the attempt runs in a child that gives up root first.
    const int status = InChild([&] {
        if (geteuid() == 0) {
            // The group id is dropped before the user id, because once the user id is no longer
            // root, setgid would be refused.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                return 3;
        } else if (chmod(mFolder.c_str(), 0555) != 0) {
            return 3;
        }
        AtomicFileWriter writer(mPath);
        const bool opened = writer.Open();
        if (opened || writer.GetError().empty())
            return 1;
        std::string error;
        if (WriteFileAtomically(mPath, "new", 3, &error) || error.empty())
            return 2;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent checks that the target is unchanged and that no temporary file was left behind.
    EXPECT_EQ(ReadAll(mPath), "old contents");
    EXPECT_EQ(FolderEntries(mFolder), std::vector<std::string>{"save.dat"});
}

TEST_F(AtomicFileTest, DiskFullMidWriteFailsAndKeepsOldFile) {
    const std::string old = Payload(5000, 'o');
    WritePlain(mPath, old);
    // A file-size limit makes writes fail past a point, as a full disk would.
    const int status = InChild([&] {
        // Past the size limit the kernel sends SIGXFSZ, which kills the process by default. With
        // the signal ignored, the write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        // The 1000-byte limit falls inside the 100000-byte payload, so the write fails part way.
        struct rlimit limit = {1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        const std::string data = Payload(100000, 'n');
        AtomicFileWriter writer(mPath);
        if (!writer.Open())
            return 4;
        // Write's result is ignored here: the failure has to show up at Commit at the latest.
        writer.Write(data.data(), data.size());
        if (writer.Commit())
            return 1;
        if (writer.GetError().empty())
            return 2;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(mPath), old);
    EXPECT_EQ(FolderEntries(mFolder), std::vector<std::string>{"save.dat"});
}

TEST_F(AtomicFileTest, KilledWriterLeavesOldFileWhole) {
    const std::string old = Payload(64 * 1024, 'o');
    const std::string data = Payload(256 * 1024, 'n');
    WritePlain(mPath, old);

    // The pipe lets the child say when half the payload has been flushed. The kill then lands
    // while the temporary file is partly written.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        AtomicFileWriter writer(mPath);
        if (writer.Open() && writer.Write(data.data(), data.size() / 2))
            fflush(writer.File());
        const char done = 1;
        if (write(ready[1], &done, 1) != 1)
            _exit(1);
        // The child waits here until the parent kills it, so it never reaches Commit or the
        // writer's destructor.
        for (;;)
            pause();
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadAll(mPath), old);
    // The killed writer leaves its half-written temporary file behind, never in place of the old one.
    const std::vector<std::string> names = FolderEntries(mFolder);
    ASSERT_EQ(names.size(), 2u);
    const std::string temp = names[0] == "save.dat" ? names[1] : names[0];
    // The temporary file holds exactly the flushed half.
    EXPECT_EQ(ReadAll(mFolder + "/" + temp), data.substr(0, data.size() / 2));

    // A later save still goes through.
    ASSERT_TRUE(WriteFileAtomically(mPath, data.data(), data.size()));
    EXPECT_EQ(ReadAll(mPath), data);
}

// What LastAtomicWriteError gives is the reason of the last write begun on the thread: none
// once a write succeeded, whatever failed before it.
TEST_F(AtomicFileTest, TheLastErrorIsTheLastWritesOwn) {
    const std::string other = mFolder + "/other.dat";
    // The hook returns an errno for a path and a step, or 0 for no fault. Only the Write step for
    // mPath fails, with ENOSPC, so writes to other.dat go through.
    Tolo::SetAtomicWriteFault([this](const std::string& path, Tolo::AtomicWriteStep step) {
        return path == mPath && step == Tolo::AtomicWriteStep::Write ? ENOSPC : 0;
    });
    EXPECT_FALSE(WriteFileAtomically(mPath, "refused", 7));
    EXPECT_EQ("Cannot write '" + mPath + "': " + std::strerror(ENOSPC), Tolo::LastAtomicWriteError());
    EXPECT_TRUE(WriteFileAtomically(other, "taken", 5));
    EXPECT_EQ("", Tolo::LastAtomicWriteError());
    // mPath fails again here. Opening a new writer on other.dat then clears the error at Open,
    // before anything has been written.
    EXPECT_FALSE(WriteFileAtomically(mPath, "refused", 7));
    AtomicFileWriter writer(other);
    ASSERT_TRUE(writer.Open());
    EXPECT_EQ("", Tolo::LastAtomicWriteError()) << "a write under way has failed for no reason yet";
    // The hook is removed so that later tests write normally.
    Tolo::SetAtomicWriteFault(nullptr);
}

TEST_F(AtomicFileTest, MisuseReportsErrors) {
    // A writer that was never opened refuses Write and Commit, has an error text, and offers no
    // FILE*.
    AtomicFileWriter notOpen(mPath);
    EXPECT_FALSE(notOpen.Write("x", 1));
    EXPECT_FALSE(notOpen.Commit());
    EXPECT_FALSE(notOpen.GetError().empty());
    EXPECT_EQ(notOpen.File(), nullptr);

    AtomicFileWriter twice(mPath);
    ASSERT_TRUE(twice.Open());
    // A second Open on the same writer is refused, and so is a second Commit after a successful
    // one.
    EXPECT_FALSE(twice.Open());
    ASSERT_TRUE(twice.Commit());
    EXPECT_FALSE(twice.Commit());

    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(WriteFileAtomically(mFolder + "/missing/save.dat", "x", 1));
}

} // namespace
