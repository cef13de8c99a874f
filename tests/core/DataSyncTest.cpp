/*
 * Exercises DataSync in both directions: each test writes values through a writer-mode DataSync,
 * compares the bytes with a hand-built little-endian image, then opens a reader on those bytes and
 * checks that the same call sequence restores the values. LongBytes, Concat and Hex build the
 * expected images, Written snapshots a writer's output, and ReadError captures the message of a
 * ZorvException raised while reading. The tests cover bit packing next to byte fields, integer
 * widening and truncation, version ranges, vector and map layouts, shared object ids and nesting,
 * and rejection of damaged streams. The last tests cover DataWriter growth and the string length
 * limit.
 */
#include "core/DataSync.h"

#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes written so far, from GetDataPtr over GetDataLen, so they can be compared with
// an expected vector; later writes do not change the copy.
Bytes Written(const DataSync& sync) { return Bytes(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen()); }

// Encodes a 32-bit value low byte first, the layout SyncLong uses. Going through uint32_t makes
// the shifts well defined for negatives: -1 gives FF FF FF FF and 0x12345678 gives 78 56 34 12.
Bytes LongBytes(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

// Appends the parts in the order given, so an expected stream reads field by field like the writes
// that produce it.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Opens a fresh reader on data and runs read. It returns the ZorvException message, or an empty
// string when read finishes without throwing. Exceptions of other types are not caught and reach
// the test itself.
std::string ReadError(const Bytes& data, void (*read)(DataSync&)) {
    DataSync sync;
    sync.OpenReader(data.data(), static_cast<int>(data.size()));
    try {
        read(sync);
    } catch (const ZorvException& e) {
        return e.mMessage;
    }
    return "";
}

// A shared record with an optional child, to follow ids through nesting.
class Node : public RefCount {
public:
    int mValue = 0;
    SmartPtr<Node> mChild;
    // The value goes first as a Long, then the child reference. A child's whole record is
    // therefore nested inside its parent's, which the id and nesting tests depend on.
    void SyncState(DataSync& sync) {
        sync.SyncLong(mValue);
        DataSync_SyncSmartPtr(sync, mChild);
    }
};

// A second RefCount type with nothing to sync, used only to ask for a stored id as the wrong type.
class Other : public RefCount {
public:
    void SyncState(DataSync&) {}
};

} // namespace

