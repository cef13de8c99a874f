/*
 * Tests the string helpers: integer and decimal parsing, case-insensitive comparing, searching and
 * map ordering, narrow and wide conversion, case changes and trimming, formatting, thousands
 * grouping, XML and URL escaping, and placeholder expansion. Most tests run a table of cases
 * through the std::string overload and again through the wide one, with the wide text made by
 * StringToWString. The comma test changes the global gToloCommaChar and restores it before
 * returning.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <map>

#include "core/ToloCommon.h"

using namespace Tolo;

TEST(StringHelpersTest, StringToInt) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Failing cases expect 0, so a failed parse must still write 0 to the output. "-x10" is read
    // as hex because 'x' is second; "4294967297" is 2^32 + 1, so wrapping at 32 bits leaves 1;
    // "0x80000000" lands on INT_MIN.
    const Case cases[] = {
        {"", false, 0},
        {"0", true, 0},
        {"123", true, 123},
        {"-45", true, -45},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"0x", true, 0},
        {"-x10", true, -16}, // the '-' is the first character, so 'x' is second
        {"-0x10", false, 0}, // 'x' in third place
        {"x10", false, 0},
        {"1x2", false, 0}, // value already non-zero
        {"00x1", false, 0},
        {"0xG", false, 0},
        {"12a", false, 0}, // hex digits only after an 'x'
        {"-", true, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"+1", false, 0},
        {"4294967297", true, 1}, // wraps around at 32 bits
        {"0x80000000", true, INT_MIN},
        {"0xFFFFFFFF", true, -1},
    };
    for (const Case& c : cases) {
        // The output starts at 99, so every case proves the function writes it, and the wide
        // overload must match the narrow one exactly.
        int out = 99;
        EXPECT_EQ(StringToInt(std::string(c.text), &out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
        int wideOut = 99;
        EXPECT_EQ(StringToInt(StringToWString(c.text), &wideOut), c.ok) << "wide " << c.text;
        EXPECT_EQ(wideOut, c.value) << "wide " << c.text;
    }
}

TEST(StringHelpersTest, StringToDouble) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Only plain decimals are accepted: no '+', exponent or hex, while "." and "-" alone parse as
    // 0.
    const Case cases[] = {
        {"", false, 0.0},    {"1.5", true, 1.5}, {"-2.25", true, -2.25},   {".5", true, 0.5},     {"3.", true, 3.0},
        {".", true, 0.0},    {"-", true, 0.0},   {"12.125", true, 12.125}, {"1.2.3", false, 0.0}, {"+1", false, 0.0},
        {"1e5", false, 0.0}, {" 1", false, 0.0}, {"0x10", false, 0.0},
    };
    for (const Case& c : cases) {
        double out = 99.0;
        EXPECT_EQ(StringToDouble(std::string(c.text), &out), c.ok) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(out, c.value) << '"' << c.text << '"';
        double wideOut = 99.0;
        EXPECT_EQ(StringToDouble(StringToWString(c.text), &wideOut), c.ok) << "wide " << c.text;
        EXPECT_DOUBLE_EQ(wideOut, c.value) << "wide " << c.text;
    }
}

TEST(StringHelpersTest, StricmpReturnsTheDifferenceOfLoweredBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The exact difference is checked, not just its sign; "abc" against "ab" gives 'c' because the
    // shorter string's terminating zero is what 'c' is compared with.
    const Case cases[] = {
        {"abc", "ABC", 0},     {"Hello", "hellO", 0},     {"a", "b", 'a' - 'b'},
        {"B", "a", 'b' - 'a'}, {"abc", "ab", 'c'},        {"", "a", -'a'},
        {"", "", 0},           {"[", "a", '[' - 'a'},     // '[' sits between the upper and lower letters
        {"A", "[", 'a' - '['}, {"\xE9", "a", 0xE9 - 'a'}, // bytes above 127 compare as unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(stricmp(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// The case folding is a table of the classic locale's tolower: every pair of bytes, high
// bytes included, compares as the C library would fold it.
TEST(StringHelpersTest, StricmpFoldsEveryByteAsTheClassicLocale) {
    // Bytes start at 1 because 0 would end the string. Equal folded first bytes run on to 'x'
    // against 'x' and then the terminators, so the expected 0 holds. ASSERT stops at the first
    // mismatch instead of reporting thousands.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const char left[] = {static_cast<char>(a), 'x', 0};
            const char right[] = {static_cast<char>(b), 'x', 0};
            const int expected = std::tolower(a) - std::tolower(b);
            ASSERT_EQ(stricmp(left, right), expected) << a << " vs " << b;
        }
        const char one[] = {static_cast<char>(a), 0};
        ASSERT_EQ(stricmp(one, ""), std::tolower(a)) << a;
    }
}

// "KEY" lands on the entry made by "Key" and overwrites its value with 2; "apple" sorts before
// "Banana" even though 'B' is below 'a' in ASCII.
TEST(StringHelpersTest, StringLessNoCaseMakesCaseVariantsOneKey) {
    std::map<std::string, int, StringLessNoCase> m;
    m["Key"] = 1;
    m["KEY"] = 2;
    m["apple"] = 3;
    m["Banana"] = 4;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m["key"], 2);
    auto it = m.begin();
    EXPECT_EQ(it->first, "apple");
    EXPECT_EQ((++it)->first, "Banana");
}

TEST(StringHelpersTest, StrFindAndPrefixNoCase) {
    EXPECT_EQ(StrFindNoCase("Hello World", "WORLD"), 6);
    // The partial match at 0 fails on the third character, so the search must retry from index 1.
    // An empty needle matches at 0 in "abc" but gives -1 in an empty haystack.
    EXPECT_EQ(StrFindNoCase("aaab", "AAB"), 1);
    EXPECT_EQ(StrFindNoCase("abc", ""), 0);
    EXPECT_EQ(StrFindNoCase("", ""), -1);
    EXPECT_EQ(StrFindNoCase("", "a"), -1);
    EXPECT_EQ(StrFindNoCase("abc", "abcd"), -1);
    EXPECT_EQ(StrFindNoCase("abc", "x"), -1);

    EXPECT_TRUE(StrPrefixNoCase("Hello", "HE"));
    EXPECT_TRUE(StrPrefixNoCase("abc", ""));
    EXPECT_FALSE(StrPrefixNoCase("He", "Hello"));
    EXPECT_FALSE(StrPrefixNoCase("Hello", "Hx"));
    // The third argument limits how many characters are compared, so "HEXX" matches on "HE" alone.
    EXPECT_TRUE(StrPrefixNoCase("Hello", "HEXX", 2)); // only two characters looked at
    EXPECT_FALSE(StrPrefixNoCase("Hello", "HEXX", 3));
}

TEST(StringHelpersTest, WideConversionsKeepLowEightBits) {
    EXPECT_EQ(StringToWString("\xE9"), std::wstring(1, static_cast<wchar_t>(233)));
    // Only the low byte survives narrowing: 0x20AC becomes 0xAC.
    EXPECT_EQ(WStringToString(std::wstring(1, static_cast<wchar_t>(0x20AC))), "\xAC");
    std::string all;
    for (int i = 1; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(WStringToToloString(ToloStringToWString(all)), all);
}

TEST(StringHelpersTest, CaseAndTrimming) {
    EXPECT_EQ(StringToUpper("abC1-z"), "ABC1-Z");
    EXPECT_EQ(StringToLower("ABc1-Z"), "abc1-z");
    EXPECT_EQ(Upper(std::wstring(L"ab")), L"AB");
    EXPECT_EQ(Lower(std::wstring(L"AB")), L"ab");

    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"  a b \t\n", "a b"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\r\nx\v", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(std::string(c.text)), c.trimmed) << c.text;
        EXPECT_EQ(Trim(StringToWString(c.text)), StringToWString(c.trimmed)) << c.text;
    }

    std::string s = "abc..;;";
    // inlineRTrim removes any mix of the given characters from the end only and returns the
    // trimmed string; the inner '.' of "a.b." stays.
    EXPECT_EQ(inlineRTrim(s, ".;"), "abc");
    s = "..;";
    inlineRTrim(s, ".;");
    EXPECT_EQ(s, "");
    s = "a.b.";
    inlineRTrim(s, ".");
    EXPECT_EQ(s, "a.b");
}

TEST(StringHelpersTest, StrFormatReturnsTheWholeTextAtAnyLength) {
    // Around the stack buffer (160), the first heap size (320) and beyond the largest
    // heap attempt (1,310,720).
    for (size_t length : {0u, 1u, 159u, 160u, 161u, 319u, 320u, 5000u, 1310719u, 1310720u, 2000000u}) {
        const std::string text(length, 'q');
        // Each length must come back whole, never cut at a buffer size.
        EXPECT_EQ(StrFormat("%s", text.c_str()), text) << length;
        // Arguments after the long one must survive every retry.
        EXPECT_EQ(StrFormat("%s|%d|%s", text.c_str(), 42, "end"), text + "|42|end") << length;
    }
    EXPECT_EQ(StrFormat("%d:%02d", 3, 7), "3:07");
    EXPECT_EQ(IntToString(-42), "-42");
    // INT_MIN is printed in full rather than negated into overflow.
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(StrFormat(L"%d", 5), L"");
}

TEST(StringHelpersTest, CommaSeperate) {
    struct Case {
        int value;
        const char* expected;
    };
    // Digits are grouped in threes from the right; negative values are expected to give an empty
    // string.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-5, ""},
        {INT_MIN, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaSeperate(c.value), c.expected) << c.value;

    const char saved = gToloCommaChar;
    gToloCommaChar = '.';
    EXPECT_EQ(CommaSeperate(1234567), "1.234.567");
    // A separator of 0 means no separator at all.
    gToloCommaChar = 0;
    EXPECT_EQ(CommaSeperate(1234567), "1234567");
    gToloCommaChar = saved;
}

TEST(StringHelpersTest, XMLEncodeString) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // In a run of spaces the first stays a space and the rest become &nbsp;, so "a  b" becomes "a
    // &nbsp;b". A line feed becomes &cr;, while \r and \t are kept.
    const Case cases[] = {
        {"a  b<", "a &nbsp;b&lt;"},
        {"   ", " &nbsp;&nbsp;"},
        {"a b c", "a b c"},
        {"x\ny", "x&cr;y"},
        {"&\"'>", "&amp;&quot;&apos;&gt;"},
        {" \n ", " &cr; "}, // a line feed ends a run of spaces
        {"\r\t", "\r\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XMLEncodeString(std::string(c.text)), c.encoded) << c.text;
        EXPECT_EQ(XMLEncodeString(StringToWString(c.text)), StringToWString(c.encoded)) << c.text;
    }
}

TEST(StringHelpersTest, XMLDecodeString) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    // A name runs from '&' to the next ';'. Known names decode to their character and any other
    // name, numeric ones included, leaves just '&'; "&crlf;" gives a single line feed. With no ';'
    // after it, '&' stays as written.
    const Case cases[] = {
        {"&lt;x&gt;&foo;y", "<x>&y"},
        {"a & b", "a & b"},   // no ';' anywhere after the '&'
        {"&amp;lt;", "&lt;"}, // decoded once only
        {"&nbsp;&cr;&crlf;&quot;&apos;", " \n\n\"'"},
        {"&;", "&"},
        {"&LT;", "&"}, // names are case-sensitive
        {"x&", "x&"},
        {"a & b;c", "a &c"}, // the name runs to the next ';' whatever it holds
        {"&#65;", "&"},      // numeric references are not decoded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XMLDecodeString(std::string(c.text)), c.decoded) << c.text;
        EXPECT_EQ(XMLDecodeString(StringToWString(c.text)), StringToWString(c.decoded)) << c.text;
    }
}

TEST(StringHelpersTest, XMLEncodingRoundTripsEveryByte) {
    std::string all;
    for (int i = 1; i < 256; ++i)
        all += static_cast<char>(i);
    // Every byte from 1 to 255, runs of spaces around line feeds, and text that already looks
    // encoded must all come back unchanged after encoding and decoding.
    const std::string texts[] = {all, "  two  runs   of\n\nspaces ", "&amp; already coded &lt;"};
    for (const std::string& text : texts)
        EXPECT_EQ(XMLDecodeString(XMLEncodeString(text)), text);
}

TEST(StringHelpersTest, URLEncode) {
    // A space becomes '+', and '&', '?', '%', '+' and control characters become %XX in upper-case
    // hex; bytes above 127 and '/', '=' and ':' pass through.
    EXPECT_EQ(URLEncode("a b&c?d%+\t\n\r"), "a+b%26c%3Fd%25%2B%09%0A%0D");
    EXPECT_EQ(URLEncode("\xE9/=:"), "\xE9/=:");
    EXPECT_EQ(URLEncode(""), "");
}

TEST(StringHelpersTest, EvaluateReplacesPlaceholdersAgainAndAgain) {
    const std::map<std::string, std::string> values = {
        {"name", "Bob"}, {"a", "1"}, {"b", "2"}, {"outer", "<%inner%>"}, {"inner", "in"},
    };
    struct Case {
        const char* text;
        const char* expected;
    };
    // Unknown names are dropped with their percent signs, a lone '%' stays, "%%" is an empty name
    // and is removed, and replaced text is scanned again, so "%outer%" gives "<%inner%>" and then
    // "<in>".
    const Case cases[] = {
        {"Hi %name%!", "Hi Bob!"},
        {"%a%%b%", "12"},
        {"%missing%x", "x"},
        {"50% off", "50% off"},
        {"%outer%", "<in>"},
        {"%%", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(c.text, values), c.expected) << c.text;
}

TEST(StringHelpersTest, EvaluateStopsOnASelfReference) {
    const std::map<std::string, std::string> values = {{"a", "x%a%"}};
    // Each expansion of "x%a%" adds one 'x' and brings %a% back; after kMaxEvaluateReplacements
    // expansions the last %a% is left in place.
    EXPECT_EQ(Evaluate("%a%", values), std::string(kMaxEvaluateReplacements, 'x') + "%a%");
}

// The map comparator's quick pass over shared eight-byte blocks must order exactly as stricmp
// does: differences of case or value in or after a block, ends inside a block, zero bytes.
TEST(StringHelpersTest, CompareNoCaseOrdersAsStricmp) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "",
        "a",
        "Software/Studio/Game/Profile1",
        "software/studio/game/profile1",
        "Software/Studio/Game/Profile10",
        "Software/Studio/Game/Profile2",
        "Setting1234",
        "SETTING1234",
        "Setting12345678",
        "Setting1234567",
        "Setting_",
        "Setting[",
        "abcdefgh",
        "abcdefghi",
        "ABCDEFGH\xE9",
        "abcdefgh\xC9",
        "abcd\0efghijkl"s,
        "abcd\0xyzxyzxy"s,
        "abcdefgh\0ijklmnop"s,
        "abcdefgh\0IJKLMNOPq"s,
        "abcd\0efgXYZ"s,
        "abcd\0efgUVW"s,
    };
    // Only signs are compared, since the two functions may return different magnitudes. stricmp
    // stops at the first zero byte, so "abcd\0efghijkl" and "abcd\0xyzxyzxy" must compare equal,
    // and CompareNoCase has to stop at that zero too.
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string& a : texts) {
        for (const std::string& b : texts)
            EXPECT_EQ(sign(CompareNoCase(a, b)), sign(stricmp(a.c_str(), b.c_str()))) << a << " / " << b;
    }
}
