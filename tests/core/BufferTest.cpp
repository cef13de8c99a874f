/*
 * Tests a bit-addressed byte buffer. Writes go in at mWriteBitPos and reads move mReadBitPos, both
 * counted in bits, so a field can start in the middle of a byte. Numbers are little-endian,
 * strings carry a 16-bit length and byte blocks a 32-bit count. A read past the data gives zero
 * and leaves the position where it was. The file also covers bit widths, an unreflected CRC-32,
 * HMAC-MD5 with a process-wide key that can be loaded from a file named in the environment, UTF-8,
 * and a printable form led by an eight-digit hex bit count.
 */
#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using Tolo::Buffer;
using Bytes = std::vector<unsigned char>;

namespace {

// The buffer is fresh, so both positions stay at zero after SetData.
Buffer FromBytes(const Bytes& bytes) {
    Buffer b;
    b.SetData(bytes);
    return b;
}

// Only the first GetDataLen bytes of mData are copied, and those are the bytes the tests compare.
Bytes DataOf(const Buffer& b) { return Bytes(b.mData.begin(), b.mData.begin() + b.GetDataLen()); }

// --- Bits ---

TEST(BufferBits, BitsFillBytesFromTheLeastSignificantEnd) {
    Buffer b;
    // 5 in three bits puts 101 into bits 0 to 2, and the single 1 goes into bit 3: binary 1101 is
    // 0x0D.
    b.WriteNumBits(5, 3);
    b.WriteNumBits(1, 1);
    EXPECT_EQ(DataOf(b), Bytes{0x0D});
    EXPECT_EQ(b.GetDataLenBits(), 4);
    EXPECT_EQ(b.GetDataLen(), 1);

    // Bits 4 to 7 of the first byte become 1, turning 0x0D into 0xFD. Bits 8 and 9 become bits 0
    // and 1 of the second byte, which is 0x03.
    b.WriteNumBits(0x3F, 6); // crosses into a second byte: bits 4..9
    EXPECT_EQ(DataOf(b), (Bytes{0xFD, 0x03}));
    EXPECT_EQ(b.GetDataLenBits(), 10);
}

TEST(BufferBits, ByteAtAnUnalignedPositionSpansTwoBytes) {
    Buffer b;
    b.WriteNumBits(1, 1);
    // After one bit, 0xFF fills bits 1 to 8. The first byte becomes 0xFF, and bit 0 of the second
    // byte is set.
    b.WriteByte(0xFF);
    EXPECT_EQ(DataOf(b), (Bytes{0xFF, 0x01}));
    EXPECT_EQ(b.GetDataLenBits(), 9);
    EXPECT_EQ(b.ReadNumBits(1, false), 1);
    EXPECT_EQ(b.ReadByte(), 0xFF);
    EXPECT_EQ(b.mReadBitPos, 9);
}

TEST(BufferBits, ReadNumBits) {
    struct Case {
        Bytes data;
        int count;
        bool signExtend;
        int expected;
        int bitsRead;
    };
    const Case cases[] = {
        {{0x05}, 3, true, -3, 3}, // bits 1,0,1: top bit set
        {{0x05}, 3, false, 5, 3},
        {{0x03}, 3, true, 3, 3}, // top bit 0: no extension
        {{0xFF, 0xFF, 0xFF, 0xFF}, 32, true, -1, 32},
        {{0x78, 0x56, 0x34, 0x12}, 32, false, 0x12345678, 32},
        {{0x80}, 16, true, -128, 8}, // stops at the end; the last bit read decides
        {{0x80}, 16, false, 0x80, 8},
        {{}, 5, true, 0, 0},
        {{0xFF}, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        Buffer b = FromBytes(c.data);
        EXPECT_EQ(b.ReadNumBits(c.count, c.signExtend), c.expected) << c.count << " bits, signExtend " << c.signExtend;
        EXPECT_EQ(b.mReadBitPos, c.bitsRead);
    }
}

TEST(BufferBits, OversizedBitCountsAreLimitedTo32) {
    Buffer b;
    // The count is cut to 32, so -1 goes in as 32 one bits.
    b.WriteNumBits(-1, 40);
    EXPECT_EQ(b.GetDataLenBits(), 32);
    EXPECT_EQ(b.ReadNumBits(40, false), -1);
    EXPECT_EQ(b.mReadBitPos, 32);
}

// --- Bytes and numbers ---

TEST(BufferBytes, NumbersAreLittleEndian) {
    Buffer b;
    b.WriteShort(0x1234);
    b.WriteLong(0x89ABCDEFu);
    b.WriteBoolean(true);
    b.WriteBoolean(false);
    b.WriteString("hi");
    b.WriteLine("ok");
    // A short takes 2 bytes and a long 4, a boolean takes 1 byte, and a string is a 16-bit length
    // followed by its bytes with no terminator. WriteLine adds CR LF and no length.
    EXPECT_EQ(DataOf(b), (Bytes{0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 1, 0, 2, 0, 'h', 'i', 'o', 'k', '\r', '\n'}));
}

TEST(BufferBytes, FieldsReadBackAtAnUnalignedPosition) {
    Buffer b;
    // The three bits at the start make every later field begin at bit 3.
    b.WriteNumBits(3, 3);
    b.WriteShort(-2);
    b.WriteLong(0xDEADBEEFu);
    b.WriteBoolean(true);
    b.WriteString("text");
    b.WriteBuffer(Bytes{9, 8, 7});
    b.WriteLine("line");
    b.WriteNumBits(2, 2);

    EXPECT_EQ(b.ReadNumBits(3, false), 3);
    EXPECT_EQ(b.ReadShort(), -2);
    EXPECT_EQ(b.ReadLong(), 0xDEADBEEFu);
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_EQ(b.ReadString(), "text");
    Bytes data;
    EXPECT_TRUE(b.ReadBuffer(data));
    EXPECT_EQ(data, (Bytes{9, 8, 7}));
    EXPECT_EQ(b.ReadLine(), "line");
    // AtEnd stays false while two bits remain. PastEnd is false because no read went beyond the
    // data.
    EXPECT_FALSE(b.AtEnd());
    EXPECT_EQ(b.ReadNumBits(2, false), 2);
    EXPECT_TRUE(b.AtEnd());
    EXPECT_FALSE(b.PastEnd());
}

TEST(BufferBytes, ReadsAtTheEndGiveZeroAndStayPut) {
    Buffer b = FromBytes({0xAB});
    EXPECT_EQ(b.ReadByte(), 0xAB);
    // The second read finds no data, so it gives 0 and the position stays at 8.
    EXPECT_EQ(b.ReadByte(), 0);
    EXPECT_EQ(b.mReadBitPos, 8);

    // Unaligned, the byte needs the next stored byte too.
    Buffer c = FromBytes({0xFF});
    // After one bit, a whole byte would need bits 1 to 8, but only 8 bits are stored. The read
    // gives 0 and the position stays at 1.
    c.ReadNumBits(1, false);
    EXPECT_EQ(c.ReadByte(), 0);
    EXPECT_EQ(c.mReadBitPos, 1);

    Buffer d = FromBytes({0x01});
    // ReadShort still gives 1 from the single stored byte, so a short read takes whatever bytes
    // are there. The later reads find nothing and give their zero values.
    EXPECT_EQ(d.ReadShort(), 1);
    EXPECT_EQ(d.ReadLong(), 0u);
    EXPECT_FALSE(d.ReadBoolean());
    EXPECT_EQ(d.ReadString(), "");
    EXPECT_EQ(d.ReadLine(), "");
}

TEST(BufferBytes, NegativeLengthsReadAsEmpty) {
    Buffer b = FromBytes({0xFF, 0xFF, 'x'});
    // Read as a short, 0xFF 0xFF is -1. Read as a string length, it is negative, so the string is
    // empty, but the 16 length bits are still used up.
    EXPECT_EQ(b.ReadShort(), -1);
    b.SeekFront();
    EXPECT_EQ(b.ReadString(), "");
    EXPECT_EQ(b.mReadBitPos, 16);
}

TEST(BufferBytes, ReadLineStopsAtLineFeedOrZeroAndDropsCarriageReturns) {
    // The explicit length keeps the zero byte inside the text. "tw\ro" reads as "two" because a
    // carriage return is dropped anywhere in a line.
    const std::string text("one\r\ntw\ro\nthree\0four", 20);
    Buffer b = FromBytes(Bytes(text.begin(), text.end()));
    EXPECT_EQ(b.ReadLine(), "one");
    EXPECT_EQ(b.ReadLine(), "two");
    EXPECT_EQ(b.ReadLine(), "three");
    EXPECT_EQ(b.ReadLine(), "four");
    EXPECT_EQ(b.ReadLine(), "");
}

TEST(BufferBytes, StringsLongerThanTheLengthPrefixAreCut) {
    Buffer b;
    EXPECT_TRUE(b.WriteString(std::string(Buffer::kMaxStringLength, 'a')));
    // 40000 characters do not fit, so the write returns false. The first kMaxStringLength
    // characters are still stored, with a length that matches them.
    EXPECT_FALSE(b.WriteString(std::string(40000, 'b')));
    b.WriteLong(77);
    EXPECT_EQ(b.ReadString(), std::string(Buffer::kMaxStringLength, 'a'));
    EXPECT_EQ(b.ReadString(), std::string(Buffer::kMaxStringLength, 'b'));
    EXPECT_EQ(b.ReadLong(), 77u) << "the field after a cut string stays in place";
}

// --- Byte blocks ---

TEST(BufferBlocks, CountIsAFull32BitNumber) {
    Buffer small;
    small.WriteBuffer(Bytes{0xAA, 0xBB});
    // The count goes in as four little-endian bytes before the data.
    EXPECT_EQ(DataOf(small), (Bytes{2, 0, 0, 0, 0xAA, 0xBB}));

    // 40000 does not fit a signed 16-bit count.
    Bytes large(40000);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<unsigned char>(i * 31 + 7);
    Buffer b;
    b.WriteBuffer(large);
    b.WriteLong(0x01020304);
    // 40000 is 0x9C40, stored low byte first.
    EXPECT_EQ(Bytes(b.mData.begin(), b.mData.begin() + 4), (Bytes{0x40, 0x9C, 0x00, 0x00}));
    Bytes back;
    EXPECT_TRUE(b.ReadBuffer(back));
    EXPECT_EQ(back, large);
    EXPECT_EQ(b.ReadLong(), 0x01020304u);
}

TEST(BufferBlocks, DamagedCountReadsOnlyWhatIsThere) {
    struct Case {
        Bytes data;
        int skipBits;
        size_t expectedSize;
    };
    // With a count of 0xFFFFFFFF, only the two stored bytes are read. In the unaligned case,
    // skipping one bit puts the count in bits 1 to 32, which leaves 15 bits, and those make just
    // one whole byte.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, 0, 2},
        {{0x00, 0x00, 0x00, 0x80}, 0, 0},
        {{0x10, 0x00, 0x00, 0x00, 1, 2, 3}, 0, 3},
        // Unaligned: the last stored byte cannot complete a byte.
        {{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        Buffer b = FromBytes(c.data);
        b.ReadNumBits(c.skipBits, false);
        // The stray 42 shows that ReadBuffer replaces the output, as the case expecting size 0
        // proves.
        Bytes out{42};
        EXPECT_FALSE(b.ReadBuffer(out));
        EXPECT_EQ(out.size(), c.expectedSize);
        // However large the count, the read position never goes beyond the stored bits.
        EXPECT_LE(b.mReadBitPos, static_cast<int>(c.data.size() * 8));
    }
}

// --- Contents ---

TEST(BufferContents, SetDataKeepsPositionsAndClearResets) {
    Buffer b;
    b.WriteLong(1);
    b.ReadShort();
    // SetData replaces the contents but keeps the read position at 16 and the write position at
    // 32, even though only 24 bits are stored now.
    b.SetData(Bytes{1, 2, 3});
    EXPECT_EQ(b.GetDataLen(), 3);
    EXPECT_EQ(b.GetDataLenBits(), 24);
    EXPECT_EQ(b.mReadBitPos, 16);
    EXPECT_EQ(b.mWriteBitPos, 32);
    // Writing where SetData left the write position grows the data to reach it.
    b.WriteByte(9);
    EXPECT_EQ(DataOf(b), (Bytes{1, 2, 3, 0, 9}));

    b.Clear();
    // Clear releases the data, so the pointer is null as well as the length zero.
    EXPECT_EQ(b.GetDataPtr(), nullptr);
    EXPECT_EQ(b.GetDataLen(), 0);
    EXPECT_EQ(b.mReadBitPos + b.mWriteBitPos + b.mDataBitSize, 0);
    EXPECT_TRUE(b.AtEnd());
}

TEST(BufferContents, WritingInsideExistingDataReplacesBytes) {
    Buffer b;
    b.WriteLong(0xFFFFFFFFu);
    // The value 1 in two bits at bit 8 leaves byte 1 at 0x01, so the bits above it are not kept.
    // The next byte, 0x80, covers bits 10 to 17. Its six low bits, all zero, go into byte 1, and
    // its top two bits, 10, make byte 2 0x02. Byte 3 is not touched.
    b.mWriteBitPos = 8;
    b.WriteNumBits(1, 2);
    b.WriteByte(0x80);
    EXPECT_EQ(DataOf(b), (Bytes{0xFF, 0x01, 0x02, 0xFF}));
}

TEST(BufferContents, CopiesAreIndependent) {
    Buffer a;
    a.WriteByte(1);
    // The copy has its own data, so writing to b leaves a at one byte.
    Buffer b = a;
    b.WriteByte(2);
    EXPECT_EQ(a.GetDataLen(), 1);
    EXPECT_EQ(b.GetDataLen(), 2);
}

// --- Numbers ---

TEST(BufferNumbers, GetBitsRequired) {
    struct Case {
        int value;
        bool isSigned;
        int expected;
    };
    // Unsigned 0 needs no bits. A signed value needs one bit for its sign, so 127 needs 8 and -129
    // needs 9.
    const Case cases[] = {
        {0, false, 0}, {1, false, 1}, {2, false, 2},  {255, false, 8}, {256, false, 9}, {0, true, 1},
        {-1, true, 1}, {-2, true, 2}, {127, true, 8}, {-128, true, 8}, {-129, true, 9}, {(1 << 30) - 1, false, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buffer::GetBitsRequired(c.value, c.isSigned), c.expected) << c.value << " signed " << c.isSigned;
}

// --- CRC-32 ---

// Written from the rule alone: polynomial 0x04C11DB7, most significant bit first, no
// reflection, no final complement.
uint32_t ReferenceCRC(const Bytes& data, uint32_t crc) {
    // Each byte is XORed into the top eight bits, and then eight shifts fold in the polynomial
    // wherever bit 31 was set.
    for (unsigned char byte : data) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    return crc;
}

TEST(BufferCRC, MatchesTheBitwiseRule) {
    const std::string digits = "123456789";
    Bytes ramp(300);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<unsigned char>(i);
    struct Case {
        Bytes data;
        uint32_t seed;
    };
    const Case cases[] = {
        {{}, 0},
        {{}, 0x12345678u},
        {{0x01}, 0},
        {{0x80, 0x00, 0xFF}, 0},
        {Bytes(digits.begin(), digits.end()), 0},
        {ramp, 0xFFFFFFFFu},
        {ramp, 0xCAFEBABEu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromBytes(c.data).GetCRC32(c.seed), ReferenceCRC(c.data, c.seed))
            << c.data.size() << " bytes, seed " << c.seed;

    EXPECT_EQ(Buffer().GetCRC32(0), 0u);
    // 0x01 goes in at bit 24. Seven shifts bring it to bit 31, and the eighth shifts it out and
    // XORs in the polynomial, which leaves the polynomial itself.
    EXPECT_EQ(FromBytes({0x01}).GetCRC32(0), 0x04C11DB7u);
    // Published check value of this CRC with an all-ones start.
    EXPECT_EQ(FromBytes(Bytes(digits.begin(), digits.end())).GetCRC32(0xFFFFFFFFu), 0x0376E6E7u);
}

// --- Keyed digest ---

class BufferHMAC : public ::testing::Test {
protected:
    // The key is static and shared by all buffers, so it is cleared after each test to keep one
    // test's key out of the next.
    void TearDown() override { Buffer::SetHMACKey({}); }

    // Each pair of hex digits makes one byte, and a lone last digit is ignored.
    static Bytes Hex(const std::string& hex) {
        Bytes out;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    }

    static Buffer Text(const std::string& text) { return FromBytes(Bytes(text.begin(), text.end())); }
};

TEST_F(BufferHMAC, MatchesPublishedVectors) {
    // HMAC-MD5 test cases published with the HMAC definition.
    Buffer::SetHMACKey(Bytes(16, 0x0b));
    EXPECT_EQ(DataOf(Text("Hi There").GetHMAC()), Hex("9294727a3638bb1c13f48ef8158bfc9d"));

    Buffer::SetHMACKey({'J', 'e', 'f', 'e'});
    EXPECT_EQ(DataOf(Text("what do ya want for nothing?").GetHMAC()), Hex("750c783e6ab0b503eaa86e310a5db738"));

    // A key longer than the 64-byte block is hashed first.
    Buffer::SetHMACKey(Bytes(80, 0xaa));
    EXPECT_EQ(DataOf(Text("Test Using Larger Than Block-Size Key - Hash Key First").GetHMAC()),
              Hex("6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"));

    // A buffer with no data gives an empty digest.
    EXPECT_EQ(Buffer().GetHMAC().GetDataLen(), 0);
}

TEST_F(BufferHMAC, CheckAcceptsOnlyTheExactDigest) {
    Buffer::SetHMACKey({'k', 'e', 'y'});
    const Buffer data = Text("properties");
    Buffer signature = data.GetHMAC();
    ASSERT_EQ(signature.GetDataLen(), Buffer::kHMACSize);
    EXPECT_TRUE(data.CheckHMAC(signature));

    Buffer flipped = signature;
    // Changing a single bit, adding a byte, or giving an empty signature each makes the check
    // fail.
    flipped.mData[15] ^= 0x01;
    EXPECT_FALSE(data.CheckHMAC(flipped));
    Buffer longer = signature;
    longer.WriteByte(0);
    EXPECT_FALSE(data.CheckHMAC(longer));
    EXPECT_FALSE(data.CheckHMAC(Buffer()));
    EXPECT_FALSE(Buffer().CheckHMAC(Buffer()));
}

TEST_F(BufferHMAC, WithoutAKeyNothingChecksOut) {
    Buffer::SetHMACKey({});
    EXPECT_FALSE(Buffer::HasHMACKey());
    const Buffer data = Text("properties");
    EXPECT_EQ(data.GetHMAC().GetDataLen(), 0);
    EXPECT_FALSE(data.CheckHMAC(Buffer()));
    Buffer::SetHMACKey({'k'});
    // A signature made under one key no longer checks once the key is cleared.
    const Buffer signature = data.GetHMAC();
    Buffer::SetHMACKey({});
    EXPECT_FALSE(data.CheckHMAC(signature));
}

TEST_F(BufferHMAC, KeyComesFromTheFileTheSettingNames) {
    // The process id in the file name keeps separate runs apart.
    const std::string path = ::testing::TempDir() + "hmac_key_" + std::to_string(getpid()) + ".bin";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("Jefe", f);
        std::fclose(f);
    }
    ASSERT_EQ(setenv(Buffer::kHMACKeyFileVariable, path.c_str(), 1), 0);
    std::string error;
    // The file holds the same four-character key as the published vector above, so the digest must
    // match it.
    ASSERT_TRUE(Buffer::LoadHMACKeyFromSetting(&error)) << error;
    EXPECT_EQ(DataOf(Text("what do ya want for nothing?").GetHMAC()), Hex("750c783e6ab0b503eaa86e310a5db738"));

    struct Case {
        const char* setting;
        const char* why;
    };
    const std::string emptyKey = ::testing::TempDir() + "hmac_empty_" + std::to_string(getpid()) + ".bin";
    std::fclose(std::fopen(emptyKey.c_str(), "wb"));
    // In each case the load must fail with an error text. The first case comes right after a good
    // load, so a failed load must also drop the key it had.
    const Case failures[] = {
        {nullptr, "not set"},
        {"", "set to nothing"},
        {"/nonexistent/key", "missing file"},
        {emptyKey.c_str(), "empty file"},
        {"/dev/zero", "endless file"},
    };
    for (const Case& c : failures) {
        if (c.setting)
            setenv(Buffer::kHMACKeyFileVariable, c.setting, 1);
        else
            unsetenv(Buffer::kHMACKeyFileVariable);
        error.clear();
        EXPECT_FALSE(Buffer::LoadHMACKeyFromSetting(&error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_FALSE(Buffer::HasHMACKey()) << c.why;
    }
    unsetenv(Buffer::kHMACKeyFileVariable);
    std::remove(path.c_str());
    std::remove(emptyKey.c_str());
}

// --- UTF-8 ---

TEST(BufferUTF8, GetUTF8Char) {
    struct Case {
        std::string bytes;
        int used; // 0: end or malformed
        uint32_t value;
    };
    // Overlong forms, surrogates, FFFE and FFFF are rejected. A five-byte form is accepted, while
    // a six-byte one is not.
    const Case cases[] = {
        {"A", 1, 0x41},
        {std::string(1, '\0'), 1, 0},
        {"\xC3\xA9", 2, 0xE9},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xF8\x88\x80\x80\x80", 5, 0x200000},
        {"", 0, 0},
        {"\x80", 0, 0}, // continuation in lead position
        {"\xFC\x80\x80\x80\x80\x80", 0, 0},
        {"\xFF", 0, 0},
        {"\xC0\x80", 0, 0}, // overlong
        {"\xC1\xBF", 0, 0},
        {"\xE0\x9F\xBF", 0, 0},
        {"\xF0\x8F\xBF\xBF", 0, 0},
        {"\xF8\x87\xBF\xBF\xBF", 0, 0},
        {"\xED\xA0\x80", 0, 0}, // D800
        {"\xED\xBF\xBF", 0, 0}, // DFFF
        {"\xEF\xBF\xBE", 0, 0}, // FFFE
        {"\xEF\xBF\xBF", 0, 0}, // FFFF
        {"\xC3\x41", 0, 0},     // wrong continuation
        {"\xE0\xA0", 0, 0},     // cut short
    };
    for (const Case& c : cases) {
        // The cursor moves forward by the number of bytes used, so on failure it stays where it
        // was.
        const char* cursor = c.bytes.data();
        wchar_t out = L'?';
        const int used = Tolo::GetUTF8Char(&cursor, static_cast<int>(c.bytes.size()), &out);
        EXPECT_EQ(used, c.used) << testing::PrintToString(c.bytes);
        EXPECT_EQ(cursor - c.bytes.data(), c.used);
        if (c.used) {
            EXPECT_EQ(static_cast<uint32_t>(out), c.value);
        }
    }
}

TEST(BufferUTF8, WholeDataDecodesFromTheStart) {
    struct Case {
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF\x41\xC3\xA9", L"A\u00E9"},
        {"\x41\xEF\xBB\xBF", L"A\uFEFF"}, // only a leading mark is dropped
        {"ab\xC3\x28z", L"ab"},           // stops at the malformed sequence
        {"", L""},
    };
    for (const Case& c : cases) {
        Buffer b = FromBytes(Bytes(c.bytes.begin(), c.bytes.end()));
        // Reading one byte first moves the read position. UTF8ToWideString still decodes from byte
        // 0, and the position is left where it was.
        b.ReadByte();
        EXPECT_EQ(b.UTF8ToWideString(), c.expected);
        EXPECT_EQ(b.mReadBitPos, c.bytes.empty() ? 0 : 8);
    }
}

TEST(BufferUTF8, StringsAreByteAlignedAndCountOnlyWrittenCharacters) {
    Buffer b;
    b.WriteNumBits(1, 3);
    // U+110000 and a lone surrogate cannot be read back; they are left out.
    const std::wstring text = {L'x', static_cast<wchar_t>(0x110000), L'\u00E9', static_cast<wchar_t>(0xD800),
                               static_cast<wchar_t>(0x1F600)};
    EXPECT_TRUE(b.WriteUTF8String(text));
    b.WriteShort(-5);
    // Byte 0 holds the three bits, padded out to a whole byte. The count is 3 because only three
    // characters were written: é takes two bytes, U+1F600 takes four, and -5 follows as 0xFFFB,
    // low byte first.
    EXPECT_EQ(DataOf(b), (Bytes{0x01, 3, 0, 'x', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80, 0xFB, 0xFF}));

    EXPECT_EQ(b.ReadNumBits(3, false), 1);
    const std::wstring expected = {L'x', L'\u00E9', static_cast<wchar_t>(0x1F600)};
    EXPECT_EQ(b.ReadUTF8String(), expected);
    EXPECT_EQ(b.ReadShort(), -5);
}

TEST(BufferUTF8, ReadStopsAtMalformedBytesAndAtTheEnd) {
    // The count is 5, but 0xC3 followed by 'b' is malformed. Reading stops after "a", which is bit
    // 24 once the 16 length bits are counted.
    Buffer b = FromBytes({5, 0, 'a', 0xC3, 'b'});
    EXPECT_EQ(b.ReadUTF8String(), L"a");
    EXPECT_EQ(b.mReadBitPos, 24);
    // The count is 16 but only two bytes follow, so both are read and the read stops at the end.
    Buffer c = FromBytes({0x10, 0, 'a', 'b'});
    EXPECT_EQ(c.ReadUTF8String(), L"ab");
    EXPECT_EQ(c.mReadBitPos, 32);
    Buffer d = FromBytes({0xFF, 0xFF, 'a'});
    EXPECT_EQ(d.ReadUTF8String(), L"");
}

TEST(BufferUTF8, OverlongTextIsCut) {
    Buffer b;
    // The write reports false but stores the first kMaxStringLength characters. The byte written
    // after them then reads back in its place.
    EXPECT_FALSE(b.WriteUTF8String(std::wstring(Buffer::kMaxStringLength + 5, L'\u00E9')));
    b.WriteByte(0x42);
    EXPECT_EQ(b.ReadUTF8String().size(), static_cast<size_t>(Buffer::kMaxStringLength));
    EXPECT_EQ(b.ReadByte(), 0x42);
}

// --- Printable form ---

TEST(BufferWebString, RoundTripsAnyBitSize) {
    for (int bits : {0, 1, 5, 6, 7, 13, 48, 100}) {
        Buffer b;
        for (int i = 0; i < bits; ++i)
            b.WriteNumBits((i * 5 + 1) % 3 == 0, 1);
        const std::string text = b.ToWebString();
        // Eight hex digits hold the bit count, followed by one character for every six bits,
        // rounded up. For example, 13 bits take 8 + 3 characters.
        ASSERT_EQ(text.size(), 8u + (bits + 5) / 6);
        char size[9];
        std::snprintf(size, sizeof size, "%08X", bits);
        EXPECT_EQ(text.substr(0, 8), size);
        Buffer back;
        ASSERT_TRUE(back.FromWebString(text)) << text;
        EXPECT_EQ(back.GetDataLenBits(), bits);
        EXPECT_EQ(DataOf(back), DataOf(b)) << bits;
    }
}

TEST(BufferWebString, RejectsMalformedText) {
    // A count of 6 bits needs exactly one character, so no character or two characters both fail.
    const char* bad[] = {
        "",           // no size
        "0000000",    // short size
        "0000000G",   // not hex
        "00000006",   // missing character
        "0000000600", // one too many
        "00000006*",  // outside the alphabet
        "FFFFFFFF0",  // size beyond any text
    };
    for (const char* text : bad) {
        Buffer b;
        b.WriteByte(1);
        EXPECT_FALSE(b.FromWebString(text)) << text;
        // A failed parse also empties what the buffer held before.
        EXPECT_EQ(b.GetDataLen(), 0) << text;
    }
    Buffer ok;
    // A zero bit count with no characters is accepted.
    EXPECT_TRUE(ok.FromWebString("00000000"));
}

} // namespace
