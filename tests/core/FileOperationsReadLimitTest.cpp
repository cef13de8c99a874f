// Whole-file reads with a size limit: a file larger than the limit is not read (nor held in
// memory), and no way out of a read leaves the file open.
#include "core/FileOperations.h"

#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Tolo;

namespace {

int OpenFileCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

} // namespace

TEST(FileOperationsReadLimitTest, AFileOverTheLimitIsNotReadAndNoReadLeavesAFileOpen) {
    std::string dir = (std::filesystem::temp_directory_path() / "read-limit-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(dir.data()));
    const std::string path = dir + "/file.dat";
    constexpr size_t kLimit = 100 * 1024; // past the read's chunk, so the limit falls inside a chunk
    const int openBefore = OpenFileCount();
    const struct {
        const char* name;
        uintmax_t size;
        size_t limit;
        bool read;
    } cases[] = {
        {"at the limit", kLimit, kLimit, true},
        {"one byte over", kLimit + 1, kLimit, false},
        {"empty, no limit", 0, FileOperations::kAnySize, true},
        // Sparse: no disk is spent, and a read without a limit would want 8 GB.
        {"8 GB over 16 MB", uintmax_t(8) << 30, 16 * 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
        std::filesystem::resize_file(path, c.size);
        Buffer buffer;
        buffer.WriteLong(7);
        EXPECT_EQ(c.read, FileOperations::ReadFileDirect(path, &buffer, c.limit));
        if (c.read)
            EXPECT_EQ(static_cast<int>(c.size), buffer.GetDataLen());
        else
            EXPECT_EQ(4, buffer.GetDataLen()) << "the buffer is left as it was";
    }
    // A folder opens but does not read.
    Buffer buffer;
    EXPECT_FALSE(FileOperations::ReadFileDirect(dir, &buffer));
    EXPECT_EQ(openBefore, OpenFileCount());
    std::filesystem::remove_all(dir);
}
