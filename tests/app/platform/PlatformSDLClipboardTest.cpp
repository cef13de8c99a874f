// Clipboard text: bytes are stored as 16-bit units and read back through the conversion
// that also serves text placed by other programs.
#include "PlatformTestSupport.h"

namespace Tolo::PlatformTest {
namespace {

// Units up to 0xFF become one byte each and any other unit becomes '?'. A surrogate of either kind
// also swallows the unit after it, unless that unit is NUL, which still ends the text.
TEST(ClipboardUnitsTest, Conversions) {
    struct Case {
        const char* mName;
        std::u16string mUnits;
        std::string mText;
    };
    const Case cases[] = {
        {"plain", u"Hello, World", "Hello, World"},
        {"Latin-1 stays itself", u"caf\u00e9 \u00ff", "caf\xe9 \xff"},
        {"above 8 bits", u"5\u20ac \u0100", "5? ?"},
        {"pair outside the basic plane", u"a\U0001F600b", "a?b"},
        {"lone high surrogate at the end", std::u16string(u"a") + char16_t(0xD83D), "a?"},
        {"lone low surrogate takes the next unit", std::u16string(u"a") + char16_t(0xDC00) + u"bc", "a?c"},
        {"ends at NUL", std::u16string(u"ab") + char16_t(0) + u"cd", "ab"},
        {"NUL after a surrogate still ends", std::u16string(u"a") + char16_t(0xD83D) + char16_t(0) + u"x", "a?"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The length is given in bytes, two per unit.
        EXPECT_EQ(ClipboardUnitsToString(c.mUnits.data(), c.mUnits.size() * 2), c.mText);
    }
}

TEST(ClipboardUnitsTest, LengthIsCappedAt1024BytesAndRoundedDownToWholeUnits) {
    const std::u16string units(600, u'x');
    // 600 units are 1200 bytes, cut to 1024 bytes, so 512 characters come back.
    EXPECT_EQ(ClipboardUnitsToString(units.data(), units.size() * 2), std::string(512, 'x'));
    // 5 bytes hold 2 whole units; the odd byte is dropped.
    EXPECT_EQ(ClipboardUnitsToString(units.data(), 5), "xx");
    EXPECT_EQ(ClipboardUnitsToString(units.data(), 1), "");
    EXPECT_EQ(ClipboardUnitsToString(nullptr, 10), "");
}

using PlatformSDLClipboardTest = SDLPlatformFixture;

TEST_F(PlatformSDLClipboardTest, CopiedTextReadsBack) {
    EXPECT_EQ(mPlatform->GetClipboard(), "");
    // Bytes 0x80 to 0xFF come back unchanged, since each one is stored as a unit below 0x100.
    mPlatform->CopyToClipboard("Grill \xe9t\xe9 \x80\xff");
    EXPECT_EQ(mPlatform->GetClipboard(), "Grill \xe9t\xe9 \x80\xff");
    mPlatform->CopyToClipboard(std::string(600, 'q'));
    // 600 bytes are stored as 1200 bytes of units, so only the first 512 characters are read back.
    EXPECT_EQ(mPlatform->GetClipboard(), std::string(512, 'q'));
}

TEST_F(PlatformSDLClipboardTest, TextFromOtherProgramsIsNarrowed) {
    // The ¿ and é pass through, the CJK character becomes one '?', and the pair for U+10348
    // becomes one '?'.
    mPlatform->SetClipboardUnits(u"\u00bfQu\u00e9? \u4e2d\U00010348!");
    EXPECT_EQ(mPlatform->GetClipboard(), "\xbfQu\xe9? ??"
                                         "!");
}

} // namespace
} // namespace Tolo::PlatformTest
