// The file of notices the player has not closed yet: what it holds comes back whole, and a
// file that is not one of ours (damaged, cut, too large, a folder or a pipe in its place)
// gives no notice and neither crashes nor holds up the start.
#include "ProfileTestSupport.h"

#include "core/PassingErrors.h"
#include "ui/profiles/PendingNotices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace Tolo {

// Found by the comparisons of notice lists below.
inline bool operator==(const ProfileNotice& a, const ProfileNotice& b) {
    return a.mHeader == b.mHeader && a.mLines == b.mLines;
}

namespace test {
namespace {

namespace fs = std::filesystem;

class PendingNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tolo-notices-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
        mPath = mFolder + PendingNotices::kFileName;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    std::string mFolder;
    std::string mPath;
};

TEST_F(PendingNoticesTest, WhatIsWrittenIsReadBackAndNoneLeavesNoFile) {
    // The layout, little-endian: format 1, the count, then each text as its length and bytes.
    EXPECT_EQ(PendingNotices::Encode({{"Hi", ""}}),
              std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00Hi\x00\x00\x00\x00", 18));

    const std::vector<ProfileNotice> notices = {
        {"Settings Restored", "The settings could not be read.\n\nThe damaged file is kept as:\n/a/registry.bin.bad"},
        {"Players Found Again", std::string("a caret ^ and a zero \0 byte", 27)},
        {"", ""},
    };
    ASSERT_TRUE(PendingNotices::Write(mPath, notices));
    EXPECT_EQ(PendingNotices::Read(mPath), notices);
    ASSERT_TRUE(PendingNotices::Write(mPath, {}));
    EXPECT_FALSE(fs::exists(mPath));
    EXPECT_TRUE(PendingNotices::Read(mPath).empty());
    EXPECT_TRUE(PendingNotices::Write(mPath, {})) << "nothing to remove is no failure";
}

TEST_F(PendingNoticesTest, AFileNotOfOursGivesNoNoticeAndNeverBlocks) {
    const std::string one = PendingNotices::Encode({{"Header", "Lines"}});
    const auto bytes = [](const std::string& text) {
        return [text](const std::string& path) { WriteBytes(path, Bytes(text.begin(), text.end())); };
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool removed; // a plain file goes; anything else stays as it is
    } cases[] = {
        {"empty", bytes(""), true},
        {"garbage", bytes(std::string(64, '\xa5')), true},
        {"cut in a text", bytes(one.substr(0, one.size() - 2)), true},
        {"cut in a length", bytes(one.substr(0, 10)), true},
        {"a byte left over", bytes(one + "x"), true},
        {"a format no release has", bytes("\x05" + one.substr(1)), true},
        {"a negative format", bytes(std::string("\xff\xff\xff\xff", 4) + one.substr(4)), true},
        {"a count past the bytes", bytes(one.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4) + one.substr(8)), true},
        {"a length past the bytes", bytes(one.substr(0, 8) + std::string("\xff\xff\xff\xff", 4) + one.substr(12)),
         true},
        {"too large (sparse)",
         [](const std::string& path) {
             WriteBytes(path, Bytes());
             fs::resize_file(path, uintmax_t(20) << 30);
         },
         true},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }, false},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mPath);
        c.make(mPath);
        testing::internal::CaptureStderr();
        auto read = std::async(std::launch::async, [this] { return PendingNotices::Read(mPath); });
        const bool ended = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!ended) {
            // Let the reader go before failing: a writer opening the pipe ends its wait.
            std::ofstream opener(mPath);
        }
        const std::vector<ProfileNotice> got = read.get();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << "the read held up the start";
        EXPECT_TRUE(got.empty());
        EXPECT_NE(err.find("could not be read from " + mPath), std::string::npos) << err;
        EXPECT_EQ(fs::exists(fs::symlink_status(mPath)), !c.removed);
    }
    // Whatever stood there, a notice still has its file once the place is free.
    fs::remove_all(mPath);
    ASSERT_TRUE(PendingNotices::Write(mPath, {{"Header", "Lines"}}));
    EXPECT_EQ(PendingNotices::Read(mPath).size(), 1u);
}

// A later release's file (its format a few above this one's) is no damage: it is kept for that
// release to show, under its format, and the one notice read says where.
TEST_F(PendingNoticesTest, ANewerVersionsNoticesAreKeptForItAndTold) {
    for (const char* format : {"\x02", "\x04"}) {
        SCOPED_TRACE(static_cast<int>(format[0]));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        const std::string newer = format + std::string("\0\0\0", 3) + "whatever that version writes";
        WriteBytes(mPath, Bytes(newer.begin(), newer.end()));
        testing::internal::CaptureStderr();
        const std::vector<ProfileNotice> got = PendingNotices::Read(mPath);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string keptAs = mPath + ".v" + std::to_string(format[0]);
        const ProfileNotice told{"Notices of a Newer Version",
                                 "A newer version of the game left notices not yet shown, in a way this version "
                                 "cannot read. They are kept, for that version to show, as:\n" +
                                     keptAs};
        EXPECT_EQ(got, std::vector<ProfileNotice>{told});
        EXPECT_EQ(err, told.mHeader + ": " + told.mLines + "\n");
        EXPECT_EQ(ReadBytes(keptAs), Bytes(newer.begin(), newer.end()));
        EXPECT_FALSE(fs::exists(mPath));
    }
}

// One refused for a passing reason even when tried again may hold good notices: it stays.
TEST_F(PendingNoticesTest, AFileRefusedForAPassingReasonIsLeftAsItIs) {
    const std::string one = PendingNotices::Encode({{"Header", "Lines"}});
    WriteBytes(mPath, Bytes(one.begin(), one.end()));
    const std::string path = mPath;
    SetReadOpenFault([path](const std::string& opened) { return opened == path ? EIO : 0; });
    testing::internal::CaptureStderr();
    const std::vector<ProfileNotice> got = PendingNotices::Read(mPath);
    const std::string err = testing::internal::GetCapturedStderr();
    SetReadOpenFault(nullptr);
    EXPECT_TRUE(got.empty());
    EXPECT_NE(err.find("could not be read from " + mPath + " just now"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(mPath), Bytes(one.begin(), one.end()));
    EXPECT_EQ(PendingNotices::Read(mPath).size(), 1u) << "read once the refusal is gone";
}

TEST_F(PendingNoticesTest, AWriteThatFailsSaysSoAndKeepsThePreviousFile) {
    ASSERT_TRUE(PendingNotices::Write(mPath, {{"Old", "One"}}));
    testing::internal::CaptureStderr();
    bool written = true;
    {
        // A full disk: no file may grow past 1 KB (the captured stderr too, which stays below).
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.mActive);
        written = PendingNotices::Write(mPath, {{"New", std::string(4096, 'x')}});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_NE(err.find("could not be kept in " + mPath), std::string::npos) << err;
    EXPECT_EQ(PendingNotices::Read(mPath), (std::vector<ProfileNotice>{{"Old", "One"}}));
}

} // namespace
} // namespace test
} // namespace Tolo