TEST(DataSyncTest, StringsFloatsAndNumbersAreLittleEndian) {
    DataSync sync;
    sync.OpenWriter(1);
    std::string text = "abc";
    float one = 1.0f, negative = -2.5f;
    int16_t shortValue = -2;
    int32_t longValue = 0x12345678;
    sync.SyncString(text);
    sync.SyncFloat(one);
    sync.SyncFloat(negative);
    sync.SyncShort(shortValue);
    sync.SyncLong(longValue);
    const Bytes expected = {0x03, 0x00, 'a',  'b',  'c', // Short length, no terminator
                            0x00, 0x00, 0x80, 0x3F,      // 1.0f = 0x3F800000
                            0x00, 0x00, 0x20, 0xC0,      // -2.5f = 0xC0200000
                            0xFE, 0xFF,                  // -2
                            0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(expected, Written(sync));

    DataSync reader;
    // Reads must repeat the write order and the item kinds exactly, because the stream carries no
    // type tags.
    reader.OpenReader(sync);
    std::string textIn;
    float oneIn = 0, negativeIn = 0;
    int16_t shortIn = 0;
    int32_t longIn = 0;
    reader.SyncString(textIn);
    reader.SyncFloat(oneIn);
    reader.SyncFloat(negativeIn);
    reader.SyncShort(shortIn);
    reader.SyncLong(longIn);
    EXPECT_EQ("abc", textIn);
    EXPECT_EQ(1.0f, oneIn);
    EXPECT_EQ(-2.5f, negativeIn);
    EXPECT_EQ(-2, shortIn);
    EXPECT_EQ(0x12345678, longIn);
}

TEST(DataSyncTest, BitsArePackedLowBitFirstAndFlushedBeforeOtherItems) {
    DataSync ended;
    ended.OpenWriter(1024);
    bool t = true, f = false;
    // Bits fill one byte from bit 0 upward: true, false, true sets bits 0 and 2, giving 1 + 4 =
    // 0x05. EndBit writes out the partly filled byte.
    ended.SyncBoolBit(t);
    ended.SyncBoolBit(f);
    ended.SyncBoolBit(t);
    ended.EndBit();
    EXPECT_EQ(Bytes({0x05}), Written(ended));

    DataSync followed;
    followed.OpenWriter(1024);
    followed.SyncBoolBit(t);
    followed.SyncBoolBit(f);
    followed.SyncBoolBit(t);
    int32_t value = 7;
    // No EndBit is called here. The Long itself forces the pending bit byte out first, so 05 comes
    // before 07 00 00 00.
    followed.SyncLong(value);
    EXPECT_EQ(Bytes({0x05, 0x07, 0x00, 0x00, 0x00}), Written(followed));

    // Eight bits make a byte by themselves; a char counts as set when not zero.
    DataSync full;
    full.OpenWriter(1024);
    for (int i = 0; i < 8; ++i) {
        // Odd positions are set: bits 1, 3, 5 and 7 give 0x02 + 0x08 + 0x20 + 0x80 = 0xAA.
        char c = (i % 2 == 1) ? 'x' : 0;
        full.SyncBoolBit(c);
    }
    // The eighth bit already sent the byte out, so this EndBit adds nothing; one byte is expected,
    // not two.
    full.EndBit();
    EXPECT_EQ(Bytes({0xAA}), Written(full));
}

TEST(DataSyncTest, ReaderDropsItsBitByteAtEndBitAndBeforeAByteField) {
    // Bit byte 0b00010101, a plain byte 0xAA, then a second bit byte 0b00000010: the
    // writer flushes its bit byte before any other item, so the bits after the plain byte
    // come from the next byte.
    const Bytes data = {0x15, 0xAA, 0x02};
    DataSync sync;
    sync.OpenReader(data.data(), 3);
    bool b = false;
    // Takes bit 0 of 0x15.
    sync.SyncBoolBit(b);
    EXPECT_TRUE(b);
    uint8_t plain = 0;
    // The rest of the first bit byte is dropped, and 0xAA is read whole.
    sync.SyncByte(plain);
    EXPECT_EQ(0xAA, plain);
    // A new bit byte, 0x02, is loaded: bit 0 is clear and bit 1 is set.
    sync.SyncBoolBit(b);
    EXPECT_FALSE(b);
    sync.SyncBoolBit(b);
    EXPECT_TRUE(b);
    sync.EndBit();
    EXPECT_THROW(sync.SyncBoolBit(b), ZorvException); // a fresh bit byte is needed now
}

namespace {

// A sequence of sync calls, one token each: a run of 0 and 1 syncs that many bits (the first
// character is the first bit); "E" ends the bit run; "B:hh" a Byte, "W:hhhh" a Short and
// "L:n" a Long; "s:text" a String; "Z" an empty SyncBytes.
void RunSequence(DataSync& sync, const std::string& sequence) {
    std::istringstream tokens(sequence);
    std::string token;
    while (tokens >> token) {
        SCOPED_TRACE(token);
        // The argument is whatever follows the one-letter tag and its colon; single-letter tokens
        // get an empty argument.
        const std::string arg = token.size() > 2 ? token.substr(2) : "";
        // The same routine serves both writer and reader. Each Sync call takes its value by
        // reference and either writes it or overwrites it, and the EXPECT afterwards holds in both
        // modes only if the read value equals the token.
        if (token[0] == '0' || token[0] == '1') {
            for (char c : token) {
                bool bit = c == '1';
                sync.SyncBoolBit(bit);
                EXPECT_EQ(c == '1', bit);
            }
        } else if (token == "E") {
            sync.EndBit();
        } else if (token[0] == 'B') {
            // Hex argument; on reading, the parsed value is overwritten, so the check compares
            // what was stored.
            uint8_t v = static_cast<uint8_t>(std::stoul(arg, nullptr, 16));
            sync.SyncByte(v);
            EXPECT_EQ(std::stoul(arg, nullptr, 16), v);
        } else if (token[0] == 'W') {
            uint16_t v = static_cast<uint16_t>(std::stoul(arg, nullptr, 16));
            sync.SyncShort(v);
            EXPECT_EQ(std::stoul(arg, nullptr, 16), v);
        } else if (token[0] == 'L') {
            // Decimal with std::stoi, so negative tokens such as L:-1 work.
            int32_t v = std::stoi(arg);
            sync.SyncLong(v);
            EXPECT_EQ(std::stoi(arg), v);
        } else if (token[0] == 's') {
            std::string v = arg;
            sync.SyncString(v);
            EXPECT_EQ(arg, v);
        } else if (token == "Z") {
            // An empty byte field still flushes a pending bit byte: "1 Z 1 E" gives 01 01, not a
            // single 03.
            sync.SyncBytes(nullptr, 0);
        } else {
            // A gtest fatal failure returns from this helper, so the rest of the sequence is
            // skipped.
            FAIL() << "unknown token";
        }
    }
}

// Parses whitespace-separated hex pairs, so "05 AA" gives {0x05, 0xAA}.
Bytes Hex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte)
        out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

} // namespace

