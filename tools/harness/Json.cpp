/*
 * Implements the Json value: builders for arrays and objects, lookup, a writer with compact and
 * indented forms, and the path parser and walker that scripts use to pick values out of a dump.
 * Strings go through QuoteJson, which copies valid UTF-8 sequences unchanged and escapes quotes,
 * backslashes, control bytes and invalid bytes. Object members are ordered key/value pairs, so
 * lookups are linear and output follows insertion order.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kIndentStep = 2;

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned codePoint = 0;
    // The ranges leave out 0xC0 and 0xC1, which could only start overlong two-byte forms, and 0xF5
    // and up, which lie past U+10FFFF; a lone continuation byte (0x80 to 0xBF) also gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and UTF-16
    // surrogates.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

void AppendCodePoint(std::string* out, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "\\u%04x", value);
    *out += buffer;
}

} // namespace

Json Json::MakeArray() {
    Json json;
    json.mType = Type::Array;
    return json;
}

Json Json::MakeObject() {
    Json json;
    json.mType = Type::Object;
    return json;
}

Json& Json::Push(Json value) {
    mItems.push_back(std::move(value));
    return mItems.back();
}

// The returned reference lasts only until the next Set adds a member, because the vector may
// reallocate; Push is the same.
Json& Json::Set(const std::string& key, Json value) {
    for (auto& member : mMembers) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    mMembers.emplace_back(key, std::move(value));
    return mMembers.back().second;
}

// Find and At give null on a value of the wrong type, so a path through a scalar fails.
const Json* Json::Find(const std::string& key) const {
    if (mType != Type::Object)
        return nullptr;
    for (const auto& member : mMembers) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

const Json* Json::At(size_t index) const {
    if (mType != Type::Array || index >= mItems.size())
        return nullptr;
    return &mItems[index];
}

std::string QuoteJson(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up are copied as a whole valid sequence or escaped one at a time, so a
        // bad byte does not swallow the bytes after it.
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                AppendCodePoint(&out, c);
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
                AppendCodePoint(&out, c);
            else
                out += static_cast<char>(c);
            break;
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string Json::ToCompactText() const {
    std::string out;
    Write(&out, -1);
    return out;
}

std::string Json::ToText() const {
    std::string out;
    Write(&out, 0);
    out += '\n';
    return out;
}

// indent -1 writes one line; otherwise the nesting depth of this value.
void Json::Write(std::string* out, int indent) const {
    const bool pretty = indent >= 0;
    // In pretty mode a newline plus depth * 2 spaces; in compact mode nothing.
    const auto newLine = [&](int depth) {
        if (pretty)
            *out += '\n' + std::string(static_cast<size_t>(depth * kIndentStep), ' ');
    };
    const int inner = pretty ? indent + 1 : -1;
    switch (mType) {
    case Type::Null:
        *out += "null";
        break;
    case Type::Bool:
        *out += mBool ? "true" : "false";
        break;
    case Type::Integer:
        *out += std::to_string(mInteger);
        break;
    case Type::Number: {
        if (!std::isfinite(mNumber)) {
            *out += "null";
            break;
        }
        // 32 bytes hold the shortest form of any float.
        char buffer[32];
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), mNumber);
        out->append(buffer, written.ptr);
        break;
    }
    case Type::String:
        *out += QuoteJson(mString);
        break;
    case Type::Array:
        *out += '[';
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (i > 0)
                *out += ',';
            newLine(inner);
            mItems[i].Write(out, inner);
        }
        // Empty arrays and objects stay as [] and {} with no inner line break.
        if (!mItems.empty())
            newLine(indent);
        *out += ']';
        break;
    case Type::Object:
        *out += '{';
        for (size_t i = 0; i < mMembers.size(); ++i) {
            if (i > 0)
                *out += ',';
            newLine(inner);
            *out += QuoteJson(mMembers[i].first);
            *out += pretty ? ": " : ":";
            mMembers[i].second.Write(out, inner);
        }
        if (!mMembers.empty())
            newLine(indent);
        *out += '}';
        break;
    }
}

// Reads left to right; after the first step, each step must open with '.' for a key or '[' for an
// index. "a.b[2]" gives key a, key b, index 2; "a..b" fails with an empty key, and "[0]" fails
// because it does not start with a key.
bool ParseJsonPath(const std::string& path, std::vector<JsonPathStep>* steps, std::string* error) {
    steps->clear();
    size_t i = 0;
    const auto fail = [&](const std::string& why) {
        *error = "bad path '" + path + "': " + why;
        return false;
    };
    while (i < path.size()) {
        if (!steps->empty()) {
            if (path[i] == '.') {
                ++i;
                if (i == path.size())
                    return fail("empty key");
            } else if (path[i] != '[') {
                return fail("expected '.' or '[' at position " + std::to_string(i));
            }
        }
        if (i < path.size() && path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string::npos || close == i + 1)
                return fail("unclosed or empty index");
            JsonPathStep step;
            step.mIsIndex = true;
            for (size_t k = i + 1; k < close; ++k) {
                // A digit is refused once the value so far passes 1000000, so the largest index
                // accepted is 10000009, far inside size_t.
                if (path[k] < '0' || path[k] > '9' || step.mIndex > 1000000)
                    return fail("index is not a number");
                step.mIndex = step.mIndex * 10 + static_cast<size_t>(path[k] - '0');
            }
            steps->push_back(step);
            i = close + 1;
            continue;
        }
        // A key runs to the next '.' or '[', so a stray ']' stays part of the key.
        const size_t end = path.find_first_of(".[", i);
        const size_t stop = end == std::string::npos ? path.size() : end;
        if (stop == i)
            return fail("empty key");
        JsonPathStep step;
        step.mKey = path.substr(i, stop - i);
        steps->push_back(step);
        i = stop;
    }
    if (steps->empty() || (*steps)[0].mIsIndex)
        return fail("it must start with a key");
    return true;
}

// Each step must match the value's type: an index on an object or a key on an array gives null.
const Json* FindJsonPath(const Json& root, const std::vector<JsonPathStep>& steps) {
    const Json* at = &root;
    for (const JsonPathStep& step : steps) {
        at = step.mIsIndex ? at->At(step.mIndex) : at->Find(step.mKey);
        if (at == nullptr)
            return nullptr;
    }
    return at;
}

} // namespace Harness
} // namespace Tolo
