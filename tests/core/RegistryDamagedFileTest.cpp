// A settings file is taken for settings only when it holds exactly what the store writes;
// anything else is damaged (or a newer store's): the settings come from the backup, the file
// is kept aside as ".bad" (".v<N>"), and the backup is never written over with it.
#include "core/ToloRegistry.h"

#include "core/KeepAside.h"
#include "core/PassingErrors.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using test::Bytes;
using test::BytesOf;
using test::Concat;
using test::kSubKeys;
using test::kTypeString;
using test::kValues;
using test::LongBytes;
using test::Str;
using test::WriteFile;

// Version 1, one key "Save" holding the string value Which = which, as the store writes it.
Bytes GoodFile(const std::string& which) {
    return Concat({LongBytes(1),
                   {kSubKeys},
                   LongBytes(1),
                   Str("Save"),
                   LongBytes(-1),
                   {kValues},
                   LongBytes(1),
                   Str("Which"),
                   LongBytes(-1),
                   {kTypeString},
                   Str(which)});
}

class RegistryDamagedFileTest : public test::RegistryFileTest {
protected:
    // Opens the store on file with a good backup; true when the settings came from the file,
    // false when they came from the backup.
    bool TakenForSettings(const Bytes& file) {
        RegistryFileReset();
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            std::filesystem::remove_all(entry.path());
        SetFile(file);
        WriteFile(mPath + ".bak", GoodFile("Back"));
        RegistryFileOpen(mPath);
        char which[16] = {};
        uint32_t length = sizeof(which);
        const bool fromBackup =
            ToloRegistryRead("Save", "Which", nullptr, reinterpret_cast<uint8_t*>(which), &length) &&
            std::string(which) == "Back";
        // The save that follows never puts the file in the backup's place, and keeps it aside.
        EXPECT_TRUE(RegistryFileClose());
        if (fromBackup) {
            EXPECT_EQ(GoodFile("Back"), BytesOf(mPath + ".bak"));
            EXPECT_EQ(file, BytesOf(mPath + ".bad"));
        }
        return !fromBackup;
    }
};

} // namespace

// Random bytes of any length are never settings, whatever their first bytes happen to be;
// nor are they with the store's own version in front (the rest of the rules at work).
TEST_F(RegistryDamagedFileTest, RandomFilesAreNeverTakenForSettings) {
    constexpr int kFiles = 302;
    for (const bool versionInFront : {false, true}) {
        SCOPED_TRACE(versionInFront ? "with version 1 in front" : "as they come");
        int taken = 0;
        std::string takenSeeds;
        for (int seed = 1; seed <= kFiles; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
            const size_t length = 1 + random() % 4096;
            Bytes file(length);
            for (uint8_t& byte : file)
                byte = static_cast<uint8_t>(random());
            if (versionInFront) {
                const Bytes version = LongBytes(kRegistryVersion);
                file.insert(file.begin(), version.begin(), version.end());
            }
            if (TakenForSettings(file)) {
                ++taken;
                takenSeeds += " " + std::to_string(seed);
            }
        }
        EXPECT_EQ(0, taken) << taken << " of " << kFiles << " random files taken for settings; seeds:" << takenSeeds;
    }
}

// Each way a file can differ from what the store writes, one rule each: the file is read
// from its backup. The good file itself loads.
TEST_F(RegistryDamagedFileTest, OnlyWhatTheStoreWritesIsTakenForSettings) {
    const Bytes good = GoodFile("Good");
    const Bytes version = LongBytes(1);
    // The tail of the good file after its root's flag byte and subkey count.
    const Bytes saveKey = Concat(
        {Str("Save"), LongBytes(-1), {kValues}, LongBytes(1), Str("Which"), LongBytes(-1), {kTypeString}, Str("Good")});
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"one byte more", Concat({good, {0x00}})},
        {"a second copy after it", Concat({good, good})},
        {"version 0", Concat({LongBytes(0), Bytes(good.begin() + 4, good.end())})},
        {"a version further above than any later store", Concat({LongBytes(5), Bytes(good.begin() + 4, good.end())})},
        {"a negative version", Concat({LongBytes(-1), Bytes(good.begin() + 4, good.end())})},
        {"flag bits the store never sets", Concat({version, {kSubKeys | 0x80}, LongBytes(1), saveKey})},
        {"subkeys flagged but none counted", Concat({version, {kSubKeys}, LongBytes(0)})},
        {"a negative subkey count", Concat({version, {kSubKeys}, LongBytes(-1)})},
        {"an unknown value type",
         Concat({version, {kValues}, LongBytes(1), Str("Which"), LongBytes(-1), {0x02}, Str("Good")})},
        {"names out of order",
         Concat({version, {kSubKeys}, LongBytes(2), Str("b"), LongBytes(-1), {0x00}, Str("A"), LongBytes(-1), {0x00}})},
        {"one name twice, in two cases",
         Concat({version, {kSubKeys}, LongBytes(2), Str("A"), LongBytes(-1), {0x00}, Str("a"), LongBytes(-1), {0x00}})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TakenForSettings(c.file)) << c.name;
    EXPECT_TRUE(TakenForSettings(good));
}