// Bits mixed with byte fields: whatever is written reads back the same with the same calls,
// and the stream is exactly the bytes given (the first group's bytes are what player-list and
// settings files hold, so they must not change).
TEST(DataSyncTest, MixedBitAndByteSequencesReadBackAsWritten) {
    struct Case {
        const char* sequence;
        const char* bytes;
    };
    // Worked cases: "1011001" sets bits 0, 2, 3 and 6, giving 1 + 4 + 8 + 64 = 0x4D. An eighth set
    // bit adds 0x80, giving 0xCD, and that byte goes out without EndBit. A ninth bit starts a new
    // byte, 01. "E B:01" shows that EndBit with no pending bits writes nothing. In "W:1234 s:ab
    // 00000001" the Short is 34 12, the string is 02 00 61 62, and bit 7 alone is 0x80.
    const Case cases[] = {
        {"101 E", "05"},
        {"101 E B:AA", "05 AA"},
        {"101 B:AA", "05 AA"},
        {"101 L:7", "05 07 00 00 00"},
        {"B:7F 110 E", "7F 03"},
        {"1011001 E", "4D"},
        {"1011001 E 1 E", "4D 01"},
        {"10110011 E", "CD"},
        {"10110011", "CD"},
        {"10110011 B:C3 1 E", "CD C3 01"},
        {"101100111 E", "CD 01"},
        {"E B:01 1 E 1 E", "01 01 01"},

        // A bit run carried on after a byte field starts a fresh bit byte.
        {"1 B:AA 01 E", "01 AA 02"},
        {"1 0 W:1234 s:ab 00000001 E", "01 34 12 02 00 61 62 80"},
        {"1011001 B:C3 1 E", "4D C3 01"},
        {"101100111 W:1234 01 E", "CD 01 34 12 02"},
        {"1 s:ab 1 E", "01 02 00 61 62 01"},
        {"1 Z 1 E", "01 01"},
        // Bits at the end of the stream without an EndBit are part of it.
        {"101", "05"},
        {"101100111", "CD 01"},
        {"B:7F 1", "7F 01"},
        {"0 L:-1 1", "00 FF FF FF FF 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        DataSync writer;
        writer.OpenWriter(1);
        RunSequence(writer, c.sequence);
        // The writer must produce exactly the listed bytes.
        EXPECT_EQ(Hex(c.bytes), Written(writer));

        DataSync reader;
        reader.OpenReader(writer);
        // The reader replays the same tokens. A zero remainder means the trailing bit byte is
        // consumed even when no EndBit follows.
        EXPECT_NO_THROW(RunSequence(reader, c.sequence));
        EXPECT_EQ(0, reader.GetReader()->GetBytesRemaining());
    }
}

TEST(DataSyncTest, IntegerTargetsOfEveryWidth) {
    // Reading: Byte and Short sign-extend into wider targets, signed or not.
    const Bytes byteC8 = {0xC8};
    const Bytes short8001 = {0x01, 0x80};
    {
        DataSync s;
        s.OpenReader(byteC8.data(), 1);
        uint16_t u16 = 0;
        // SyncByte sign-extends even into an unsigned target: 0xC8 becomes 0xFFC8 in a uint16_t.
        s.SyncByte(u16);
        EXPECT_EQ(0xFFC8, u16);
    }
    {
        DataSync s;
        s.OpenReader(byteC8.data(), 1);
        int32_t i32 = 0;
        // 0xC8 is 200, and 200 - 256 = -56.
        s.SyncSByte(i32);
        EXPECT_EQ(-56, i32);
    }
    {
        DataSync s;
        s.OpenReader(byteC8.data(), 1);
        uint8_t u8 = 0;
        s.SyncByte(u8);
        // A one-byte target keeps the byte as is.
        EXPECT_EQ(0xC8, u8);
    }
    {
        DataSync s;
        s.OpenReader(short8001.data(), 2);
        uint32_t u32 = 0;
        // 0x8001 has its top bit set, so the upper half fills with ones: 0xFFFF8001.
        s.SyncShort(u32);
        EXPECT_EQ(0xFFFF8001u, u32);
    }
    {
        DataSync s;
        s.OpenReader(short8001.data(), 2);
        uint8_t u8 = 0;
        s.SyncShort(u8); // narrower target keeps the low bits
        EXPECT_EQ(0x01, u8);
    }

    // Writing: truncated to the item; a narrower target widens with its own signedness.
    DataSync w;
    w.OpenWriter(16);
    int32_t big = 0x1234;
    uint16_t u16 = 0xFFFF;
    int8_t minusOne = -1;
    // Only the low byte of 0x1234, 0x34, is written. The uint16_t 0xFFFF widens unsigned to FF FF
    // 00 00, and the int8_t -1 widens signed to FF FF FF FF.
    w.SyncByte(big);
    w.SyncLong(u16);
    w.SyncLong(minusOne);
    EXPECT_EQ(Bytes({0x34, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), Written(w));
}

TEST(DataSyncTest, VersionRangeWithMinusOneForTheVersionItself) {
    struct Case {
        int32_t stored;
        bool accepted;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        const Bytes data = LongBytes(c.stored);
        DataSync sync;
        sync.OpenReader(data.data(), 4);
        // With these arguments, stored values 1 to 3 are accepted and 0 and 4 are refused.
        // GetVersion still reports the stored value when it is refused.
        EXPECT_EQ(c.accepted, sync.SyncVersion(3, 1, -1)) << c.stored;
        EXPECT_EQ(c.stored, sync.GetVersion());
    }
    DataSync w;
    w.OpenWriter(4);
    // A writer stores the version as a plain Long and accepts it.
    EXPECT_TRUE(w.SyncVersion(6));
    EXPECT_EQ(LongBytes(6), Written(w));
}

TEST(DataSyncTest, VectorMarkerOnlyAboveFifty) {
    for (int count : {50, 51}) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(i * 1000 - 7);
        DataSync w;
        w.OpenWriter(1024);
        // The layout is the count as a Long, then four marker bytes only when the count is over
        // 50, then the elements. So 50 has no marker and 51 has one.
        DataSync_SyncSTLVectorImpl(w, values, DataSyncFunc_SyncInt());
        Bytes expected = LongBytes(count);
        if (count > 50)
            expected = Concat({expected, {0x54, 0x43, 0x45, 0x56}});
        for (int v : values)
            expected = Concat({expected, LongBytes(v)});
        EXPECT_EQ(expected, Written(w)) << count;

        DataSync r;
        r.OpenReader(w);
        // The reader replaces the target's old contents; the 99 does not survive.
        std::vector<int> back = {99};
        DataSync_SyncSTLVectorImpl(r, back, DataSyncFunc_SyncInt());
        EXPECT_EQ(values, back);
    }

    // This value differs by one in its low byte from the marker written above (bytes 54 43 45 56).
    // The 51 zeroed elements after it mean the failure comes from the marker, not from running
    // short.
    Bytes badMarker = Concat({LongBytes(51), LongBytes(0x56454355)});
    badMarker.resize(badMarker.size() + 51 * 4);
    EXPECT_EQ("DataSync: Invalid stl vector", ReadError(badMarker, [](DataSync& s) {
                  std::vector<int> v;
                  DataSync_SyncSTLVectorImpl(s, v, DataSyncFunc_SyncInt());
              }));
}

TEST(DataSyncTest, VectorsOfFloatsPointsBytesAndBitsRoundTrip) {
    std::vector<float> floats = {0.5f, -1.25f, 3e10f};
    std::vector<ToloVector2> points = {ToloVector2(1.5f, -2.0f), ToloVector2(0.0f, 100.25f)};
    std::vector<unsigned char> bytes = {0, 200, 255};
    std::vector<char> bits = {1, 0, 0, 7, 1, 0, 1, 1, 0, 1};

    DataSync w;
    w.OpenWriter(1);
    DataSync_SyncSTLVectorImpl(w, floats, DataSyncFunc_SyncFloat());
    DataSync_SyncSTLVectorImpl(w, points, DataSyncFunc_SyncToloVector2());
    DataSync_SyncSTLVectorImpl(w, bytes, DataSyncFunc_SyncUByte());
    // Each char becomes one bit, set when the char is nonzero, so the 7 reads back as 1. The ten
    // bits pack across two bytes with no flush between elements, and EndBit then writes the
    // second, partial byte.
    DataSync_SyncSTLVectorImpl(w, bits, DataSyncFunc_SyncCharBit());
    w.EndBit();
    // Points are x then y; ten bits take two bytes.
    EXPECT_EQ(4 + 12 + 4 + 16 + 4 + 3 + 4 + 2, w.GetDataLen());

    DataSync r;
    r.OpenReader(w);
    std::vector<float> floatsIn;
    std::vector<ToloVector2> pointsIn;
    std::vector<unsigned char> bytesIn;
    std::vector<char> bitsIn;
    DataSync_SyncSTLVectorImpl(r, floatsIn, DataSyncFunc_SyncFloat());
    DataSync_SyncSTLVectorImpl(r, pointsIn, DataSyncFunc_SyncToloVector2());
    DataSync_SyncSTLVectorImpl(r, bytesIn, DataSyncFunc_SyncUByte());
    DataSync_SyncSTLVectorImpl(r, bitsIn, DataSyncFunc_SyncCharBit());
    // The reader needs the matching EndBit to drop the rest of its last bit byte.
    r.EndBit();
    EXPECT_EQ(floats, floatsIn);
    ASSERT_EQ(2u, pointsIn.size());
    EXPECT_EQ(1.5f, pointsIn[0].x);
    EXPECT_EQ(-2.0f, pointsIn[0].y);
    EXPECT_EQ(100.25f, pointsIn[1].y);
    EXPECT_EQ(bytes, bytesIn);
    EXPECT_EQ(std::vector<char>({1, 0, 0, 1, 1, 0, 1, 1, 0, 1}), bitsIn);
}

TEST(DataSyncTest, MapsInKeyOrderAndRepeatedKeysShareTheirEntry) {
    std::map<std::string, int> m = {{"b", 2}, {"a", 1}};
    DataSync w;
    w.OpenWriter(64);
    // The count comes first, then key and value pairs in std::map order. That puts "a" before "b"
    // even though "b" was listed first; each key is a two-byte length plus its chars.
    DataSync_SyncSTLMapImpl(w, m, DataSyncFunc_SyncString(), DataSyncFunc_SyncInt());
    EXPECT_EQ(Concat({LongBytes(2), {1, 0, 'a'}, LongBytes(1), {1, 0, 'b'}, LongBytes(2)}), Written(w));

    // A stream naming "a" twice: the second value lands in the same entry.
    const Bytes twice = Concat({LongBytes(2), {1, 0, 'a'}, LongBytes(5), {1, 0, 'a'}, LongBytes(6)});
    DataSync r;
    r.OpenReader(twice.data(), static_cast<int>(twice.size()));
    // The pre-existing "z" entry is cleared, and the repeated "a" overwrites its first value. Only
    // one entry remains although the stored count was 2.
    std::map<std::string, int> in = {{"z", 9}};
    DataSync_SyncSTLMapImpl(r, in, DataSyncFunc_SyncString(), DataSyncFunc_SyncInt());
    EXPECT_EQ((std::map<std::string, int>{{"a", 6}}), in);
}

TEST(DataSyncTest, ObjectIdsInFirstWriteOrderAndSharedOnReading) {
    SmartPtr<Node> a(new Node), b(new Node);
    a->mValue = 10;
    b->mValue = 20;
    std::vector<SmartPtr<Node>> list = {a, b, a, a, SmartPtr<Node>()};

    DataSync w;
    w.OpenWriter(1024);
    // A first write of an object emits -1 and then its state; here that is the value and a null
    // child, -2. A later write emits the object's id, numbered from 0 in first-write order. A null
    // pointer emits -2.
    DataSync_SyncSTLVectorImpl(w, list, DataSyncFunc_SyncSmartPtr<Node>());
    const Bytes expected = Concat({LongBytes(5), LongBytes(-1), LongBytes(10), LongBytes(-2), // A, no child
                                   LongBytes(-1), LongBytes(20), LongBytes(-2),               // B
                                   LongBytes(0), LongBytes(0), LongBytes(-2)});
    EXPECT_EQ(expected, Written(w));

    DataSync r;
    r.OpenReader(w);
    std::vector<SmartPtr<Node>> in;
    DataSync_SyncSTLVectorImpl(r, in, DataSyncFunc_SyncSmartPtr<Node>());
    ASSERT_EQ(5u, in.size());
    // The same id read twice yields the same object, not a copy.
    EXPECT_EQ(in[0].get(), in[2].get());
    EXPECT_EQ(in[0].get(), in[3].get());
    EXPECT_NE(in[0].get(), in[1].get());
    EXPECT_EQ(10, in[0]->mValue);
    EXPECT_EQ(20, in[1]->mValue);
    EXPECT_EQ(nullptr, in[4].get());

    // Nested objects take their id before their children: parent 0, child 1.
    SmartPtr<Node> parent(new Node), child(new Node);
    parent->mChild = child;
    std::vector<SmartPtr<Node>> nested = {parent, child, parent};
    w.RewindWriter(); // a fresh stream: earlier ids are forgotten
    // The parent takes id 0 on meeting -1, before its child's record is read inside it. The child
    // gets 1, so the later child and parent entries are 1 and 0.
    DataSync_SyncSTLVectorImpl(w, nested, DataSyncFunc_SyncSmartPtr<Node>());
    EXPECT_EQ(Concat({LongBytes(3), LongBytes(-1), LongBytes(0), LongBytes(-1), LongBytes(0), LongBytes(-2),
                      LongBytes(1), LongBytes(0)}),
              Written(w));
    r.OpenReader(w);
    // The vector is reused, and the read replaces its five earlier entries with three.
    DataSync_SyncSTLVectorImpl(r, in, DataSyncFunc_SyncSmartPtr<Node>());
    ASSERT_EQ(3u, in.size());
    EXPECT_EQ(in[0]->mChild.get(), in[1].get());
    EXPECT_EQ(in[0].get(), in[2].get());
}

TEST(DataSyncTest, ReadingPastTheEndAndUnknownIds) {
    // Three bytes cannot hold a four-byte Long.
    EXPECT_EQ("DataReader: attempt to read past end.", ReadError({1, 2, 3}, [](DataSync& s) {
                  int32_t v = 0;
                  s.SyncLong(v);
              }));
    // The length field says 5 but only two chars follow.
    EXPECT_EQ("DataReader: attempt to read past end.", ReadError({5, 0, 'a', 'b'}, [](DataSync& s) {
                  std::string text;
                  s.SyncString(text);
              }));
    // Before any object is read, no id is known. -3 is neither the -1 new-object tag nor the -2
    // null tag, so it is taken as an id as well.
    for (int32_t id : {0, 3, -3}) {
        const Bytes data = LongBytes(id);
        EXPECT_EQ("DataSync: GetRefCountForRead id not found - " + std::to_string(id), ReadError(data, [](DataSync& s) {
                      SmartPtr<Node> n;
                      DataSync_SyncSmartPtr(s, n);
                  }));
    }
}

// Damaged streams of a record with vectors, maps and references load with a
// ZorvException and never with another exception or a crash.
TEST(DataSyncTest, DamagedStreamsThrowZorvException) {
    // Reads the same layout that the writer below produces: an int vector, a bit vector and its
    // EndBit, a node vector, then a string-to-node map.
    auto readRecord = [](DataSync& s) {
        std::vector<int> ints;
        std::vector<char> bits;
        std::vector<SmartPtr<Node>> nodes;
        std::map<std::string, SmartPtr<Node>> named;
        DataSync_SyncSTLVectorImpl(s, ints, DataSyncFunc_SyncInt());
        DataSync_SyncSTLVectorImpl(s, bits, DataSyncFunc_SyncCharBit());
        s.EndBit();
        DataSync_SyncSTLVectorImpl(s, nodes, DataSyncFunc_SyncSmartPtr<Node>());
        DataSync_SyncSTLMapImpl(s, named, DataSyncFunc_SyncString(), DataSyncFunc_SyncSmartPtr<Node>());
    };
    struct Case {
        const char* name;
        Bytes data;
    };
    // The data: "negative count" gives -1 as the first vector size. "nine bits" declares 9 bits
    // with one byte behind them. "huge object vector" has empty int and bit vectors, then a node
    // count of 40, which is under the marker limit, so the next Long stands where the first
    // reference belongs. "huge map" declares 0x40000000 entries with no data after.
    const Case cases[] = {
        {"empty", {}},
        {"zero-filled short", Bytes(3, 0)},
        {"negative count", LongBytes(-1)},
        {"huge count with marker", Concat({LongBytes(0x7FFFFFFF), LongBytes(0x56454354)})},
        {"count above the data", Concat({LongBytes(3), LongBytes(1), LongBytes(2)})},
        {"nine bits in one byte", Concat({LongBytes(0), LongBytes(9), {0xFF}})},
        {"huge object vector", Concat({LongBytes(0), LongBytes(0), LongBytes(40), LongBytes(0x56454354)})},
        {"huge map", Concat({LongBytes(0), LongBytes(0), LongBytes(0), LongBytes(0x40000000)})},
    };
    for (const Case& c : cases) {
        DataSync sync;
        sync.OpenReader(c.data.data(), static_cast<int>(c.data.size()));
        EXPECT_THROW(readRecord(sync), ZorvException) << c.name;
        // Callers that catch any exception trace what() (a damaged player file): it must
        // say what the parser said.
        sync.OpenReader(c.data.data(), static_cast<int>(c.data.size()));
        // A second pass on the same data catches the exception as std::exception, to check what is
        // visible to generic handlers.
        try {
            readRecord(sync);
        } catch (const std::exception& e) {
            const auto* parseError = dynamic_cast<const ZorvException*>(&e);
            ASSERT_NE(parseError, nullptr) << c.name;
            EXPECT_FALSE(parseError->mMessage.empty()) << c.name;
            // what() must carry the same text as mMessage.
            EXPECT_EQ(std::string(e.what()), parseError->mMessage) << c.name;
        }
    }

    // Every cut of a valid stream throws as well.
    SmartPtr<Node> a(new Node);
    a->mChild = new Node;
    std::vector<int> ints = {1, 2};
    std::vector<char> bits = {1, 0, 1};
    std::vector<SmartPtr<Node>> nodes = {a, a->mChild};
    std::map<std::string, SmartPtr<Node>> named = {{"x", a}};
    DataSync w;
    w.OpenWriter(1);
    DataSync_SyncSTLVectorImpl(w, ints, DataSyncFunc_SyncInt());
    DataSync_SyncSTLVectorImpl(w, bits, DataSyncFunc_SyncCharBit());
    w.EndBit();
    DataSync_SyncSTLVectorImpl(w, nodes, DataSyncFunc_SyncSmartPtr<Node>());
    DataSync_SyncSTLMapImpl(w, named, DataSyncFunc_SyncString(), DataSyncFunc_SyncSmartPtr<Node>());
    const Bytes whole = Written(w);
    // Every prefix shorter than the whole stream must fail, cut 0 included, while the full stream
    // at 536 loads.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        DataSync sync;
        sync.OpenReader(whole.data(), static_cast<int>(cut));
        EXPECT_THROW(readRecord(sync), ZorvException) << cut;
    }
    DataSync sync;
    sync.OpenReader(whole.data(), static_cast<int>(whole.size()));
    EXPECT_NO_THROW(readRecord(sync));

    // Exactly as many bits as one byte holds is still fine.
    const Bytes eightBits = Concat({LongBytes(0), LongBytes(8), {0xFF}, LongBytes(0), LongBytes(0)});
    DataSync eight;
    eight.OpenReader(eightBits.data(), static_cast<int>(eightBits.size()));
    EXPECT_NO_THROW(readRecord(eight));
}

