// The store's save writes the tree in one buffer of its own; its bytes must be those of the
// tree's sync routine on a writing DataSync, shared objects and empty entries included.
#include "core/DataSync.h"
#include "core/FRegKey.h"
#include "core/ToloRegistry.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using test::Bytes;
using test::Concat;
using test::LongBytes;
using test::Str;

SmartPtr<FRegVal> Value(uint32_t type, const std::string& bytes, uint32_t number) {
    SmartPtr<FRegVal> value(new FRegVal);
    value->mType = type;
    value->mBytes = bytes;
    value->mNumber = number;
    return value;
}

// What the tree's own sync routine writes for the store's root.
Bytes SyncedBytes() {
    DataSync sync;
    sync.OpenWriter(1024);
    RegSyncState(sync);
    return Bytes(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen());
}

using FRegTreeWriterTest = test::RegistryFileTest;

} // namespace

TEST_F(FRegTreeWriterTest, SaveWritesWhatTheSyncRoutineWrites) {
    RegistryFileOpen(mPath);
    // Through the store: nested keys, an empty key name, each value type.
    const uint32_t seven = 7;
    const uint8_t blob[3] = {0, 0xFF, 0x80};
    ASSERT_TRUE(ToloRegistryWrite("Soft\\Game\\Audio", "Volume", FRegVal::TYPE_NUMBER,
                                  reinterpret_cast<const uint8_t*>(&seven), 4));
    ASSERT_TRUE(ToloRegistryWrite("Soft\\Game", "Blob", FRegVal::TYPE_BINARY, blob, 3));
    ASSERT_TRUE(
        ToloRegistryWrite("Soft\\\\Empty", "Name", FRegVal::TYPE_STRING, reinterpret_cast<const uint8_t*>("abc"), 4));
    ASSERT_TRUE(ToloRegistryWrite("Soft", "Unset", 9, blob, 3)); // an entry of type 0
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(ToloRegistryWrite("Many", "v" + std::to_string(i), FRegVal::TYPE_NUMBER,
                                      reinterpret_cast<const uint8_t*>(&i), 4));

    // By hand, shapes only a loaded file or odd data give: a key and values held under two
    // names, empty entries, a type byte with upper bits, a text longer than a Short.
    FRegKey& root = *gRegRoot;
    root.mSubKeys["Alias"] = root.mSubKeys["Soft"];
    SmartPtr<FRegVal> shared = Value(FRegVal::TYPE_STRING, "shared", 0);
    root.mValues["First"] = shared;
    root.mSubKeys["Many"]->mValues["Again"] = shared;
    root.mValues["Numbers"] = Value(FRegVal::TYPE_NUMBER, "", 0x12345678);
    root.mValues["Odd"] = Value(0x181, "ignored", 5);
    root.mValues["Long"] = Value(FRegVal::TYPE_BINARY, std::string(70000, 'x'), 0);
    root.mValues["Null"] = nullptr;
    root.mSubKeys["NullKey"] = nullptr;
    // Held from outside as well, yet written once: a count above one alone is no reference.
    SmartPtr<FRegVal> heldElsewhere = Value(FRegVal::TYPE_STRING, "once", 0);
    root.mSubKeys["Many"]->mValues["Held"] = heldElsewhere;

    const Bytes expected = SyncedBytes();
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(expected, FileBytes());
}

TEST_F(FRegTreeWriterTest, FileWithReferencesSavesBackUnchanged) {
    // A holds value n; B is the key A again (id 0), C an empty entry, D's value m is A's n
    // (id 1). Ids count keys and values together, in the order they are first written.
    const Bytes keyA =
        Concat({Str("A"), LongBytes(-1), {0x02}, LongBytes(1), Str("n"), LongBytes(-1), {0x04}, LongBytes(9)});
    const Bytes keyB = Concat({Str("B"), LongBytes(0)});
    const Bytes keyC = Concat({Str("C"), LongBytes(-2)});
    const Bytes keyD = Concat({Str("D"), LongBytes(-1), {0x02}, LongBytes(1), Str("m"), LongBytes(1)});
    const Bytes file = Concat({LongBytes(1), {0x01}, LongBytes(4), keyA, keyB, keyC, keyD});
    SetFile(file);
    RegistryFileOpen(mPath);
    ASSERT_EQ(4u, gRegRoot->mSubKeys.size());
    ASSERT_TRUE(RegistryFileClose());
    EXPECT_EQ(file, FileBytes());
}
