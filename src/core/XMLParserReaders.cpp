// The character readers behind XMLParser: single byte, UTF-8 and the three UTF-16 forms.
#include "core/XMLParser.h"

namespace Tolo {

namespace {

// Decoding FEFF means the bytes match the reader's order; FFFE is that mark with its two bytes
// swapped.
constexpr unsigned kByteOrderMark = 0xFEFF;
constexpr unsigned kSwappedByteOrderMark = 0xFFFE;

constexpr size_t kReadBlockSize = 64 * 1024;

bool IsContinuation(int byte) { return (byte & 0xC0) == 0x80; }
// A UTF-16 unit in D800-DBFF must be followed by one in DC00-DFFF; together they carry one code
// point above FFFF.
bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

// Reloads the whole buffer from the file, resets mReadPos and mReadEnd to the new chunk and
// returns its first byte; reading zero bytes gives EOF.
int XMLParser::RefillAndNextByte() {
    if (mFile == nullptr)
        return EOF;
    if (mReadBuffer.size() != kReadBlockSize)
        mReadBuffer.resize(kReadBlockSize);
    mReadPos = 0;
    mReadEnd = std::fread(mReadBuffer.data(), 1, mReadBuffer.size(), mFile);
    if (mReadEnd == 0)
        return EOF;
    return mReadBuffer[mReadPos++];
}

// A false return with malformed still false means plain end of input.
bool XMLParser::ReadChar(wchar_t& ch, bool& malformed) {
    malformed = false;
    if (mFile == nullptr)
        return false;
    switch (mEncoding) {
    case ENCODING_SINGLE_BYTE:
        return ReadByteChar(ch);
    case ENCODING_UTF8:
        return ReadUTF8Char(ch, malformed);
    default:
        return ReadUTF16Char(ch, malformed);
    }
}

bool XMLParser::ReadByteChar(wchar_t& ch) {
    const int byte = NextByte();
    if (byte == EOF)
        return false;
    ch = static_cast<wchar_t>(byte);
    return true;
}

bool XMLParser::ReadUTF8Char(wchar_t& ch, bool& malformed) {
    for (;;) {
        const int lead = NextByte();
        if (lead == EOF)
            return false;
        // The lead byte's prefix gives the number of continuation bytes and its low bits start the
        // code: 0xE2 has prefix 1110, so two follow and the code starts at 0x2.
        unsigned code = 0;
        int continuations = 0;
        if (lead < 0x80) {
            code = static_cast<unsigned>(lead);
        } else if ((lead & 0xE0) == 0xC0) {
            code = static_cast<unsigned>(lead & 0x1F);
            continuations = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = static_cast<unsigned>(lead & 0x0F);
            continuations = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            code = static_cast<unsigned>(lead & 0x07);
            continuations = 3;
        } else if ((lead & 0xFC) == 0xF8) {
            code = static_cast<unsigned>(lead & 0x03);
            continuations = 4;
        } else {
            // A continuation byte or 0xFC-0xFF where a character should start.
            malformed = true;
            return false;
        }
        // C0 and C1 could only start an overlong two-byte form of a code below 0x80.
        if (continuations == 1 && (lead == 0xC0 || lead == 0xC1)) {
            malformed = true;
            return false;
        }
        for (int i = 0; i < continuations; ++i) {
            const int next = NextByte();
            if (next == EOF || !IsContinuation(next)) {
                malformed = true;
                return false;
            }
            // Longer forms are overlong when the lead's payload and the top payload bits of the
            // first continuation byte are all zero (one more top bit for each extra byte).
            if (i == 0 && continuations > 1 && code == 0) {
                // The mask is 0x20 for two continuations, 0x30 for three and 0x38 for four; after
                // lead 0xE0 the next byte must be at least 0xA0.
                const int topBits = (0x3F << (6 - (continuations - 1))) & 0x3F;
                if ((next & topBits) == 0) {
                    malformed = true;
                    return false;
                }
            }
            // Each continuation adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | static_cast<unsigned>(next & 0x3F);
        }
        if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) {
            malformed = true;
            return false;
        }
        // While mFirstChar is set a byte order mark is dropped, the flag cleared and the next
        // character read instead.
        if (code == kByteOrderMark && mFirstChar) {
            mFirstChar = false;
            continue;
        }
        ch = static_cast<wchar_t>(code);
        return true;
    }
}

// End of file before the unit returns false with malformed untouched, keeping a clean end apart
// from a lone trailing byte.
bool XMLParser::ReadUTF16Unit(bool littleEndian, unsigned& unit, bool& malformed) {
    const int first = NextByte();
    if (first == EOF)
        return false;
    const int second = NextByte();
    if (second == EOF) {
        // An odd byte at the end cannot be a whole unit.
        malformed = true;
        return false;
    }
    unit = littleEndian ? static_cast<unsigned>(first | (second << 8)) : static_cast<unsigned>((first << 8) | second);
    return true;
}

bool XMLParser::ReadUTF16Char(wchar_t& ch, bool& malformed) {
    for (;;) {
        // Recomputed on each pass, so a swapped mark switches plain UTF-16 from big-endian to
        // little-endian for the very next unit.
        bool littleEndian = mEncoding == ENCODING_UTF16_LE;
        if (mEncoding == ENCODING_UTF16)
            littleEndian = mByteSwap;
        unsigned unit = 0;
        if (!ReadUTF16Unit(littleEndian, unit, malformed))
            return false;
        // Bytes FE FF read as FEFF and are skipped; FF FE read as FFFE, set mByteSwap and are
        // skipped too.
        if (mEncoding == ENCODING_UTF16 && mFirstChar) {
            mFirstChar = false;
            if (unit == kByteOrderMark)
                continue;
            if (unit == kSwappedByteOrderMark) {
                mByteSwap = true;
                continue;
            }
        }
        if (IsHighSurrogate(unit)) {
            unsigned low = 0;
            if (!ReadUTF16Unit(littleEndian, low, malformed) || !IsLowSurrogate(low)) {
                malformed = true;
                return false;
            }
            // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        ch = static_cast<wchar_t>(unit);
        return true;
    }
}

} // namespace Tolo