TEST(DataSyncTest, ReferenceToAnObjectOfAnotherTypeIsRejected) {
    // Object 0 is a Node; the second reference asks for an Other with id 0.
    const Bytes data = Concat({LongBytes(-1), LongBytes(1), LongBytes(-2), LongBytes(0)});
    const std::string error = ReadError(data, [](DataSync& s) {
        SmartPtr<Node> n;
        DataSync_SyncSmartPtr(s, n);
        SmartPtr<Other> o;
        DataSync_SyncSmartPtr(s, o);
    });
    EXPECT_EQ("DataSync: GetRefCountForRead wrong object type - 0", error);
}

TEST(DataSyncTest, DeeplyNestedObjectsAreRejectedInsteadOfExhaustingTheStack) {
    Bytes data;
    // Each -1 starts an object whose child reference is the next -1. The depth exceeds
    // kMaxReadNesting by five, and a single -2 ends the chain.
    for (int i = 0; i < DataSync::kMaxReadNesting + 5; ++i)
        data = Concat({data, LongBytes(-1), LongBytes(i)});
    data = Concat({data, LongBytes(-2)});
    EXPECT_EQ("DataSync: objects nested too deeply", ReadError(data, [](DataSync& s) {
                  SmartPtr<Node> n;
                  DataSync_SyncSmartPtr(s, n);
              }));
}

