/*
 * Tests Base64 encoding with padding and a lenient decoder. Encode wraps Base64Encode, which
 * writes into a string. Decode wraps Base64Decode, which returns an array that the unique_ptr here
 * owns, plus its length through an out parameter. A null result becomes "<null>", so the tests can
 * compare it as text.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tolo;

namespace {
std::string Encode(const std::string& bytes) {
    // Starting from "stale" shows that Base64Encode replaces the output rather than appending to
    // it; Encode("") must come back empty.
    std::string out = "stale";
    Base64Encode(bytes.data(), static_cast<int>(bytes.size()), out);
    return out;
}

// The decoded bytes, or "<null>".
std::string Decode(const std::string& text) {
    int length = -1;
    // Using the array form of unique_ptr means the result is freed with delete[].
    std::unique_ptr<unsigned char[]> bytes(Base64Decode(text, length));
    if (!bytes)
        return "<null>";
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(length));
}
} // namespace

TEST(Base64Test, EncodesWithPadding) {
    EXPECT_EQ(Encode(""), "");
    // One input byte gives two characters and two padding marks; three bytes fill four characters
    // with no padding.
    EXPECT_EQ(Encode("a"), "YQ==");
    EXPECT_EQ(Encode("ab"), "YWI=");
    EXPECT_EQ(Encode("abc"), "YWJj");
    EXPECT_EQ(Encode("abcd"), "YWJjZA==");
    EXPECT_EQ(Encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
    EXPECT_EQ(Encode(std::string(3, '\0')), "AAAA");
}

TEST(Base64Test, DecodesLeniently) {
    EXPECT_EQ(Decode("YWJj"), "abc");
    EXPECT_EQ(Decode("YWI="), "ab");
    EXPECT_EQ(Decode("YQ=="), "a");
    EXPECT_EQ(Decode("+/+/"), std::string("\xFB\xFF\xBF", 3));
    // Empty text, and any length that is not a multiple of four, give null.
    EXPECT_EQ(Decode(""), "<null>");
    EXPECT_EQ(Decode("YWJ"), "<null>");
    EXPECT_EQ(Decode("YWJjZ"), "<null>");
    // Any other character reads as 63, as "/" does.
    EXPECT_EQ(Decode("!!!!"), std::string(3, '\xFF'));
    EXPECT_EQ(Decode("a-b_"), Decode("a/b/"));
    // Padding counts only at the end: its bits are 63 wherever it stands.
    EXPECT_EQ(Decode("===="), std::string(1, '\xFF'));
    // "=" counts as six one bits and each "A" as six zeros, so the first byte is 111111 followed
    // by 00, which is 0xFC.
    EXPECT_EQ(Decode("=AAA"), std::string("\xFC\x00\x00", 3));
}

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 255u, 256u})
        EXPECT_EQ(Decode(Encode(bytes.substr(0, length))), bytes.substr(0, length)) << length;
}
