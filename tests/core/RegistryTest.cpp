#include "core/ToloRegistry.h"

#include "core/AtomicFile.h"
#include "core/DataSync.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Tolo;

namespace {

using test::Bytes;
using test::Concat;
using test::kSubKeys;
using test::kValues;
using test::LongBytes;
using test::Str;

bool WriteNumber(const std::string& key, const std::string& name, uint32_t n) {
    return ToloRegistryWrite(key, name, FRegVal::TYPE_NUMBER, reinterpret_cast<const uint8_t*>(&n), 4);
}

bool WriteText(const std::string& key, const std::string& name, const std::string& text) {
    return ToloRegistryWrite(key, name, FRegVal::TYPE_STRING, reinterpret_cast<const uint8_t*>(text.c_str()),
                             static_cast<uint32_t>(text.size() + 1));
}

// Version 1, one key "Save" holding the string value Which = "Good".
Bytes GoodSaveFile() {
    return Concat({LongBytes(1), {kSubKeys}, LongBytes(1), Str("Save"), LongBytes(-1), {kValues}, LongBytes(1),
                   Str("Which"), LongBytes(-1), {0x01}, Str("Good")});
}

class RegistryTest : public test::RegistryFileTest {
protected:
    // Opens the store on the given file contents.
    void Load(const Bytes& bytes) {
        RegistryFileReset();
        SetFile(bytes);
        RegistryFileOpen(mPath);
    }
    static bool RootEmpty() { return gRegRoot && gRegRoot->mSubKeys.empty() && gRegRoot->mValues.empty(); }
};

} // namespace