TEST(DataWriterTest, GrowsFromZeroCapacity) {
    DataWriter never;
    // Writing works without Open, and four bytes are counted.
    never.WriteLong(1); // never opened
    DataWriter zero;
    zero.Open(0);
    zero.WriteByte(9);
    // 0x0102 is stored low byte first, as 02 01.
    zero.WriteShort(0x0102);
    EXPECT_EQ(4, never.GetDataLen());
    ASSERT_EQ(3, zero.GetDataLen());
    EXPECT_EQ(Bytes({9, 2, 1}), Bytes(zero.GetDataPtr(), zero.GetDataPtr() + 3));
    EXPECT_GE(zero.GetCapacity(), 3);
}

TEST(DataWriterTest, OverlongStringIsCutToTheLengthField) {
    DataWriter w;
    w.Open(16);
    // The two-byte length field tops out at 65535, written FF FF, and only that many chars follow.
    w.WriteString(std::string(70000, 'q'));
    ASSERT_EQ(2 + 65535, w.GetDataLen());
    EXPECT_EQ(0xFF, w.GetDataPtr()[0]);
    EXPECT_EQ(0xFF, w.GetDataPtr()[1]);
}

TEST(DataSyncTest, ReadsABuffersBytes) {
    // 2A 00 00 00 is 42, then a length of 1 and 'z'.
    const uint8_t bytes[] = {0x2A, 0x00, 0x00, 0x00, 0x01, 0x00, 'z'};
    Buffer buffer;
    buffer.SetData(bytes, sizeof(bytes));
    DataSync sync;
    sync.OpenReader(buffer);
    int32_t n = 0;
    std::string text;
    sync.SyncLong(n);
    sync.SyncString(text);
    EXPECT_EQ(42, n);
    EXPECT_EQ("z", text);

    Buffer empty;
    // Reopening replaces the previous source, and an empty buffer fails on the first read.
    sync.OpenReader(empty);
    EXPECT_THROW(sync.SyncLong(n), ZorvException);
}

