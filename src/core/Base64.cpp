/*
 * Encodes three bytes at a time into four characters and decodes four characters back into three
 * bytes, packing each group into a 24-bit integer. Decoding checks only the length of the text,
 * not its characters.
 */
#include "core/Base64.h"

#include <climits>
#include <cstdint>

namespace Tolo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kLenientValue = 63;

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    // Every other character, "/" and "=" included, decodes as 63; the padding bits it adds land
    // only in the bytes that the length adjustment at the end drops.
    return kLenientValue;
}

} // namespace

void Base64Encode(const void* data, int length, std::string& out) {
    out.clear();
    if (length <= 0)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Four characters per started group of three; for example, 5 bytes reserve (5+2)/3*4 = 8.
    out.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);
    for (int i = 0; i < length; i += 3) {
        const int left = length - i;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= bytes[i + 2];
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        // In the last group, one byte left gives two characters and "==", two give three and "=";
        // "A" (65) makes group 0x410000 and encodes as "QQ==".
        out += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
}

unsigned char* Base64Decode(const std::string& text, int& length) {
    const std::size_t size = text.size();
    // The decoded length must fit the int the caller gets back.
    if (size == 0 || size % 4 != 0 || size / 4 * 3 > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    const std::size_t bytes = size / 4 * 3;
    auto* out = new unsigned char[bytes];
    for (std::size_t i = 0, o = 0; i < size; i += 4, o += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(DecodeChar(text[i])) << 18 |
                                    static_cast<std::uint32_t>(DecodeChar(text[i + 1])) << 12 |
                                    static_cast<std::uint32_t>(DecodeChar(text[i + 2])) << 6 |
                                    static_cast<std::uint32_t>(DecodeChar(text[i + 3]));
        out[o] = static_cast<unsigned char>(group >> 16);
        out[o + 1] = static_cast<unsigned char>(group >> 8);
        out[o + 2] = static_cast<unsigned char>(group);
    }
    length = static_cast<int>(bytes);
    // Each trailing "=" shortens the reported length, so "QQ==" gives 3-2 = 1, although the array
    // still holds all three bytes.
    if (text[size - 1] == '=') {
        --length;
        if (text[size - 2] == '=')
            --length;
    }
    return out;
}

} // namespace Tolo
