/*
 * Keeps a growable byte vector that is read and written as a stream of bits, with separate read
 * and write positions counted in bits and mDataBitSize marking how far written data reaches. Bits
 * fill each byte from its lowest bit up, and multi-byte values go least significant byte first, so
 * writes need not be byte-aligned. A reader must therefore repeat the writer's calls in the same
 * order. Writes grow the vector through ByteAt, while reads stop at the stored bytes and give
 * zeros beyond them rather than failing.
 */
#include "core/Buffer.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kMaxNumBits = 32;

// Counts outside 0..32 are clamped, so a count of 40 moves 32 bits and a count of -3 moves none.
int ClampBitCount(int count) { return std::clamp(count, 0, kMaxNumBits); }

} // namespace

Buffer::Buffer() : mDataBitSize(0), mReadBitPos(0), mWriteBitPos(0) {}

Buffer::~Buffer() = default;

void Buffer::Clear() {
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

void Buffer::SetData(const unsigned char* data, size_t count) {
    mData.assign(data, data + count);
    // Both positions are left as they were, so reading from the start needs SeekFront, and a later
    // write may lie beyond the new data.
    mDataBitSize = static_cast<int>(count * kBitsPerByte);
}

void Buffer::SetData(const std::vector<unsigned char>& data) { SetData(data.data(), data.size()); }

unsigned char* Buffer::GetDataPtr() { return mData.empty() ? nullptr : mData.data(); }

const unsigned char* Buffer::GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }

// A partly written last byte counts whole: 13 bits give 2 bytes.
int Buffer::GetDataLen() const { return (mDataBitSize + 7) / kBitsPerByte; }

int Buffer::GetDataLenBits() const { return mDataBitSize; }

void Buffer::SeekFront() { mReadBitPos = 0; }

bool Buffer::AtEnd() const { return mReadBitPos >= mDataBitSize; }

// This holds once reads run into the unused high bits of a partly written last byte, for example
// after reading 16 bits when 13 were written.
bool Buffer::PastEnd() const { return mReadBitPos > mDataBitSize; }

void Buffer::RaiseBitSize() {
    if (mWriteBitPos > mDataBitSize)
        mDataBitSize = mWriteBitPos;
}

unsigned char& Buffer::ByteAt(size_t index, bool fresh) {
    // Writes normally happen at the end, where a fresh byte is an appended one. After
    // SetData has moved the data under the write position the byte is made fresh in
    // place (or the data grown to reach it) instead of touching memory it does not own.
    if (index >= mData.size())
        mData.resize(index + 1, 0);
    else if (fresh)
        mData[index] = 0;
    return mData[index];
}

void Buffer::WriteNumBits(int value, int count) {
    const uint32_t bits = static_cast<uint32_t>(value);
    count = ClampBitCount(count);
    for (int i = 0; i < count; ++i) {
        const int bit = mWriteBitPos % kBitsPerByte;
        // A byte is zeroed when its bit 0 is reached, so set bits can simply be ORed in and clear
        // bits need no write.
        unsigned char& byte = ByteAt(mWriteBitPos / kBitsPerByte, bit == 0);
        if ((bits >> i) & 1)
            byte |= static_cast<unsigned char>(1u << bit);
        ++mWriteBitPos;
    }
    RaiseBitSize();
}

void Buffer::WriteByte(unsigned char b) {
    const int bit = mWriteBitPos % kBitsPerByte;
    const size_t index = mWriteBitPos / kBitsPerByte;
    if (bit == 0) {
        ByteAt(index, true) = b;
    } else {
        // At an unaligned position, the low bits of b fill the top of the current byte and the
        // rest start a fresh next byte; at bit 3, b<<3 fills bits 3..7 and b>>5 fills bits 0..2 of
        // the next byte.
        ByteAt(index, false) |= static_cast<unsigned char>(b << bit);
        ByteAt(index + 1, true) = static_cast<unsigned char>(b >> (kBitsPerByte - bit));
    }
    mWriteBitPos += kBitsPerByte;
    RaiseBitSize();
}

void Buffer::WriteBytes(const unsigned char* src, size_t count) {
    for (size_t i = 0; i < count; ++i)
        WriteByte(src[i]);
}

void Buffer::WriteShort(short s) {
    const auto value = static_cast<uint16_t>(s);
    WriteByte(static_cast<unsigned char>(value & 0xFF));
    WriteByte(static_cast<unsigned char>(value >> 8));
}

void Buffer::WriteLong(uint32_t l) {
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(static_cast<unsigned char>((l >> shift) & 0xFF));
}

void Buffer::WriteBoolean(bool b) { WriteByte(b ? 1 : 0); }