// Vectors of ints, floats and bytes move as one block; the stream must be the one the
// element-by-element routines give, between bit runs, and reading it back must give every value, extremes and odd float
// bit patterns included.
TEST(DataSyncTest, BlockVectorsMatchTheElementStream) {
    std::vector<int> ints = {0, -1, 1, INT32_MIN, INT32_MAX, 0x01020304, -123456789};
    // These 60 values bring the list to 67 entries, enough for the 51-element prefix that needs
    // the marker.
    for (int i = 0; i < 60; ++i)
        ints.push_back(i * 7919 - 200000);
    std::vector<float> floats = {0.0f, -0.0f, 1.5f, -3.25e-38f, 1e-45f};
    const uint32_t oddBits[] = {0x7FC00001u, 0xFF800000u, 0x7F800000u, 0x80000001u};
    for (uint32_t bits : oddBits) {
        float f;
        // The memcpy builds floats from exact bit patterns. They are later compared bytewise with
        // memcmp, so each must come back bit for bit; -0.0f could not be told from 0.0f with ==.
        std::memcpy(&f, &bits, sizeof(f));
        floats.push_back(f);
    }
    std::vector<unsigned char> bytes = {0, 1, 127, 128, 255};
    for (int count : {0, 1, 51}) {
        SCOPED_TRACE(count);
        // The counts 0, 1 and 51 cover an empty block, a single element and the marker case.
        std::vector<int> someInts(ints.begin(), ints.begin() + std::min<size_t>(count, ints.size()));

        DataSync block;
        block.OpenWriter(16);
        bool flag = true;
        // The bit bytes before and after the vectors check that block transfer keeps the byte
        // alignment.
        block.SyncBoolBit(flag);
        block.EndBit();
        DataSync_SyncSTLVectorImpl(block, someInts, DataSyncFunc_SyncInt());
        DataSync_SyncSTLVectorImpl(block, floats, DataSyncFunc_SyncFloat());
        DataSync_SyncSTLVectorImpl(block, bytes, DataSyncFunc_SyncUByte());
        block.SyncBoolBit(flag);
        block.EndBit();

        // The same stream written one element at a time.
        DataSync single;
        single.OpenWriter(16);
        single.SyncBoolBit(flag);
        single.EndBit();
        // Mirrors the vector header by hand: the count as a Long, plus kVectorMarker when it is
        // over 50.
        auto header = [&](size_t n) {
            single.GetWriter()->WriteLong(static_cast<int32_t>(n));
            if (n > 50)
                single.GetWriter()->WriteLong(DataSync::kVectorMarker);
        };
        header(someInts.size());
        for (int v : someInts)
            single.SyncLong(v);
        header(floats.size());
        for (float v : floats)
            single.SyncFloat(v);
        header(bytes.size());
        for (unsigned char v : bytes)
            single.SyncByte(v);
        single.SyncBoolBit(flag);
        single.EndBit();
        ASSERT_EQ(Written(single), Written(block));

        DataSync r;
        r.OpenReader(block);
        bool flagIn = false;
        // The pre-filled targets must be replaced, not appended to.
        std::vector<int> intsIn = {5};
        std::vector<float> floatsIn;
        std::vector<unsigned char> bytesIn = {9, 9};
        r.SyncBoolBit(flagIn);
        r.EndBit();
        DataSync_SyncSTLVectorImpl(r, intsIn, DataSyncFunc_SyncInt());
        DataSync_SyncSTLVectorImpl(r, floatsIn, DataSyncFunc_SyncFloat());
        DataSync_SyncSTLVectorImpl(r, bytesIn, DataSyncFunc_SyncUByte());
        bool lastIn = false;
        // The final bit is read without EndBit; the written stream ends right after its byte.
        r.SyncBoolBit(lastIn);
        EXPECT_TRUE(flagIn);
        EXPECT_TRUE(lastIn);
        EXPECT_EQ(someInts, intsIn);
        EXPECT_EQ(bytes, bytesIn);
        ASSERT_EQ(floats.size(), floatsIn.size());
        EXPECT_EQ(0, std::memcmp(floats.data(), floatsIn.data(), floats.size() * sizeof(float)));
    }

    // A block one byte short is refused before anything is read into the vector.
    Bytes shortBlock = Concat({LongBytes(3), LongBytes(1), LongBytes(2)});
    shortBlock.push_back(3);
    // Three elements need 12 bytes after the header, but only 9 are present. Any ZorvException
    // message passes, while another exception type escapes and fails the test.
    EXPECT_NE("", ReadError(shortBlock, [](DataSync& s) {
                  std::vector<int> v;
                  DataSync_SyncSTLVectorImpl(s, v, DataSyncFunc_SyncInt());
              }));
}

