// Walks a block of bytes written by DataWriter: little-endian numbers, length-prefixed
// strings and packed bits. The block is not owned; running past its end throws.
#pragma once

#include <cstdint>
#include <string>

namespace Tolo {

class DataReader {
public:
    DataReader();
    virtual ~DataReader();

    void Open(const void* data, int length);
    void Close();

    // Each throws ZorvException when fewer than n bytes remain (or n is negative).
    // Every read of bytes ends a bit run first, as the writer flushes its bit byte before
    // any other item.
    void ReadBytes(void* dest, int n);
    void SkipBytes(int n);
    void EnsureBytesRemaining(int n);

    uint8_t ReadByte();
    uint16_t ReadShort();
    int32_t ReadLong();
    float ReadFloat();
    void ReadString(std::string& out);

    bool ReadBoolBit();
    void EndBit();

    int GetBytesRemaining() const { return mDataLen - mDataPos; }
    // Bits of the loaded bit byte that ReadBoolBit has not handed out yet.
    int GetBitsPending() const { return mBitIndex < kNoBitByte ? kNoBitByte - mBitIndex : 0; }

protected:
    static constexpr int kNoBitByte = 8;

    const uint8_t* mData;
    int32_t mDataLen;
    int32_t mDataPos;
    int32_t mBitIndex;
    uint8_t mBitByte;
};

} // namespace Tolo