TEST_F(RegistryTest, EveryFunctionFailsBeforeTheFileIsOpened) {
    uint32_t type = 0, length = 4;
    uint8_t data[4];
    std::vector<std::string> names = {"stale"};
    EXPECT_FALSE(WriteNumber("A", "n", 1));
    EXPECT_FALSE(ToloRegistryRead("A", "n", &type, data, &length));
    EXPECT_FALSE(ToloRegistryEraseVal("A", "n"));
    EXPECT_FALSE(ToloRegistryEraseKey("A"));
    EXPECT_FALSE(ToloRegistryGetSubKeys("A", &names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(RegistryFileClose());
}

TEST_F(RegistryTest, FileBytesOfAnEmptyTreeAndOfOneNumber) {
    RegistryFileOpen(mPath); // missing file: empty store
    ASSERT_TRUE(RootEmpty());
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(Bytes({0x01, 0x00, 0x00, 0x00, 0x00}), FileBytes());

    ASSERT_TRUE(WriteNumber("A", "n", 7));
    ASSERT_TRUE(RegistryFileClose());
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, // version
                            0x01,                   // root: subkeys only
                            0x01, 0x00, 0x00, 0x00, // one subkey
                            0x01, 0x00, 0x41,       // "A"
                            0xFF, 0xFF, 0xFF, 0xFF, // new object
                            0x02,                   // A: values only
                            0x01, 0x00, 0x00, 0x00, // one value
                            0x01, 0x00, 0x6E,       // "n"
                            0xFF, 0xFF, 0xFF, 0xFF, // new object
                            0x04,                   // number
                            0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(expected, FileBytes());

    // And it loads back.
    RegistryFileReset();
    RegistryFileOpen(mPath);
    uint32_t type = 0, n = 0, length = 4;
    ASSERT_TRUE(ToloRegistryRead("a", "N", &type, reinterpret_cast<uint8_t*>(&n), &length));
    EXPECT_EQ(4u, type);
    EXPECT_EQ(7u, n);
}

TEST_F(RegistryTest, ValuesOfEachTypeAndTheirSizes) {
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteText("Soft\\Game", "Name", "abc"));
    uint32_t type = 0, length = 0;
    ASSERT_TRUE(ToloRegistryRead("Soft\\Game", "Name", &type, nullptr, &length)); // size query
    EXPECT_EQ(1u, type);
    EXPECT_EQ(5u, length); // the 4 bytes written plus a terminating zero
    uint8_t text[8];
    std::memset(text, 0x55, sizeof(text));
    length = sizeof(text);
    ASSERT_TRUE(ToloRegistryRead("Soft\\Game", "Name", &type, text, &length));
    EXPECT_EQ(Bytes({'a', 'b', 'c', 0, 0, 0x55}), Bytes(text, text + 6));

    const uint8_t blob[4] = {1, 2, 3, 4};
    ASSERT_TRUE(ToloRegistryWrite("Soft", "Blob", FRegVal::TYPE_BINARY, blob, 4));
    uint8_t small[2] = {0, 0};
    length = 2;
    EXPECT_FALSE(ToloRegistryRead("Soft", "Blob", &type, small, &length));
    EXPECT_EQ(3u, type);
    EXPECT_EQ(4u, length);
    EXPECT_EQ(Bytes({1, 2}), Bytes(small, small + 2));

    // Rejected sets change nothing, but the store call still reports success.
    EXPECT_TRUE(ToloRegistryWrite("Soft", "Blob", FRegVal::TYPE_NUMBER, blob, 3));
    EXPECT_TRUE(ToloRegistryWrite("Soft", "Blob", 2, blob, 4));
    length = 4;
    uint8_t again[4];
    EXPECT_TRUE(ToloRegistryRead("Soft", "Blob", &type, again, &length));
    EXPECT_EQ(3u, type);
    // A value that was never set is there but reads as false.
    EXPECT_TRUE(ToloRegistryWrite("Soft", "Unset", 9, blob, 4));
    EXPECT_FALSE(ToloRegistryRead("Soft", "Unset", &type, again, &length));
    EXPECT_EQ(0u, type);

    // Types are not converted: a string is returned as a string.
    EXPECT_TRUE(ToloRegistryRead("soft\\game", "name", &type, text, &(length = 8)));
    EXPECT_EQ(1u, type);
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeysCanBeListedAndErased) {
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteNumber("SOFTWARE\\A", "Volume", 3));
    ASSERT_TRUE(WriteNumber("software\\b", "x", 1));
    ASSERT_TRUE(WriteNumber("Software\\C\\Deep", "x", 1));
    uint32_t n = 0, length = 4;
    EXPECT_TRUE(ToloRegistryRead("software\\a", "VOLUME", nullptr, reinterpret_cast<uint8_t*>(&n), &length));
    EXPECT_EQ(3u, n);

    std::vector<std::string> names;
    ASSERT_TRUE(ToloRegistryGetSubKeys("SoftWare", &names));
    EXPECT_EQ(std::vector<std::string>({"A", "b", "C"}), names);
    EXPECT_FALSE(ToloRegistryGetSubKeys("Nowhere", &names));
    EXPECT_TRUE(names.empty());

    EXPECT_FALSE(ToloRegistryEraseVal("Nowhere", "x"));
    EXPECT_FALSE(ToloRegistryGetSubKeys("Nowhere", &names)); // erasing created nothing
    EXPECT_TRUE(ToloRegistryEraseVal("SOFTWARE\\B", "X"));
    EXPECT_FALSE(ToloRegistryEraseVal("SOFTWARE\\B", "X"));

    EXPECT_FALSE(ToloRegistryEraseKey("Software\\Missing\\Deep"));
    EXPECT_TRUE(ToloRegistryEraseKey("software\\c"));
    EXPECT_FALSE(ToloRegistryRead("Software\\C\\Deep", "x", nullptr, nullptr, &length));
    ASSERT_TRUE(ToloRegistryGetSubKeys("Software", &names));
    EXPECT_EQ(std::vector<std::string>({"A", "b"}), names);

    // An empty path part names the key called "".
    ASSERT_TRUE(WriteNumber("X\\\\Y", "v", 1));
    ASSERT_TRUE(ToloRegistryGetSubKeys("X", &names));
    EXPECT_EQ(std::vector<std::string>({""}), names);
}

TEST_F(RegistryTest, SecondOpenKeepsTheTreeInMemory) {
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteNumber("K", "v", 5));
    SetFile({0x01, 0x00, 0x00, 0x00, 0x00});
    RegistryFileOpen(mPath);
    uint32_t length = 0;
    EXPECT_TRUE(ToloRegistryRead("K", "v", nullptr, nullptr, &length));
}

