// Text conversion, case, trimming, formatting, number parsing and entity coding.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <vector>

#include "core/ToloCommon.h"

namespace Tolo {

namespace {

// The C library's character classes take unsigned byte values; a plain char above 127
// would be negative.
// The classic-locale lower case of a byte (the program never changes its locale); a table,
// since the case-insensitive maps compare through it byte by byte.
struct LowerTable {
    unsigned char lower[256];
    constexpr LowerTable() : lower() {
        for (int i = 0; i < 256; ++i)
            lower[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + ('a' - 'A') : i);
    }
};
// Built at compile time, so it is filled before any dynamic initialiser can compare; only 'A'
// through 'Z' change, and every other byte, including those above 127, maps to itself.
constexpr LowerTable kLowerTable;

// Yields 0 to 255, so differences of two results order bytes above 127 after ASCII.
int LowerByte(char c) { return kLowerTable.lower[static_cast<unsigned char>(c)]; }

char UpperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char LowerChar(char c) { return static_cast<char>(LowerByte(c)); }
wchar_t UpperChar(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
wchar_t LowerChar(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Maps each code unit of a copy one for one, so the length never changes.
template <class Str, class F>
Str MapChars(const Str& text, F f) {
    Str result(text);
    for (auto& c : result)
        c = f(c);
    return result;
}

// The trailing scan stops at first, so text of only whitespace gives an empty string.
template <class Str>
Str TrimImpl(const Str& text) {
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Accepts an optional '-', then decimal digits, or hex digits after an 'x' or 'X' in the second
// position while the value is still 0: "0x1F" gives 31. A '+', a space or any other character
// fails and leaves *out at 0.
template <class Str>
bool StringToIntImpl(const Str& text, int* out) {
    *out = 0;
    if (text.empty())
        return false;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    // Unsigned so that overflow wraps around instead of being undefined.
    uint32_t value = 0;
    bool hex = false;
    for (; i < text.size(); ++i) {
        const auto c = text[i];
        if (i == 1 && value == 0 && (c == 'x' || c == 'X')) {
            hex = true;
        } else if (c >= '0' && c <= '9') {
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            value = value * 16 + static_cast<uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            value = value * 16 + static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    // Negation happens in unsigned arithmetic, wrapping modulo 2^32 instead of overflowing.
    if (negative)
        value = 0u - value;
    *out = static_cast<int>(value);
    return true;
}

// Plain decimal only: an optional '-', digits and at most one '.', with no exponent, '+' or
// spaces. Each fractional digit is scaled by a factor that shrinks tenfold per place, so "2.5" is
// 2 + 5 * 0.1.
template <class Str>
bool StringToDoubleImpl(const Str& text, double* out) {
    *out = 0.0;
    if (text.empty())
        return false;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    double value = 0.0;
    bool afterPoint = false;
    double factor = 0.1;
    for (; i < text.size(); ++i) {
        const auto c = text[i];
        if (c >= '0' && c <= '9') {
            const int digit = static_cast<int>(c - '0');
            if (afterPoint) {
                value += digit * factor;
                factor /= 10.0;
            } else {
                value = value * 10.0 + digit;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            return false;
        }
    }
    *out = negative ? -value : value;
    return true;
}

// Escapes the five XML specials as named entities and a newline as "&cr;", which the decoder maps
// back to '\n'. The entity texts are Char arrays so one template serves narrow and wide strings.
template <class Str>
Str XMLEncodeImpl(const Str& text) {
    using Char = typename Str::value_type;
    static const Char kLt[] = {'&', 'l', 't', ';', 0};
    static const Char kGt[] = {'&', 'g', 't', ';', 0};
    static const Char kAmp[] = {'&', 'a', 'm', 'p', ';', 0};
    static const Char kQuot[] = {'&', 'q', 'u', 'o', 't', ';', 0};
    static const Char kApos[] = {'&', 'a', 'p', 'o', 's', ';', 0};
    static const Char kCr[] = {'&', 'c', 'r', ';', 0};
    static const Char kNbsp[] = {'&', 'n', 'b', 's', 'p', ';', 0};
    Str result;
    result.reserve(text.size());
    bool inSpaceRun = false;
    for (const Char c : text) {
        // Only the first space of a run stays a space, so XML whitespace folding
        // cannot shrink the run on the way back.
        if (c == ' ') {
            // Three spaces become a space and two "&nbsp;", and the decoder turns each "&nbsp;"
            // back into a plain space.
            if (inSpaceRun)
                result += kNbsp;
            else
                result += c;
            inSpaceRun = true;
            continue;
        }
        inSpaceRun = false;
        switch (c) {
        case '<':
            result += kLt;
            break;
        case '>':
            result += kGt;
            break;
        case '&':
            result += kAmp;
            break;
        case '"':
            result += kQuot;
            break;
        case '\'':
            result += kApos;
            break;
        case '\n':
            result += kCr;
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

struct Entity {
    const char* name;
    char value;
};

// "nbsp" decodes to a plain space and "crlf" to a single '\n', so every entity shrinks to one
// character.
constexpr Entity kEntities[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'}, {"crlf", '\n'},
};

// True only when [start, end) spells the whole name, since i must land exactly on end: "cr" does
// not match the name "crlf".
template <class Str>
bool NameIs(const Str& text, size_t start, size_t end, const char* name) {
    size_t i = start;
    for (; *name != 0; ++name, ++i) {
        if (i >= end || text[i] != static_cast<typename Str::value_type>(*name))
            return false;
    }
    return i == end;
}

// Decoding never lengthens the text, so it is done in place: the write position trails the
// read position, and what is still to be read is untouched.
template <class Str>
void XMLDecodeInPlaceImpl(Str& text) {
    using Char = typename Str::value_type;
    // Text without '&' returns untouched; before the first '&' the read and write positions
    // coincide, so that part is not copied.
    size_t in = text.find(static_cast<Char>('&'));
    if (in == Str::npos)
        return;
    size_t out = in;
    // Once no ';' follows, none follows any later '&' either.
    bool semicolonAhead = true;
    for (; in < text.size(); ++in) {
        const Char c = text[in];
        if (c != '&') {
            text[out++] = c;
            continue;
        }
        // Only the first ';' after the '&' closes the name; after one failed search no later '&'
        // searches again.
        const size_t semi = semicolonAhead ? text.find(static_cast<Char>(';'), in + 1) : Str::npos;
        if (semi == Str::npos) {
            semicolonAhead = false;
            text[out++] = c;
            continue;
        }
        // An unknown name leaves a single '&' and drops the name with its ';'.
        Char decoded = '&';
        for (const Entity& e : kEntities) {
            if (NameIs(text, in + 1, semi, e.name)) {
                // Through unsigned char so the byte widens without sign extension in the wide
                // form.
                decoded = static_cast<Char>(static_cast<unsigned char>(e.value));
                break;
            }
        }
        text[out++] = decoded;
        in = semi;
    }
    text.resize(out);
}

template <class Str>
Str XMLDecodeImpl(const Str& text) {
    Str result = text;
    XMLDecodeInPlaceImpl(result);
    return result;
}

// The formatting attempts of vformat: a stack buffer, then heap buffers that double.
constexpr size_t kFormatStackSize = 160;
// Heap attempts are 320, 640 and so on up to 320 * 2^12 = 1,310,720 bytes.
constexpr size_t kFormatFirstHeapSize = 320;
constexpr int kFormatHeapAttempts = 13;

} // namespace

std::string StringToToloString(const std::string& text) { return text; }
std::string ToloStringToString(const std::string& text) { return text; }

// Each byte becomes the code unit of the same value, 0 to 255, through unsigned char so bytes
// above 127 stay positive; no multi-byte decoding is done.
std::wstring StringToWString(const std::string& text) {
    std::wstring result;
    result.reserve(text.size());
    for (const char c : text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return result;
}

std::wstring ToloStringToWString(const std::string& text) { return StringToWString(text); }

// Keeps only the low 8 bits of each code unit, so only text whose values are at most 255 survives
// the trip back unchanged.
std::string WStringToString(const std::wstring& text) {
    std::string result;
    result.reserve(text.size());
    for (const wchar_t c : text)
        result += static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(c) & 0xFF));
    return result;
}

std::string WStringToToloString(const std::wstring& text) { return WStringToString(text); }

std::string StringToUpper(const std::string& text) {
    return MapChars(text, [](char c) { return UpperChar(c); });
}
std::string StringToLower(const std::string& text) {
    return MapChars(text, [](char c) { return LowerChar(c); });
}
std::wstring StringToUpper(const std::wstring& text) {
    return MapChars(text, [](wchar_t c) { return UpperChar(c); });
}
std::wstring StringToLower(const std::wstring& text) {
    return MapChars(text, [](wchar_t c) { return LowerChar(c); });
}
std::string Upper(const std::string& text) { return StringToUpper(text); }
std::string Lower(const std::string& text) { return StringToLower(text); }
std::wstring Upper(const std::wstring& text) { return StringToUpper(text); }
std::wstring Lower(const std::wstring& text) { return StringToLower(text); }

std::string Trim(const std::string& text) { return TrimImpl(text); }
std::wstring Trim(const std::wstring& text) { return TrimImpl(text); }

// Erases, in place, the trailing run of characters found in set; when every character is in set,
// find_last_not_of gives npos and the string is emptied.
std::string& inlineRTrim(std::string& text, const std::string& set) {
    const size_t keep = text.find_last_not_of(set);
    text.erase(keep == std::string::npos ? 0 : keep + 1);
    return text;
}

std::string IntToString(int value) { return StrFormat("%d", value); }

std::string StrFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = vformat(format, args);
    va_end(args);
    return result;
}

// vsnprintf returns the full length it needed, whatever the buffer size; a negative result is an
// encoding or format error and yields an empty string.
std::string vformat(const char* format, va_list args) {
    // Each attempt formats the arguments from their beginning through its own copy.
    va_list attempt;
    va_copy(attempt, args);
    char stackBuffer[kFormatStackSize];
    int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, attempt);
    va_end(attempt);
    if (length < 0)
        return std::string();
    // Strictly less, as the terminator needs a byte: 160 characters do not fit the 160-byte buffer
    // and go on to the heap.
    if (static_cast<size_t>(length) < sizeof stackBuffer)
        return std::string(stackBuffer, static_cast<size_t>(length));

    std::vector<char> heap;
    size_t capacity = kFormatFirstHeapSize;
    for (int i = 0; i < kFormatHeapAttempts; ++i, capacity *= 2) {
        heap.resize(capacity);
        va_copy(attempt, args);
        length = std::vsnprintf(heap.data(), heap.size(), format, attempt);
        va_end(attempt);
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < heap.size())
            return std::string(heap.data(), static_cast<size_t>(length));
    }
    // Longer than the largest attempt: the length is known, so format once at full size
    // rather than hand back a cut text.
    heap.resize(static_cast<size_t>(length) + 1);
    va_copy(attempt, args);
    length = std::vsnprintf(heap.data(), heap.size(), format, attempt);
    va_end(attempt);
    if (length < 0)
        return std::string();
    return std::string(heap.data(), static_cast<size_t>(length));
}

std::wstring StrFormat(const wchar_t*, ...) { return std::wstring(); }
std::wstring vformat(const wchar_t*, va_list) { return std::wstring(); }

// Folds case for ASCII letters only and returns the difference of the folded bytes, signed like
// strcmp. A string that ends first sorts first, its 0 byte against the other's folded byte:
// stricmp("ab", "ABC") returns 0 - 'c', negative.
int stricmp(const char* a, const char* b) {
    // Equal bytes need no folding; keys in one map mostly share long prefixes.
    for (;; ++a, ++b) {
        if (*a == *b) {
            if (*a == 0)
                return 0;
            continue;
        }
        const int lowerA = LowerByte(*a);
        const int lowerB = LowerByte(*b);
        if (lowerA != lowerB || *a == 0 || *b == 0)
            return lowerA - lowerB;
    }
}

// Index of the first case-insensitive match, or -1. An empty pattern matches at 0 in non-empty
// text, while empty text gives -1 even for an empty pattern.
int StrFindNoCase(const char* text, const char* pattern) {
    if (*text == 0)
        return -1;
    for (int start = 0; text[start] != 0; ++start) {
        int i = 0;
        while (pattern[i] != 0 && text[start + i] != 0 && LowerByte(text[start + i]) == LowerByte(pattern[i]))
            ++i;
        if (pattern[i] == 0)
            return start;
        if (text[start + i] == 0)
            return -1; // the rest of the text is shorter than the pattern
    }
    return -1;
}

// Compares at most maxLength characters, so a longer prefix passes on its first maxLength
// characters alone; maxLength 0 or below always yields true.
bool StrPrefixNoCase(const char* text, const char* prefix, int maxLength) {
    for (int i = 0; i < maxLength; ++i) {
        if (prefix[i] == 0)
            return true;
        if (text[i] == 0 || LowerByte(text[i]) != LowerByte(prefix[i]))
            return false;
    }
    return true;
}

bool StringToInt(const std::string& text, int* out) { return StringToIntImpl(text, out); }
bool StringToInt(const std::wstring& text, int* out) { return StringToIntImpl(text, out); }
bool StringToDouble(const std::string& text, double* out) { return StringToDoubleImpl(text, out); }
bool StringToDouble(const std::wstring& text, double* out) { return StringToDoubleImpl(text, out); }

// Negative values give an empty string. A separator goes before each digit whose count of digits
// from there to the end is a multiple of three: 1234567 has 7 digits, so separators fall before
// indices 1 and 4, giving 1,234,567 with ','.
std::string CommaSeperate(int value) {
    if (value < 0)
        return std::string();
    const std::string digits = std::to_string(value);
    // A separator of 0 means no grouping.
    if (gToloCommaChar == 0)
        return digits;
    std::string result;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += gToloCommaChar;
        result += digits[i];
    }
    return result;
}

std::string XMLEncodeString(const std::string& text) { return XMLEncodeImpl(text); }
std::wstring XMLEncodeString(const std::wstring& text) { return XMLEncodeImpl(text); }
std::string XMLDecodeString(const std::string& text) { return XMLDecodeImpl(text); }
std::wstring XMLDecodeString(const std::wstring& text) { return XMLDecodeImpl(text); }
void XMLDecodeInPlace(std::string& text) { XMLDecodeInPlaceImpl(text); }

// Space becomes '+', the listed characters a '%' and two upper-case hex digits, so '&' (0x26)
// becomes "%26"; every other byte, letters, '=' and bytes above 127 included, is copied unchanged.
std::string URLEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : text) {
        switch (c) {
        case ' ':
            result += '+';
            break;
        case '\t':
        case '\n':
        case '\r':
        case '%':
        case '&':
        case '+':
        case '?': {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
            break;
        }
        default:
            result += c;
            break;
        }
    }
    return result;
}

// Replaces %name% by its value from the map, or by nothing for an unknown name, one pair per pass
// from the start of the text; a lone '%' ends the loop. With a -> "x", "%a% and %b%" becomes "x
// and ".
std::string Evaluate(const std::string& text, const std::map<std::string, std::string>& values) {
    std::string result = text;
    // Each pass searches afresh, so a value containing '%' is scanned again; the cap keeps that
    // from looping forever.
    for (int replaced = 0; replaced < kMaxEvaluateReplacements; ++replaced) {
        const size_t open = result.find('%');
        if (open == std::string::npos)
            break;
        // The first two '%' form the pair, so in "50% off %a%" the name looked up is " off ".
        const size_t close = result.find('%', open + 1);
        if (close == std::string::npos)
            break;
        const auto found = values.find(result.substr(open + 1, close - open - 1));
        result.replace(open, close - open + 1, found != values.end() ? found->second : std::string());
    }
    return result;
}

} // namespace Tolo
