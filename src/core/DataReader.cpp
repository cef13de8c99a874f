/*
 * Reads little-endian numbers, length-prefixed strings and packed bits from a byte block it does
 * not own, and throws ZorvException on any read past its end. Every byte read goes through
 * ReadBytes or ReadByte, which first end any bit run, so the unread bits of a partly used bit byte
 * are skipped. ReadBoolBit loads a fresh byte whenever mBitIndex sits at kNoBitByte and hands out
 * its bits least significant first.
 */
#include "core/DataReader.h"

#include "core/ZorvException.h"

#include <cstring>

namespace Tolo {

namespace {
const char* const kReadPastEnd = "DataReader: attempt to read past end.";
}

DataReader::DataReader() : mData(nullptr), mDataLen(0), mDataPos(0), mBitIndex(kNoBitByte), mBitByte(0) {}

DataReader::~DataReader() {}

void DataReader::Open(const void* data, int length) {
    mData = static_cast<const uint8_t*>(data);
    // A null block or a length of zero or below becomes an empty block, so every later read
    // throws.
    mDataLen = (data != nullptr && length > 0) ? length : 0;
    mDataPos = 0;
    mBitIndex = kNoBitByte;
    mBitByte = 0;
}

void DataReader::Close() { Open(nullptr, 0); }

void DataReader::EnsureBytesRemaining(int n) {
    // The check subtracts instead of adding n to mDataPos, so a huge n cannot overflow the
    // comparison.
    if (n < 0 || n > mDataLen - mDataPos)
        throw ZorvException(kReadPastEnd);
}

void DataReader::ReadBytes(void* dest, int n) {
    EndBit();
    EnsureBytesRemaining(n);
    if (n > 0)
        std::memcpy(dest, mData + mDataPos, static_cast<size_t>(n));
    mDataPos += n;
}

void DataReader::SkipBytes(int n) {
    EndBit();
    EnsureBytesRemaining(n);
    mDataPos += n;
}

uint8_t DataReader::ReadByte() {
    EndBit();
    EnsureBytesRemaining(1);
    return mData[mDataPos++];
}

uint16_t DataReader::ReadShort() {
    uint8_t b[2];
    ReadBytes(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t DataReader::ReadLong() {
    uint8_t b[4];
    ReadBytes(b, 4);
    const uint32_t v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(v);
}

float DataReader::ReadFloat() {
    // Assembled from little-endian bytes, so the host's byte order does not matter.
    const uint32_t bits = static_cast<uint32_t>(ReadLong());
    float f;
    static_assert(sizeof(f) == sizeof(bits), "float must be 32-bit IEEE");
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

void DataReader::ReadString(std::string& out) {
    // The prefix is an unsigned 16-bit number, so a string can be up to 65535 bytes long.
    const int length = ReadShort();
    EnsureBytesRemaining(length);
    out.assign(reinterpret_cast<const char*>(mData + mDataPos), static_cast<size_t>(length));
    mDataPos += length;
}

bool DataReader::ReadBoolBit() {
    if (mBitIndex >= kNoBitByte) {
        EnsureBytesRemaining(1);
        mBitByte = mData[mDataPos++];
        mBitIndex = 0;
    }
    // Example: the byte 0x05 gives true, false, true and then five false before the next byte is
    // loaded.
    return ((mBitByte >> mBitIndex++) & 1) != 0;
}

void DataReader::EndBit() { mBitIndex = kNoBitByte; }

} // namespace Tolo
