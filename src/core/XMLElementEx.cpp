/*
 * Turns attribute text into ints, floats and bools, and offers three getter forms over an
 * element's attributes. Each parser returns the default on bad text unless strict, when it throws
 * a ZorvException naming the kind expected. Plain getters return a default for a missing
 * attribute, Req getters throw "parameter required", and IfPresent getters report presence and
 * write the value. mStrict decides whether bad text throws in the plain and IfPresent forms; Req
 * forms are always strict.
 */
#include "core/XMLElementEx.h"

#include "core/ToloCommon.h"
#include "core/ZorvException.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Tolo {

namespace {

// Matched without case by ZorvParseBool, so "YES" and "Off" match; "1" and "0" are the only
// numeric forms.
const char* const kTrueWords[] = {"true", "on", "yes", "1"};
const char* const kFalseWords[] = {"false", "off", "no", "0"};
// Only this lower-case prefix picks base 16; "0X1f" goes to the decimal branch and reads as 0.
const char* const kHexPrefix = "0x";

// A null name gives "Integer expected"; otherwise the name follows in brackets.
[[noreturn]] void ThrowExpected(const char* kind, const char* name) {
    if (name != nullptr)
        ThrowZorvException("%s expected (%s)", kind, name);
    ThrowZorvException("%s expected", kind);
}

} // namespace

int ZorvParseInt(const char* value, const char* name, bool strict, int def) {
    // Same acceptance as scanning with "%x" after a "0x" prefix and "%d" otherwise (leading white
    // space, a sign, trailing text ignored), without the undefined result of an overflow.
    char* end = nullptr;
    int result = 0;
    errno = 0;
    if (std::strncmp(value, kHexPrefix, std::strlen(kHexPrefix)) == 0) {
        // Only the low 32 bits are kept, so "0xFFFFFFFF" wraps to -1 and longer hex text is cut.
        const unsigned long parsed = std::strtoul(value, &end, 16);
        result = static_cast<int>(static_cast<uint32_t>(parsed));
    } else {
        const long parsed = std::strtol(value, &end, 10);
        // Out-of-range decimal text clamps, so "99999999999" gives INT32_MAX.
        if (parsed > INT32_MAX)
            result = INT32_MAX;
        else if (parsed < INT32_MIN)
            result = INT32_MIN;
        else
            result = static_cast<int>(parsed);
    }
    // Only text with no number at the start fails, as with "abc" or an empty string; "12abc" still
    // gives 12.
    if (end == value) {
        if (strict)
            ThrowExpected("Integer", name);
        return def;
    }
    return result;
}

float ZorvParseFloat(const char* value, const char* name, bool strict, float def) {
    char* end = nullptr;
    // strtof also accepts inf, nan and hex floats, and out-of-range text gives a huge value or
    // zero rather than failing.
    const float result = std::strtof(value, &end);
    if (end == value) {
        if (strict)
            ThrowExpected("Float", name);
        return def;
    }
    return result;
}

bool ZorvParseBool(const char* value, const char* name, bool strict, bool def) {
    for (const char* word : kTrueWords)
        if (stricmp(value, word) == 0)
            return true;
    for (const char* word : kFalseWords)
        if (stricmp(value, word) == 0)
            return false;
    // The match is exact apart from case, so "2" or " yes" with a leading space is rejected.
    if (strict)
        ThrowExpected("Boolean", name);
    return def;
}

// A backslash is dropped and the next character kept, except that backslash-n becomes a line feed;
// for example a\tb gives atb.
ToloString ParseStrWithEscapes(const char* text) {
    ToloString result;
    for (const char* p = text; *p != '\0'; ++p) {
        // A backslash as the very last character is copied as written.
        if (*p != '\\' || p[1] == '\0') {
            result += *p;
            continue;
        }
        // Two backslashes in a row give one.
        ++p;
        result += *p == 'n' ? '\n' : *p;
    }
    return result;
}

// The pointer stays valid only while the attribute remains in the map; null when absent.
const ToloString* XMLElementEx::Find(const ToloString& name) const {
    const auto found = mAttributes.find(name);
    return found == mAttributes.end() ? nullptr : &found->second;
}

// Throws before any parsing when the attribute is missing.
const ToloString& XMLElementEx::Require(const ToloString& name) const {
    const ToloString* value = Find(name);
    if (value == nullptr)
        ThrowZorvException("%s parameter required", name.c_str());
    return *value;
}

// Whether a failure text names the attribute differs between getters; the game's error reports
// rely on exactly these texts.
int XMLElementEx::GetInt(const ToloString& name, int def) const {
    // No name is passed, so bad text throws plain "Integer expected", unlike the float and bool
    // getters.
    const ToloString* value = Find(name);
    return value == nullptr ? def : ZorvParseInt(value->c_str(), nullptr, mStrict, def);
}

// Parsed strictly, so unparsable text always throws, still without the attribute's name.
int XMLElementEx::GetIntReq(const ToloString& name) const {
    return ZorvParseInt(Require(name).c_str(), nullptr, true, 0);
}

bool XMLElementEx::GetIntIfPresent(const ToloString& name, int& out) const {
    const ToloString* value = Find(name);
    if (value == nullptr)
        return false;
    // Bad text in non-strict mode sets out to 0 and still returns true.
    out = ZorvParseInt(value->c_str(), name.c_str(), mStrict, 0);
    return true;
}

float XMLElementEx::GetFloat(const ToloString& name, float def) const {
    const ToloString* value = Find(name);
    return value == nullptr ? def : ZorvParseFloat(value->c_str(), name.c_str(), mStrict, def);
}

float XMLElementEx::GetFloatReq(const ToloString& name) const {
    return ZorvParseFloat(Require(name).c_str(), name.c_str(), true, 0.0f);
}

bool XMLElementEx::GetFloatIfPresent(const ToloString& name, float& out) const {
    const ToloString* value = Find(name);
    if (value == nullptr)
        return false;
    // As with ints, non-strict bad text writes 0.0 and returns true.
    out = ZorvParseFloat(value->c_str(), name.c_str(), mStrict, 0.0f);
    return true;
}

bool XMLElementEx::GetBool(const ToloString& name, bool def) const {
    const ToloString* value = Find(name);
    return value == nullptr ? def : ZorvParseBool(value->c_str(), name.c_str(), mStrict, def);
}

bool XMLElementEx::GetBoolReq(const ToloString& name) const {
    return ZorvParseBool(Require(name).c_str(), name.c_str(), true, false);
}

bool XMLElementEx::GetBoolIfPresent(const ToloString& name, bool& out) const {
    const ToloString* value = Find(name);
    if (value == nullptr)
        return false;
    out = ZorvParseBool(value->c_str(), name.c_str(), mStrict, false);
    return true;
}

const ToloString& XMLElementEx::GetString(const ToloString& name) const {
    const ToloString* value = Find(name);
    // Missing and present-but-empty look alike here; GetStringIfPresent tells them apart.
    return value == nullptr ? gEmptyStr : *value;
}

const ToloString& XMLElementEx::GetStringReq(const ToloString& name) const { return Require(name); }

bool XMLElementEx::GetStringIfPresent(const ToloString& name, ToloString& out) const {
    const ToloString* value = Find(name);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

// An empty value, or one of only spaces, tabs, CR and LF, gives false.
bool XMLElementEx::HasNonWhitespace() const { return mValue.find_first_not_of(" \r\n\t") != ToloString::npos; }

} // namespace Tolo