// Damaged files load as an empty store; references to keys read earlier are accepted.
TEST_F(RegistryTest, DamagedFilesLoadAsAnEmptyStore) {
    const Bytes version = LongBytes(1);
    const Bytes valid = Concat({version,
                                {kSubKeys},
                                LongBytes(1),
                                Str("A"),
                                LongBytes(-1),
                                {kValues},
                                LongBytes(1),
                                Str("n"),
                                LongBytes(-1),
                                {0x01},
                                Str("hello")});
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"version only", version},
        {"huge subkey count", Concat({version, {kSubKeys}, LongBytes(0x7FFFFFFF)})},
        {"string past the end", Concat({version, {kSubKeys}, LongBytes(1), {0xFF, 0xFF}, Str("A")})},
        {"unknown object id", Concat({version, {kSubKeys}, LongBytes(1), Str("A"), LongBytes(5)})},
        // Key A (id 0) names itself as its own subkey.
        {"key inside itself", Concat({version,
                                      {kSubKeys},
                                      LongBytes(1),
                                      Str("A"),
                                      LongBytes(-1),
                                      {kSubKeys},
                                      LongBytes(1),
                                      Str("B"),
                                      LongBytes(0)})},
        // Id 0 is key A, asked for as a value.
        {"key used as a value", Concat({version,
                                        {kSubKeys | kValues},
                                        LongBytes(1),
                                        Str("A"),
                                        LongBytes(-1),
                                        {0x00},
                                        LongBytes(1),
                                        Str("m"),
                                        LongBytes(0)})},
    };
    for (const Case& c : cases) {
        Load(c.file);
        EXPECT_TRUE(RootEmpty()) << c.name;
    }
    for (size_t cut = 1; cut < valid.size(); ++cut) {
        Load(Bytes(valid.begin(), valid.begin() + static_cast<long>(cut)));
        EXPECT_TRUE(RootEmpty()) << cut;
    }

    // Zero-filled reads as version 0 and an empty root; an empty file is no file.
    for (const Bytes& file : {Bytes(), Bytes(16, 0)}) {
        Load(file);
        EXPECT_TRUE(RootEmpty());
    }

    Load(valid);
    uint8_t text[16];
    uint32_t length = sizeof(text);
    ASSERT_TRUE(ToloRegistryRead("A", "n", nullptr, text, &length));
    EXPECT_STREQ("hello", reinterpret_cast<char*>(text));

    // B refers to the key read as A; an empty entry (-2) becomes a key when written to.
    Load(Concat({version,
                 {kSubKeys},
                 LongBytes(3),
                 Str("A"),
                 LongBytes(-1),
                 {0x00},
                 Str("B"),
                 LongBytes(0),
                 Str("C"),
                 LongBytes(-2)}));
    ASSERT_EQ(3u, gRegRoot->mSubKeys.size());
    EXPECT_EQ(gRegRoot->mSubKeys["a"].get(), gRegRoot->mSubKeys["b"].get());
    EXPECT_EQ(nullptr, gRegRoot->mSubKeys["c"].get());
    EXPECT_TRUE(WriteNumber("C", "v", 1));
    EXPECT_TRUE(ToloRegistryRead("C", "v", nullptr, nullptr, &length));

    // A cut file loads empty and the next close replaces it.
    Load(Bytes(valid.begin(), valid.end() - 1));
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(Bytes({0x01, 0x00, 0x00, 0x00, 0x00}), FileBytes());
}

TEST_F(RegistryTest, WriterKilledMidSaveLeavesACompleteFile) {
    // The old file: a marker value "Old".
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteText("Save", "Which", "Old"));
    ASSERT_TRUE(RegistryFileClose());
    const Bytes oldFile = FileBytes();

    // The new tree is large so that a save takes a while.
    ASSERT_TRUE(WriteText("Save", "Which", "New"));
    const std::string filler(200, 'f');
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(WriteText("Bulk\\K" + std::to_string(i % 50), "v" + std::to_string(i), filler));

    // A finished save holds the whole new tree.
    const auto expectWholeNewTree = [](const Bytes& bytes, const char* when) {
        DataSync sync;
        sync.OpenReader(bytes.data(), static_cast<int>(bytes.size()));
        SmartPtr<FRegKey> root(new FRegKey);
        int32_t fileVersion = 0;
        ASSERT_NO_THROW({
            sync.SyncLong(fileVersion);
            root->SyncState(sync);
        }) << when;
        EXPECT_EQ(0, sync.GetReader()->GetBytesRemaining()) << when;
        char which[16] = {};
        uint32_t length = sizeof(which);
        ASSERT_TRUE(root->GetKey("Save", false)->GetVal("Which", nullptr, reinterpret_cast<uint8_t*>(which), &length))
            << when;
        EXPECT_STREQ("New", which) << when;
        EXPECT_EQ(50u, root->GetKey("Bulk", false)->mSubKeys.size()) << when;
    };

    // Whenever the kill lands, the file holds the old tree or the whole new one. (A kill
    // in the middle of the bytes is shown without timing in the atomic writer's tests.)
    for (int delayUs : {0, 200, 1000, 3000, 10000, 30000}) {
        const pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            for (;;)
                RegistryFileClose();
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const Bytes now = FileBytes();
        if (now != oldFile)
            expectWholeNewTree(now, ("killed after " + std::to_string(delayUs) + " us").c_str());
    }

    // And a save left to finish, so the check above is known to accept a whole tree.
    ASSERT_TRUE(RegistryFileClose());
    expectWholeNewTree(FileBytes(), "after a finished save");
}

