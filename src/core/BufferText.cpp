// UTF-8 text and the printable form of a Buffer.
#include "core/Buffer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace Tolo {

namespace {

constexpr uint32_t kByteOrderMark = 0xFEFF;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr int kWebSizeDigits = 8;
constexpr int kWebBitsPerChar = 6;
// Sixty-four characters, where a 6-bit value is its character's index.
constexpr char kWebAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
static_assert(sizeof(kWebAlphabet) == 65, "one character per 6-bit value");

// These are the surrogate range plus two noncharacters; both the decoder and the writer refuse
// them.
bool IsRejectedCodePoint(uint32_t c) { return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF; }

// Characters the decoder would refuse are never written, so a written text always
// reads back whole and leaves the fields after it in place.
bool IsWritableCodePoint(uint32_t c) { return c <= kMaxCodePoint && !IsRejectedCodePoint(c); }

// Encodes one code point in 1 to 4 bytes; callers pass only values up to 0x10FFFF. Example: 0xE9
// becomes 0xC3 0xA9.
void AppendUTF8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

int GetUTF8Char(const char** cursor, int remaining, wchar_t* out) {
    if (remaining <= 0)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(*cursor);
    const unsigned char lead = p[0];
    int extra = 0;
    uint32_t value = 0;
    // The lead byte fixes how many continuation bytes follow and how many payload bits it carries
    // itself.
    if (lead < 0x80) {
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else if ((lead & 0xFC) == 0xF8) {
        extra = 4;
        value = lead & 0x03;
    } else {
        return 0; // a continuation byte or 0xFC-0xFF in lead position
    }
    if (remaining < extra + 1)
        return 0;
    // 0xC0 and 0xC1 can only encode values below 0x80. This overlong two-byte case is not covered
    // by the general check below, which handles extra of 2 or more.
    if (lead == 0xC0 || lead == 0xC1)
        return 0;
    if (extra >= 2) {
        // Overlong: the value would have fitted the next shorter form, which shows as
        // an empty lead payload and empty top bits of the first continuation byte.
        const unsigned int topBits = ((1u << (extra - 1)) - 1) << (6 - (extra - 1));
        if (value == 0 && (p[1] & topBits) == 0)
            return 0;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (IsRejectedCodePoint(value))
        return 0;
    *out = static_cast<wchar_t>(value);
    *cursor += extra + 1;
    return extra + 1;
}

bool Buffer::WriteUTF8String(const std::wstring& text) {
    std::string bytes;
    int count = 0;
    bool whole = true;
    for (wchar_t ch : text) {
        const auto c = static_cast<uint32_t>(ch);
        if (!IsWritableCodePoint(c))
            continue;
        // The limit is tested before appending, so exactly kMaxStringLength characters are
        // written. whole turns false only when a writable character is still left after them.
        if (count == kMaxStringLength) {
            whole = false;
            break;
        }
        AppendUTF8(bytes, c);
        ++count;
    }
    // The write position is rounded up to a byte boundary (13 becomes 16), matching the rounding
    // in ReadUTF8String.
    mWriteBitPos = (mWriteBitPos + 7) & ~7;
    // The count is of the characters actually written, so the reader never runs on into
    // the next field.
    WriteShort(static_cast<short>(count));
    WriteBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return whole;
}

std::wstring Buffer::ReadUTF8String() {
    mReadBitPos = (mReadBitPos + 7) & ~7;
    const int count = ReadShort();
    std::wstring text;
    // The count is in characters, not bytes, so the bytes are decoded straight from mData until
    // count characters are done.
    const size_t start = mReadBitPos / 8;
    if (count <= 0 || start >= mData.size())
        return text;
    const char* cursor = reinterpret_cast<const char*>(mData.data()) + start;
    int remaining = static_cast<int>(mData.size() - start);
    int used = 0;
    for (int i = 0; i < count; ++i) {
        wchar_t c = 0;
        const int n = GetUTF8Char(&cursor, remaining, &c);
        // A malformed or truncated sequence ends the text at that point.
        if (n == 0)
            break;
        text += c;
        remaining -= n;
        used += n;
    }
    // The position moves only over the bytes actually decoded, so after a break the next read
    // starts at the bad byte.
    mReadBitPos += used * 8;
    return text;
}

std::wstring Buffer::UTF8ToWideString() const {
    std::wstring text;
    const char* cursor = reinterpret_cast<const char*>(mData.data());
    int remaining = static_cast<int>(std::min<size_t>(mData.size(), GetDataLen()));
    bool first = true;
    for (;;) {
        wchar_t c = 0;
        const int n = GetUTF8Char(&cursor, remaining, &c);
        if (n == 0)
            break;
        remaining -= n;
        // A byte order mark is dropped only as the first character; any later one is kept.
        if (first && static_cast<uint32_t>(c) == kByteOrderMark) {
            first = false;
            continue;
        }
        first = false;
        text += c;
    }
    return text;
}

std::string Buffer::ToWebString() const {
    char size[kWebSizeDigits + 1];
    // The bit size is written as 8 uppercase hex digits; 20 bits gives "00000014".
    std::snprintf(size, sizeof size, "%08X", static_cast<unsigned int>(mDataBitSize));
    std::string text = size;
    // One character is written per started group of 6 bits, with bits taken least significant
    // first from byte pos/8, bit pos%8. Example: 20 bits give 4 characters, the last holding 2
    // data bits and 4 zero bits.
    for (int group = 0; group * kWebBitsPerChar < mDataBitSize; ++group) {
        unsigned int value = 0;
        for (int i = 0; i < kWebBitsPerChar; ++i) {
            const int pos = group * kWebBitsPerChar + i;
            const size_t index = pos / 8;
            if (pos < mDataBitSize && index < mData.size() && ((mData[index] >> (pos % 8)) & 1))
                value |= 1u << i;
        }
        text += kWebAlphabet[value];
    }
    return text;
}

bool Buffer::FromWebString(const std::string& text) {
    Clear();
    if (text.size() < static_cast<size_t>(kWebSizeDigits))
        return false;
    uint32_t bits = 0;
    for (int i = 0; i < kWebSizeDigits; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        bits = (bits << 4) | static_cast<uint32_t>(digit);
    }
    // Sizes near INT_MAX are refused, so the rounding up below and the cast to int cannot
    // overflow.
    if (bits > static_cast<uint32_t>(INT_MAX) - kWebBitsPerChar)
        return false;
    const size_t chars = (bits + kWebBitsPerChar - 1) / kWebBitsPerChar;
    // The text must be exactly 8 + ceil(bits/6) characters long; 20 bits need 12.
    if (text.size() - kWebSizeDigits != chars)
        return false;
    for (size_t i = kWebSizeDigits; i < text.size(); ++i) {
        // strchr would match the terminating null for a zero byte, so a zero byte is refused
        // before the search.
        const char* found = text[i] ? std::strchr(kWebAlphabet, text[i]) : nullptr;
        if (!found) {
            Clear();
            return false;
        }
        // The stream was cleared at the top, so the characters rebuild the bits from bit 0 in the
        // order ToWebString read them.
        WriteNumBits(static_cast<int>(found - kWebAlphabet), kWebBitsPerChar);
    }
    // The last character may carry bits beyond the size; they are not part of the data.
    mDataBitSize = static_cast<int>(bits);
    mWriteBitPos = mDataBitSize;
    // The padding bits of the last character may have added a byte. resize drops it, and the mask
    // zeroes the unused high bits of the last byte.
    mData.resize((bits + 7) / 8);
    if (bits % 8 != 0)
        mData.back() &= static_cast<unsigned char>((1u << (bits % 8)) - 1);
    return true;
}

} // namespace Tolo
