/*
 * Moves a cursor (mPos) forward through a borrowed NUL-terminated text. Each reader first skips
 * whitespace or delimiters, then consumes one token and leaves mPos just after it, so calls chain
 * in reading order. The terminating zero is never stepped past.
 */
#include "core/StringParser.h"

#include <cctype>
#include <cstring>

namespace Tolo {

namespace {

bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

// strchr also finds the terminating zero, which must never count as a delimiter.
bool IsDelim(char ch, const char* delims) { return ch != '\0' && std::strchr(delims, ch) != nullptr; }

} // namespace

void StringParser::SetString(const char* text) {
    // Null becomes an empty text, so every method can read mText[mPos] without a null check.
    mText = text != nullptr ? text : "";
    mPos = 0;
}

void StringParser::SkipWhitespace() {
    while (IsSpace(mText[mPos]))
        ++mPos;
}

void StringParser::SkipNonWhitespace() {
    while (mText[mPos] != '\0' && !IsSpace(mText[mPos]))
        ++mPos;
}

void StringParser::SkipDelims(const char* delims) {
    while (IsDelim(mText[mPos], delims))
        ++mPos;
}

// The token runs to the next delimiter or the end, and the cursor stops on that delimiter. For
// example, "a,b" with "," gives "a"; a second call with skipDelims true gives "b".
ToloString StringParser::ReadString(const char* delims, bool skipDelims) {
    if (skipDelims)
        SkipDelims(delims);
    else
        SkipWhitespace();
    const uint32_t start = mPos;
    while (mText[mPos] != '\0' && !IsDelim(mText[mPos], delims))
        ++mPos;
    return ToloString(mText + start, mPos - start);
}

// Leading whitespace is consumed even on failure. With no digit after an optional '-', def is
// returned and the cursor stays there; " -12x" gives -12 with the cursor on 'x'.
int StringParser::ReadInt(int def) {
    SkipWhitespace();
    uint32_t pos = mPos;
    const bool negative = mText[pos] == '-';
    if (negative)
        ++pos;
    if (!std::isdigit(static_cast<unsigned char>(mText[pos])))
        return def;
    // Unsigned arithmetic wraps like the 32-bit value the files were written for.
    uint32_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(mText[pos]))) {
        value = value * 10 + static_cast<uint32_t>(mText[pos] - '0');
        ++pos;
    }
    mPos = pos;
    // "-5" gives 0u - 5 = 4294967291, which the cast turns back into -5.
    return static_cast<int>(negative ? 0u - value : value);
}

bool StringParser::CheckNextCharWS(char ch) {
    SkipWhitespace();
    // Refusing '\0' keeps a match from stepping past the end.
    if (ch == '\0' || mText[mPos] != ch)
        return false;
    ++mPos;
    return true;
}

bool StringParser::FindWord(const char* word) {
    const size_t length = std::strlen(word);
    for (;;) {
        SkipWhitespace();
        if (mText[mPos] == '\0')
            return false;
        // A match must start a token and be followed by whitespace, so a word ending the text, or
        // an empty word, is never found.
        if (std::strncmp(mText + mPos, word, length) == 0 && IsSpace(mText[mPos + length])) {
            mPos += static_cast<uint32_t>(length);
            return true;
        }
        SkipNonWhitespace();
    }
}

void StringParser::GotoNextLine() {
    while (mText[mPos] != '\0') {
        // The cursor ends just past the newline.
        if (mText[mPos++] == '\n')
            return;
    }
}

} // namespace Tolo