// Written objects are held until the tables are cleared unless the caller says they outlive
// the write; either way the stream and its ids are the same.
TEST(DataSyncTest, WrittenObjectsHeldUnlessTheCallerVouchesForThem) {
    SmartPtr<Node> parent(new Node), child(new Node);
    parent->mChild = child;
    std::vector<SmartPtr<Node>> list = {parent, child, SmartPtr<Node>(), parent};
    // The baselines include the references held by list itself.
    const int32_t parentCount = parent->GetRefCount();
    const int32_t childCount = child->GetRefCount();

    struct Case {
        bool mHeld;
        int32_t mExtra; // count each object carries while the write lasts
    };
    for (const Case& test : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(test.mHeld ? "held" : "not held");
        DataSync w;
        w.OpenWriter(1024);
        if (!test.mHeld)
            w.SetWrittenObjectsHeld(false);
        DataSync_SyncSTLVectorImpl(w, list, DataSyncFunc_SyncSmartPtr<Node>());
        // The expected stream: 4 entries; the parent as -1 with value 0; nested inside it the
        // child as -1 with value 0 and a null child, -2; then the child's id 1, a null -2 and the
        // parent's id 0.
        EXPECT_EQ(Concat({LongBytes(4), LongBytes(-1), LongBytes(0), LongBytes(-1), LongBytes(0), LongBytes(-2),
                          LongBytes(1), LongBytes(-2), LongBytes(0)}),
                  Written(w));
        // A held writer adds one reference per object, not per write, so the parent gains 1
        // although the list names it twice.
        EXPECT_EQ(parentCount + test.mExtra, parent->GetRefCount());
        EXPECT_EQ(childCount + test.mExtra, child->GetRefCount());
        // Rewinding clears the tables and releases whatever they held.
        w.RewindWriter();
        EXPECT_EQ(parentCount, parent->GetRefCount());
        EXPECT_EQ(childCount, child->GetRefCount());
    }
}

