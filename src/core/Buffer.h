// A growable block of bytes read and written field by field, down to single bits:
// little-endian numbers, length-prefixed strings, UTF-8 text, CRC-32 and a keyed digest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tolo {

class Buffer {
public:
    // Length prefixes are read back as signed 16-bit numbers, so this is the most a
    // string or UTF-8 text can carry.
    static constexpr int kMaxStringLength = 32767;
    static constexpr int kHMACSize = 16;

    Buffer();
    Buffer(const Buffer&) = default;
    Buffer& operator=(const Buffer&) = default;
    virtual ~Buffer();

    // Contents.
    void Clear();
    void SetData(const unsigned char* data, size_t count); // positions stay where they are
    void SetData(const std::vector<unsigned char>& data);
    unsigned char* GetDataPtr(); // null when empty
    const unsigned char* GetDataPtr() const;
    int GetDataLen() const;
    int GetDataLenBits() const;
    void SeekFront();
    bool AtEnd() const;
    bool PastEnd() const;

    // Writing: bits fill each byte from its least significant bit.
    void WriteNumBits(int value, int count);
    void WriteByte(unsigned char b);
    void WriteBytes(const unsigned char* src, size_t count);
    void WriteShort(short s);
    void WriteLong(uint32_t l);
    void WriteBoolean(bool b);
    bool WriteString(const std::string& text); // false when cut to kMaxStringLength
    void WriteLine(const std::string& text);
    void WriteBuffer(const std::vector<unsigned char>& data);
    bool WriteUTF8String(const std::wstring& text); // false when cut to kMaxStringLength

    // Reading: past the end every read gives zero bits and stays put.
    int ReadNumBits(int count, bool signExtend);
    unsigned char ReadByte();
    void ReadBytes(unsigned char* dest, size_t count);
    int ReadShort();
    uint32_t ReadLong();
    bool ReadBoolean();
    std::string ReadString();
    std::string ReadLine();
    bool ReadBuffer(std::vector<unsigned char>& data); // false when the count overran the data
    std::wstring ReadUTF8String();
    std::wstring UTF8ToWideString() const;

    // Numbers and digests.
    static int GetBitsRequired(int value, bool isSigned);
    uint32_t GetCRC32(uint32_t seed = 0) const;
    Buffer GetHMAC() const;                        // empty without data or without a key
    bool CheckHMAC(const Buffer& signature) const; // never true without a key

    // The digest key comes from the file named by kHMACKeyFileVariable, read on first use;
    // SetHMACKey replaces it (an empty key means none).
    static constexpr const char* kHMACKeyFileVariable = "TOLO_HMAC_KEY_FILE";
    static void SetHMACKey(const std::vector<unsigned char>& key);
    static bool LoadHMACKeyFromSetting(std::string* error = nullptr);
    static bool HasHMACKey();

    // A printable form: the bit size in 8 hex digits, then one character per 6 bits.
    std::string ToWebString() const;
    bool FromWebString(const std::string& text); // false (and empty) on a malformed text

    std::vector<unsigned char> mData;
    int mDataBitSize;
    int mReadBitPos;
    int mWriteBitPos;

private:
    void RaiseBitSize();
    unsigned char& ByteAt(size_t index, bool fresh);
    bool HasReadBits(int bits) const;
};

// Decodes one UTF-8 character (1 to 5 bytes; overlong forms, D800-DFFF, FFFE and FFFF
// rejected). Returns the bytes used and advances *cursor, or 0 at the end or on a
// malformed sequence.
int GetUTF8Char(const char** cursor, int remaining, wchar_t* out);

} // namespace Tolo
