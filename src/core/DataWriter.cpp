#include "core/DataWriter.h"

#include <climits>
#include <cstring>
#include <new>

namespace Tolo {

DataWriter::DataWriter() : mDataLen(0), mCapacity(0), mBitCount(0), mBitByte(0) {}

DataWriter::~DataWriter() {}

void DataWriter::Open(int capacity) {
    Close();
    if (capacity > 0) {
        mData.resize(static_cast<size_t>(capacity));
        mCapacity = capacity;
    }
}

void DataWriter::Close() {
    std::vector<uint8_t>().swap(mData);
    mDataLen = 0;
    mCapacity = 0;
    mBitCount = 0;
    mBitByte = 0;
}

void DataWriter::Rewind() {
    mDataLen = 0;
    mBitCount = 0;
    mBitByte = 0;
}

void DataWriter::EnsureCapacity(int n) {
    if (mCapacity >= n)
        return;
    // Doubling from 0 would never get anywhere, so growth starts at 1.
    int64_t capacity = mCapacity > 0 ? mCapacity : 1;
    while (capacity < n)
        capacity *= 2;
    if (capacity > INT_MAX)
        capacity = n;
    mData.resize(static_cast<size_t>(capacity));
    mCapacity = static_cast<int32_t>(capacity);
}

void DataWriter::Append(const void* src, int n) {
    if (n <= 0)
        return;
    if (n > INT_MAX - mDataLen)
        throw std::bad_alloc();
    EnsureCapacity(mDataLen + n);
    std::memcpy(mData.data() + mDataLen, src, static_cast<size_t>(n));
    mDataLen += n;
}

void DataWriter::FlushBits() {
    // The bit byte is in the data already; a later bit starts a new one.
    mBitCount = 0;
    mBitByte = 0;
}

void DataWriter::WriteBytes(const void* src, int n) {
    // A pending bit byte goes out before any other item.
    FlushBits();
    Append(src, n);
}

void DataWriter::WriteByte(uint8_t b) { WriteBytes(&b, 1); }

void DataWriter::WriteShort(uint16_t s) {
    const uint8_t b[2] = {static_cast<uint8_t>(s), static_cast<uint8_t>(s >> 8)};
    WriteBytes(b, 2);
}

void DataWriter::WriteLong(int32_t l) {
    const uint32_t v = static_cast<uint32_t>(l);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    WriteBytes(b, 4);
}

void DataWriter::WriteFloat(float f) {
    uint32_t bits;
    static_assert(sizeof(f) == sizeof(bits), "float must be 32-bit IEEE");
    std::memcpy(&bits, &f, sizeof(bits));
    WriteLong(static_cast<int32_t>(bits));
}

void DataWriter::WriteString(const std::string& s) {
    const size_t length = s.size() < kMaxStringLength ? s.size() : kMaxStringLength;
    WriteShort(static_cast<uint16_t>(length));
    WriteBytes(s.data(), static_cast<int>(length));
}

void DataWriter::WriteBoolBit(bool b) {
    // The bit byte takes its place in the data with its first bit and is filled in there,
    // so the written stream holds the bits of a run that was never ended.
    if (mBitCount == 0)
        Append(&mBitByte, 1);
    if (b)
        mBitByte = static_cast<uint8_t>(mBitByte | (1u << mBitCount));
    mData[static_cast<size_t>(mDataLen - 1)] = mBitByte;
    if (++mBitCount == 8)
        FlushBits();
}

void DataWriter::EndBit() { FlushBits(); }

} // namespace Tolo