// Thousands of objects, each written again later in a scrambled order: every repeat must
// give its object's first-write id, however far the written-object index has grown.
TEST(DataSyncTest, RepeatedObjectsKeepTheirIdsAmongThousands) {
    constexpr int kCount = 3000;
    std::vector<SmartPtr<Node>> nodes;
    for (int i = 0; i < kCount; ++i) {
        nodes.emplace_back(new Node);
        nodes.back()->mValue = i;
    }
    std::vector<SmartPtr<Node>> list = nodes;
    std::vector<int> repeats;
    for (int i = 0; i < kCount; ++i)
        repeats.push_back((i * 7919) % kCount);
    for (int index : repeats)
        list.push_back(nodes[static_cast<size_t>(index)]);

    DataSync w;
    w.OpenWriter(1024);
    DataSync_SyncSTLVectorImpl(w, list, DataSyncFunc_SyncSmartPtr<Node>());
    // There are 6000 entries, over 50, so the marker follows the count.
    Bytes expected = Concat({LongBytes(static_cast<int32_t>(list.size())), LongBytes(DataSync::kVectorMarker)});
    const auto append = [&expected](int32_t v) {
        const Bytes bytes = LongBytes(v);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    for (int i = 0; i < kCount; ++i) {
        // A new object is written as kRefNew, its value, and kRefNull for its missing child; its
        // id equals i, its first-write position.
        append(DataSync::kRefNew);
        append(i);
        append(DataSync::kRefNull); // no child
    }
    for (int index : repeats)
        append(index);
    EXPECT_EQ(expected, Written(w));
}
