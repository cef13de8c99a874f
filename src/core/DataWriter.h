// Builds a DataSync stream in a growable memory block: little-endian numbers,
// length-prefixed strings and packed bits. Callers write the block to a file themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tolo {

class DataWriter {
public:
    // The length field of a string is an unsigned Short.
    static constexpr size_t kMaxStringLength = 0xFFFF;

    DataWriter();
    virtual ~DataWriter();

    void Open(int capacity);
    void Close();
    void EnsureCapacity(int n);

    void WriteBytes(const void* src, int n);
    void WriteByte(uint8_t b);
    void WriteShort(uint16_t s);
    void WriteLong(int32_t l);
    void WriteFloat(float f);
    // A text longer than kMaxStringLength is cut to that length so the stream stays readable.
    void WriteString(const std::string& s);

    void WriteBoolBit(bool b);
    void EndBit();

    const uint8_t* GetDataPtr() const { return mData.data(); }
    int GetDataLen() const { return mDataLen; }
    int GetCapacity() const { return mCapacity; }
    // Starts a fresh stream in the same array.
    void Rewind();

protected:
    void FlushBits();
    void Append(const void* src, int n);

    std::vector<uint8_t> mData; // sized to the capacity
    int32_t mDataLen;
    int32_t mCapacity;
    int32_t mBitCount; // bits in the bit byte, which is the last byte of the data while not 0
    uint8_t mBitByte;
};

} // namespace Tolo