// Each save keeps the file it replaces as "<file>.bak"; a damaged file never takes the
// backup's place, and a backup that cannot be written does not stop the save.
TEST_F(RegistryTest, EachSaveKeepsTheReplacedFileAsItsBackup) {
    const std::string backup = mPath + ".bak";
    const auto backupBytes = [&] {
        std::ifstream in(backup, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    // Nothing to keep on the first save.
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteText("Save", "Which", "First"));
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_FALSE(std::filesystem::exists(backup));
    const Bytes first = FileBytes();

    // The next save, in the same run, backs the first file up.
    ASSERT_TRUE(WriteText("Save", "Which", "Second"));
    ASSERT_TRUE(RegistryFileClose());
    const Bytes second = FileBytes();
    ASSERT_NE(first, second);
    EXPECT_EQ(first, backupBytes());

    // A file loaded whole from disk is kept by a later run's save.
    RegistryFileReset();
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteText("Save", "Which", "Third"));
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(second, backupBytes());

    // A damaged file is read from the backup and written over, and the backup keeps the
    // last good settings.
    const Bytes third = FileBytes();
    Load(Bytes(third.begin(), third.end() - 1));
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(second, FileBytes());
    EXPECT_EQ(second, backupBytes());

    // The backup's place taken by a folder: the settings are saved all the same.
    std::filesystem::remove(backup);
    std::filesystem::create_directory(backup);
    ASSERT_TRUE(WriteText("Save", "Which", "Fourth"));
    ASSERT_TRUE(RegistryFileClose());
    RegistryFileReset();
    RegistryFileOpen(mPath);
    char which[16] = {};
    uint32_t length = sizeof(which);
    ASSERT_TRUE(ToloRegistryRead("Save", "Which", nullptr, reinterpret_cast<uint8_t*>(which), &length));
    EXPECT_STREQ("Fourth", which);
    EXPECT_TRUE(std::filesystem::is_directory(backup));
}