// A file larger than any the store writes is not read at all (sparse here, so no disk or
// memory is spent): the settings come from the backup and the file is kept aside whole.
TEST_F(RegistryDamagedFileTest, AFileLargerThanAnySettingsIsReadFromTheBackup) {
    for (const uintmax_t size : {uintmax_t(kMaxRegistryFileBytes) + 1, uintmax_t(3) << 30}) {
        SCOPED_TRACE(size);
        RegistryFileReset();
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            std::filesystem::remove_all(entry.path());
        { std::ofstream create(mPath, std::ios::binary); }
        std::filesystem::resize_file(mPath, size);
        WriteFile(mPath + ".bak", GoodFile("Back"));
        testing::internal::CaptureStderr();
        RegistryFileOpen(mPath);
        char which[16] = {};
        uint32_t length = sizeof(which);
        EXPECT_TRUE(ToloRegistryRead("Save", "Which", nullptr, reinterpret_cast<uint8_t*>(which), &length));
        EXPECT_STREQ("Back", which);
        EXPECT_TRUE(RegistryFileClose());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is larger than any settings file"), std::string::npos) << err;
        EXPECT_EQ(size, std::filesystem::file_size(mPath + ".bad"));
        EXPECT_EQ(GoodFile("Back"), BytesOf(mPath + ".bak"));
    }
}

// Runs open with every descriptor this process may have in use, so that opening any file
// fails with "too many open files".
void WithNoDescriptorLeft(const std::function<void()>& open) {
    rlimit limit{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    rlimit lowered = limit;
    lowered.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &lowered));
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
        held.push_back(fd);
    const int error = errno;
    open();
    for (const int fd : held)
        ::close(fd);
    setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_EQ(EMFILE, error);
}

// Runs open with the file at path readable by nobody. Root reads it all the same, so root
// gives up, for the open, its power to pass over permissions (its own, not the process's: it
// takes it back after).
void WithNoPermission(const std::string& path, const std::function<void()>& open) {
    ASSERT_EQ(0, chmod(path.c_str(), 0));
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    ASSERT_EQ(0, syscall(SYS_capget, &header, caps));
    __user_cap_data_struct without[2] = {caps[0], caps[1]};
    without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ASSERT_EQ(0, syscall(SYS_capset, &header, without));
    const int fd = ::open(path.c_str(), O_RDONLY);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    else
        open();
    syscall(SYS_capset, &header, caps);
    EXPECT_EQ(EACCES, fd < 0 ? error : 0) << "the file can still be read";
}

// Runs open with every open of path refused with error `times` times (-1: every time), as the
// file-open seam stands in for the system.
void WithOpensRefused(const std::string& path, int error, int times, const std::function<void()>& open) {
    int left = times;
    SetReadOpenFault([path, error, &left](const std::string& opened) {
        if (opened != path || left == 0)
            return 0;
        if (left > 0)
            --left;
        return error;
    });
    open();
    SetReadOpenFault(nullptr);
}