bool Buffer::WriteString(const std::string& text) {
    // Longer text is cut to kMaxStringLength, and the false result reports the cut; the length
    // goes out as a 16-bit short ahead of the bytes.
    const size_t length = std::min(text.size(), static_cast<size_t>(kMaxStringLength));
    WriteShort(static_cast<short>(length));
    WriteBytes(reinterpret_cast<const unsigned char*>(text.data()), length);
    return length == text.size();
}

void Buffer::WriteLine(const std::string& text) {
    WriteBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    WriteByte('\r');
    WriteByte('\n');
}

void Buffer::WriteBuffer(const std::vector<unsigned char>& data) {
    // The full 32-bit count, as ReadBuffer reads it.
    WriteLong(static_cast<uint32_t>(data.size()));
    WriteBytes(data.data(), data.size());
}

int Buffer::ReadNumBits(int count, bool signExtend) {
    count = ClampBitCount(count);
    uint32_t result = 0;
    int read = 0;
    uint32_t lastBit = 0;
    while (read < count) {
        const size_t index = mReadBitPos / kBitsPerByte;
        if (index >= mData.size())
            break;
        lastBit = (mData[index] >> (mReadBitPos % kBitsPerByte)) & 1u;
        result |= lastBit << read;
        ++read;
        ++mReadBitPos;
    }
    // Copies the last bit read into all higher bits, so four bits 1011 (11) come back as -5; a
    // read cut short by the end extends from the last bit it got.
    if (signExtend && lastBit && read < kMaxNumBits)
        result |= ~0u << read;
    return static_cast<int>(result);
}

bool Buffer::HasReadBits(int bits) const {
    // Computed in 64 bits so that a large bits argument cannot overflow; the bound is the stored
    // bytes, not mDataBitSize.
    return static_cast<int64_t>(mReadBitPos) + bits <= static_cast<int64_t>(mData.size()) * kBitsPerByte;
}

unsigned char Buffer::ReadByte() {
    // An unaligned byte spans two stored bytes, so both must exist.
    if (!HasReadBits(kBitsPerByte))
        return 0;
    const size_t index = mReadBitPos / kBitsPerByte;
    const int bit = mReadBitPos % kBitsPerByte;
    unsigned int value = mData[index] >> bit;
    if (bit != 0)
        value |= static_cast<unsigned int>(mData[index + 1]) << (kBitsPerByte - bit);
    mReadBitPos += kBitsPerByte;
    return static_cast<unsigned char>(value & 0xFF);
}

void Buffer::ReadBytes(unsigned char* dest, size_t count) {
    for (size_t i = 0; i < count; ++i)
        dest[i] = ReadByte();
}

int Buffer::ReadShort() {
    const unsigned int low = ReadByte();
    const unsigned int high = ReadByte();
    // Passing through int16_t makes the result signed, so bytes FF FF read as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

uint32_t Buffer::ReadLong() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return value;
}

bool Buffer::ReadBoolean() { return ReadByte() != 0; }

std::string Buffer::ReadString() {
    const int length = ReadShort();
    // Because the length is signed, zero or a count above 32767 gives an empty string without
    // reading any text bytes.
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    ReadBytes(reinterpret_cast<unsigned char*>(&text[0]), text.size());
    return text;
}

std::string Buffer::ReadLine() {
    std::string text;
    for (;;) {
        const unsigned char c = ReadByte();
        // A NUL byte also ends the line, and ReadByte gives 0 once the data runs out, so the loop
        // cannot run forever; every "\r" is dropped.
        if (c == '\n' || c == 0)
            break;
        if (c != '\r')
            text += static_cast<char>(c);
    }
    return text;
}

bool Buffer::ReadBuffer(std::vector<unsigned char>& data) {
    const uint32_t count = ReadLong();
    // A damaged count must not turn into a giant allocation: only what is there is read.
    const int64_t available =
        std::max<int64_t>(0, (static_cast<int64_t>(mData.size()) * kBitsPerByte - mReadBitPos) / kBitsPerByte);
    // A count of 1000 with only 10 whole bytes left reads those 10 bytes and returns false.
    const size_t n = static_cast<size_t>(std::min<int64_t>(count, available));
    data.resize(n);
    ReadBytes(data.data(), n);
    return n == count;
}

int Buffer::GetBitsRequired(int value, bool isSigned) {
    // ~value turns a negative value into one less than its absolute value, which needs the same
    // number of bits below the sign; -4 becomes 3, which takes 2 bits, plus 1 for the sign gives
    // 3, while 0 takes 0 bits.
    const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? ~value : value);
    int bits = 0;
    while (bits < kMaxNumBits && (magnitude >> bits) != 0)
        ++bits;
    return bits + (isSigned ? 1 : 0);
}

} // namespace Tolo