// Settings that did not come whole from the file come from its backup; and settings fallen
// back to defaults, or read from the backup, never take the good backup's place, in this run
// or the next.
TEST_F(RegistryTest, ADamagedFileIsReadFromItsBackupWhichDefaultsNeverReplace) {
    const std::string backup = mPath + ".bak";
    const auto readWhich = [] {
        char which[16] = {};
        uint32_t length = sizeof(which);
        if (!ToloRegistryRead("Save", "Which", nullptr, reinterpret_cast<uint8_t*>(which), &length))
            return std::string("(none)");
        return std::string(which);
    };
    const Bytes good = GoodSaveFile();
    const struct {
        const char* name;
        bool exists;
        Bytes file;
    } cases[] = {
        {"cut short", true, Bytes(good.begin(), good.end() - 2)},
        {"zero-filled", true, Bytes(good.size(), 0)},
        {"empty", true, Bytes()},
        {"missing", false, Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryFileReset();
        std::filesystem::remove(mPath);
        if (c.exists)
            SetFile(c.file);
        {
            std::ofstream out(backup, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
        }
        RegistryFileOpen(mPath);
        EXPECT_EQ("Good", readWhich());
        ASSERT_TRUE(RegistryFileClose());

        // The next run loads the file just written and backs it up on its save.
        RegistryFileReset();
        RegistryFileOpen(mPath);
        EXPECT_EQ("Good", readWhich());
        ASSERT_TRUE(RegistryFileClose());
        RegistryFileReset();
        std::filesystem::remove(mPath);
        RegistryFileOpen(mPath);
        EXPECT_EQ("Good", readWhich()) << "the backup holds the good settings";
    }

    // Both damaged: the defaults, and the damaged backup is not taken for a good one.
    RegistryFileReset();
    SetFile(Bytes(good.begin(), good.end() - 1));
    {
        std::ofstream out(backup, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(good.data()), 3);
    }
    RegistryFileOpen(mPath);
    EXPECT_TRUE(RootEmpty());
}

// A damaged file is never written over: the save keeps it as "<file>.bad" (".bad.2" and so
// on once that name is taken) beside the settings it writes, as the player files are kept.
TEST_F(RegistryTest, ADamagedFileIsKeptAsideAsBadBeforeTheSave) {
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const Bytes good = GoodSaveFile();
    const struct {
        const char* name;
        Bytes file;
        const char* keptAs;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 2), ".bad"},
        {"zero-filled", Bytes(good.size(), 0), ".bad.2"},
        {"empty", Bytes(), ".bad.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        ASSERT_TRUE(WriteText("Save", "Which", c.name));
        ASSERT_TRUE(RegistryFileClose());
        ASSERT_TRUE(std::filesystem::exists(mPath + c.keptAs));
        EXPECT_EQ(c.file, bytesOf(mPath + c.keptAs));
        // The settings written load whole, and their next save keeps nothing more aside.
        RegistryFileReset();
        RegistryFileOpen(mPath);
        ASSERT_TRUE(RegistryFileClose());
    }
    EXPECT_FALSE(std::filesystem::exists(mPath + ".bad.4"));

    // A file that loaded whole, or none at all, is not kept aside.
    std::filesystem::remove(mPath);
    RegistryFileReset();
    RegistryFileOpen(mPath);
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_FALSE(std::filesystem::exists(mPath + ".bad.4"));

    // No free name for it: the damaged file stays and nothing is written over it.
    const Bytes cut(good.begin(), good.end() - 1);
    std::filesystem::create_directory(mDir + "/blocked");
    for (int i = 4; i <= 1000; ++i)
        std::filesystem::create_symlink("blocked", mPath + ".bad." + std::to_string(i));
    Load(cut);
    EXPECT_EQ(cut, FileBytes()) << "not moved at the start";
    // Said as this save's reason, not as that of another file's write refused before it.
    const std::string other = mDir + "/other.dat";
    SetAtomicWriteFault([other](const std::string& path, AtomicWriteStep step) {
        return path == other && step == AtomicWriteStep::Write ? ENOSPC : 0;
    });
    EXPECT_FALSE(WriteFileAtomically(other, "x", 1));
    SetAtomicWriteFault(nullptr);
    std::string why;
    EXPECT_FALSE(RegistryFileClose(&why));
    EXPECT_EQ("the damaged file there could not be kept aside, so it is not written over", why);
    EXPECT_EQ(cut, FileBytes());
}

// Paths walked once are found again without a walk; an erase of any key above them, a
// reset or a load must never leave them pointing at keys that are no longer in the tree.
TEST_F(RegistryTest, KeysWalkedToFollowErasesResetsAndLoads) {
    RegistryFileOpen(mPath);
    ASSERT_TRUE(WriteNumber("Game\\Profile\\Audio", "volume", 7));
    EXPECT_TRUE(ToloRegistryEraseKey("GAME"));
    uint32_t n = 0, length = 4;
    EXPECT_FALSE(ToloRegistryRead("Game\\Profile\\Audio", "volume", nullptr, reinterpret_cast<uint8_t*>(&n), &length));
    // Written again through the same path, the value lands in the tree and in the file.
    ASSERT_TRUE(WriteNumber("Game\\Profile\\Audio", "volume", 8));
    std::vector<std::string> names;
    ASSERT_TRUE(ToloRegistryGetSubKeys("Game\\Profile", &names));
    EXPECT_EQ(std::vector<std::string>({"Audio"}), names);
    ASSERT_TRUE(RegistryFileClose());

    // Reset and reopened: the file's value, read through the path walked before.
    RegistryFileReset();
    EXPECT_FALSE(ToloRegistryRead("Game\\Profile\\Audio", "volume", nullptr, nullptr, &length));
    RegistryFileOpen(mPath);
    length = 4;
    EXPECT_TRUE(ToloRegistryRead("Game\\Profile\\Audio", "volume", nullptr, reinterpret_cast<uint8_t*>(&n), &length));
    EXPECT_EQ(8u, n);
    // The same key by a path in other case.
    ASSERT_TRUE(WriteNumber("game\\PROFILE\\audio", "volume", 9));
    EXPECT_TRUE(ToloRegistryRead("Game\\Profile\\Audio", "volume", nullptr, reinterpret_cast<uint8_t*>(&n), &length));
    EXPECT_EQ(9u, n);

    // A damaged file loads as an empty store: nothing is found through the old path.
    Load({0x01, 0x00, 0x00, 0x00, 0xFF});
    EXPECT_FALSE(ToloRegistryRead("Game\\Profile\\Audio", "volume", nullptr, nullptr, &length));
}