// What an open found wrong is handed over once, for the program to tell: how the file was
// damaged, whether the backup was read in its place, and where the file is kept, which is
// aside at once. A file that loaded whole, or none at all, has nothing to tell; a file that
// is there but cannot even be opened for a lasting reason is damage, not a missing file. A
// newer store's file is kept aside under its version, no damage; one refused for a passing
// reason (too many open files, an I/O error) is tried again, and when still refused stays
// where it is, neither damage nor written over by the close.
TEST_F(RegistryDamagedFileTest, TheDamageFoundIsHandedOverOnceWithWhereTheFileIsKept) {
    const Bytes good = GoodFile("Save");
    const auto plainOpen = [](const std::string&, const std::function<void()>& open) { open(); };
    const auto refused = [](int error, int times) {
        return [error, times](const std::string& path, const std::function<void()>& open) {
            WithOpensRefused(path, error, times, open);
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make; // the file at its path
        bool backup;                                  // a good backup beside it
        FileDamage damage;
        bool fromBackup;
        // How the store is opened on the file at path: as it is, or as the row's world has it.
        std::function<void(const std::string& path, const std::function<void()>& open)> during = nullptr;
        const char* keptAs = ".bad"; // after the path; null: it stays where it is
        int32_t newerVersion = 0;
        const char* unreadReason = "";
    } cases[] = {
        {"cut short", [&](const std::string& path) { WriteFile(path, Bytes(good.begin(), good.end() - 3)); }, true,
         FileDamage::Damaged, true},
        {"empty", [](const std::string& path) { WriteFile(path, Bytes()); }, false, FileDamage::Damaged, false},
        {"too large",
         [](const std::string& path) {
             { std::ofstream create(path, std::ios::binary); }
             std::filesystem::resize_file(path, uintmax_t(20) << 30);
         },
         true, FileDamage::TooLarge, true},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }, false,
         FileDamage::Unreadable, false},
        {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink("registry.bin", path); },
         true, FileDamage::Unreadable, true},
        {"no permission", [&](const std::string& path) { WriteFile(path, good); }, true, FileDamage::Unreadable, true,
         WithNoPermission},
        {"no permission, through the seam", [&](const std::string& path) { WriteFile(path, good); }, true,
         FileDamage::Unreadable, true, refused(EACCES, -1)},
        {"a later store's",
         [&](const std::string& path) { WriteFile(path, Concat({LongBytes(2), Bytes(good.begin() + 4, good.end())})); },
         true, FileDamage::None, true, nullptr, ".v2", 2},
        {"a later store's, no backup", [&](const std::string& path) { WriteFile(path, Concat({LongBytes(4), {0x07}})); },
         false, FileDamage::None, false, nullptr, ".v4", 4},
        {"a version further above than any later store",
         [&](const std::string& path) { WriteFile(path, Concat({LongBytes(5), Bytes(good.begin() + 4, good.end())})); },
         true, FileDamage::Damaged, true},
        // The backup cannot be opened either: the settings start at their defaults, and the
        // file, which may well hold good settings, stays.
        {"too many open files", [&](const std::string& path) { WriteFile(path, good); }, true, FileDamage::None,
         false, [](const std::string&, const std::function<void()>& open) { WithNoDescriptorLeft(open); }, nullptr,
         0, "Too many open files"},
        {"too many open files twice, then read", [&](const std::string& path) { WriteFile(path, good); }, true,
         FileDamage::None, false, refused(EMFILE, 2), nullptr},
        {"an I/O error each time", [&](const std::string& path) { WriteFile(path, good); }, true, FileDamage::None,
         true, refused(EIO, -1), nullptr, 0, "Input/output error"},
        {"too many open files in the system each time", [&](const std::string& path) { WriteFile(path, good); }, false,
         FileDamage::None, false, refused(ENFILE, -1), nullptr, 0, "Too many open files in system"},
        {"whole", [&](const std::string& path) { WriteFile(path, good); }, true, FileDamage::None, false, nullptr,
         nullptr},
        {"missing", [](const std::string&) {}, true, FileDamage::None, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryFileReset();
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            std::filesystem::remove_all(entry.path());
        c.make(mPath);
        if (c.backup)
            WriteFile(mPath + ".bak", GoodFile("Back"));
        const bool unread = !std::string(c.unreadReason).empty();
        const Bytes before = unread ? FileBytes() : Bytes();
        testing::internal::CaptureStderr();
        (c.during ? c.during : plainOpen)(mPath, [this] { RegistryFileOpen(mPath); });
        testing::internal::GetCapturedStderr();
        const RegistryDamage found = TakeRegistryDamage();
        EXPECT_EQ(c.damage, found.mDamage);
        EXPECT_EQ(c.newerVersion, found.mNewerVersion);
        EXPECT_EQ(c.unreadReason, found.mUnreadReason);
        EXPECT_EQ(c.fromBackup, found.mFromBackup);
        EXPECT_EQ(c.keptAs != nullptr ? mPath + c.keptAs : unread ? mPath : "", found.mKeptAs);
        EXPECT_EQ(c.keptAs != nullptr, found.mKeptAside);
        if (c.keptAs != nullptr) {
            EXPECT_TRUE(PathTaken(mPath + c.keptAs));
            EXPECT_FALSE(PathTaken(mPath)) << "kept aside at the open";
        }
        EXPECT_EQ(std::string(c.keptAs != nullptr ? c.keptAs : "") == ".bad", PathTaken(mPath + ".bad"));
        EXPECT_FALSE(TakeRegistryDamage().Found()) << "handed over once";
        // The close writes the settings in place, but never over a file the open could not read.
        testing::internal::CaptureStderr();
        EXPECT_EQ(!unread, RegistryFileClose());
        testing::internal::GetCapturedStderr();
        if (unread) {
            EXPECT_EQ(before, FileBytes());
        }
        if (c.backup && found.Found()) {
            EXPECT_EQ(GoodFile("Back"), BytesOf(mPath + ".bak")) << "the backup is not written over";
        }
    }
}
