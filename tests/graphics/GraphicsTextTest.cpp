/*
 * Tests Graphics text output against a font that logs every draw call as a string of position,
 * text and colour, so each case compares the exact sequence of segments drawn. Each case builds a
 * fresh TextFixture, so logged draws and colour changes never carry from one case to the next. The
 * cases cover inline ^RRGGBB^ colour codes, justification, behaviour with no font, word wrapping
 * with its reported height and widest line, character limits, a last-line width passed between
 * calls, and lines skipped outside the clip band.
 */
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/fonts/Font.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using Calls = std::vector<std::string>;

// Every character advances 10 pixels except 'i' (1) and a newline (0); ascent 12, padding 2, descent 3, lines 20
// apart. Each drawn segment is recorded with its position and colour.
class FakeFont : public Font {
public:
    // Each entry reads x y "text" (r,g,b,a); the expectations build the same form with kGrey.
    Calls mDrawn;

    // Ascent minus padding is 10, which is why wrapped text in a rectangle at top 0 lands on
    // baseline 10. Height 15 plus the line spacing offset 5 gives the 20 pixels between lines.
    FakeFont() {
        mAscent = 12;
        mAscentPadding = 2;
        mHeight = 15;
        mLineSpacingOffset = 5;
    }
    // For example "abcdei" is 5 × 10 + 1 = 51. A newline adds nothing, so a line ending in '\n'
    // measures the same as without it.
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += c == 'i' ? 1 : c == '\n' ? 0 : 10;
        return width;
    }
    // The clip rectangle is ignored and empty segments are logged too, which lets the tests see
    // the zero-length draw emitted before a leading colour code.
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& c, const TRect<int>&) override {
        std::ostringstream out;
        out << x << " " << y << " \"" << text << "\" (" << c.mRed << "," << c.mGreen << "," << c.mBlue << ","
            << c.mAlpha << ")";
        mDrawn.push_back(out.str());
    }
    // The copy carries the draw log made so far.
    Font* Duplicate() override { return new FakeFont(*this); }
};

// A context on a plain 800 by 600 image with the fake font and a translucent grey.
struct TextFixture {
    // dest and font are declared before g, so both exist when g is built from dest's address, and
    // g is destroyed before the font it points to.
    Image dest;
    FakeFont font;
    Graphics g;
    TextFixture() : g(&dest) {
        dest.mWidth = 800;
        dest.mHeight = 600;
        g.ClearClipRect();
        g.SetFont(&font);
        g.SetColor(Color(10, 20, 30, 200));
    }
};

// The fixture colour as FakeFont formats it.
const std::string kGrey = "(10,20,30,200)";

} // namespace

// Text is drawn with y taken as the baseline, and the returned width leaves out the codes. For
// "ab^FF0000^cd", "ab" draws at x 5 in grey, then "cd" draws at 5 + 20 = 25 in red, for a width of
// 40. Alpha stays at the fixture's 200 in every case.
TEST(GraphicsTextTest, ColourCodesSwitchTheColourAndKeepTheAlpha) {
    struct Case {
        const char* name;
        std::string text;
        bool codes;
        int expectedWidth;
        Calls expectedDrawn;
    };
    const Case cases[] = {
        {"switch to red", "ab^FF0000^cd", true, 40, {"5 7 \"ab\" " + kGrey, "25 7 \"cd\" (255,0,0,200)"}},
        {"doubled caret", "a^^b", true, 30, {"5 7 \"a^b\" " + kGrey}},
        {"codes off", "a^FF0000^b", false, 100, {"5 7 \"a^FF0000^b\" " + kGrey}},
        {"code cut by the end", "ab^FF00", true, 20, {"5 7 \"ab\" " + kGrey}},
        {"old colour",
         "^FF0000^a^oldclr^b",
         true,
         20,
         {"5 7 \"\" " + kGrey, "5 7 \"a\" (255,0,0,200)", "15 7 \"b\" " + kGrey}},
        {"o but not oldclr is black", "^oldxxx^a", true, 10, {"5 7 \"\" " + kGrey, "5 7 \"a\" (0,0,0,200)"}},
        // Each non-hex character counts as the digit 0.
        {"non-hex digits", "^G8fFzz^a", true, 10, {"5 7 \"\" " + kGrey, "5 7 \"a\" (8,255,0,200)"}},
    };
    for (const Case& c : cases) {
        TextFixture t;
        // When false, the whole string is drawn as plain text: 10 characters × 10 = 100.
        t.g.mWriteColoredString = c.codes;
        EXPECT_EQ(t.g.DrawStringColor(c.text, 5, 7), c.expectedWidth) << c.name;
        EXPECT_EQ(t.font.mDrawn, c.expectedDrawn) << c.name;
        // DrawStringColor puts back the colour it started with, whatever codes it met.
        EXPECT_EQ(t.g.GetColor(), Color(10, 20, 30, 200)) << c.name << ": colour restored";
    }
}

// WriteString draws by default and leaves the last code's colour set. Its sixth argument false
// only measures, drawing nothing and keeping the colour.
TEST(GraphicsTextTest, WriteStringLeavesTheLastColourAndMeasuresWithoutDrawing) {
    TextFixture t;
    EXPECT_EQ(t.g.WriteString("ab^00FF00^c", 0, 0), 30);
    EXPECT_EQ(t.g.GetColor(), Color(0, 255, 0, 200));

    TextFixture m;
    EXPECT_EQ(m.g.WriteString("ab^00FF00^c", 0, 0, -1, -1, false), 30);
    EXPECT_TRUE(m.font.mDrawn.empty());
    EXPECT_EQ(m.g.GetColor(), Color(10, 20, 30, 200));
    // GetColorStringWidth skips the code: 3 drawn characters × 10 = 30.
    EXPECT_EQ(m.g.GetColorStringWidth("ab^00FF00^c"), 30);
}

// Justification -1 is left, 0 centred, 1 right (100 − 51 = 49), and an unknown value such as 7
// falls back to left.
TEST(GraphicsTextTest, JustificationPlacesTextWithinTheWidth) {
    struct Case {
        int justification;
        std::string expected;
    };
    // "abcdei" is 51 pixels wide: centred in 100 it starts at (100 - 51) / 2 = 24.
    for (const Case& c : {Case{-1, "0 0 \"abcdei\" " + kGrey}, Case{0, "24 0 \"abcdei\" " + kGrey},
                          Case{1, "49 0 \"abcdei\" " + kGrey}, Case{7, "0 0 \"abcdei\" " + kGrey}}) {
        TextFixture t;
        EXPECT_EQ(t.g.WriteString("abcdei", 0, 0, 100, c.justification), 51);
        EXPECT_EQ(t.font.mDrawn, Calls{c.expected}) << c.justification;
    }
}

// No SetFont call is made, so every measuring call returns 0 and the widest output is set to 0.
// DrawString must simply return without drawing.
TEST(GraphicsTextTest, WithoutAFontTextMeasuresZeroAndDrawsNothing) {
    Image dest;
    Graphics g(&dest);
    g.DrawString("abc", 0, 0);
    EXPECT_EQ(g.StringWidth("abc"), 0);
    EXPECT_EQ(g.WriteString("ab^FF0000^c", 0, 0, 100, 0), 0);
    EXPECT_EQ(g.DrawStringColor("abc", 0, 0), 0);
    EXPECT_EQ(g.GetColorStringWidth("abc"), 0);
    int widest = 99;
    EXPECT_EQ(g.GetWordWrappedHeight(50, "ab cd", -1, &widest), 0);
    EXPECT_EQ(widest, 0);
    EXPECT_EQ(g.DrawStringWordWrapped("ab cd", 0, 0, 50), 0);
}

// The rectangle's height is 0, so nothing limits the number of lines.
TEST(GraphicsTextTest, WordWrappingBreaksLinesAndReportsTheHeight) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        int expectedHeight;
        int expectedWidest;
        Calls expectedDrawn;
    };
    // One line: ascent - padding + descent = 13; each further line adds 20.
    const Case cases[] = {
        {"one line", "ab", 1000, 13, 20, {"0 10 \"ab\" " + kGrey}},
        {"break at a space", "ab cd", 25, 33, 30, {"0 10 \"ab\" " + kGrey, "0 30 \"cd\" " + kGrey}},
        {"two spaces at the break", "ab  cd", 25, 33, 30, {"0 10 \"ab\" " + kGrey, "0 30 \"cd\" " + kGrey}},
        {"long word cut",
         "abcdef",
         25,
         53,
         20,
         {"0 10 \"ab\" " + kGrey, "0 30 \"cd\" " + kGrey, "0 50 \"ef\" " + kGrey}},
        {"at least one character a line",
         "abc",
         5,
         53,
         10,
         {"0 10 \"a\" " + kGrey, "0 30 \"b\" " + kGrey, "0 50 \"c\" " + kGrey}},
        {"empty middle line",
         "a\n\nb",
         1000,
         53,
         10,
         {"0 10 \"a\" " + kGrey, "0 30 \"\" " + kGrey, "0 50 \"b\" " + kGrey}},
        {"newline at the end", "a\n", 1000, 33, 10, {"0 10 \"a\" " + kGrey}},
        // Codes take no room and colour what follows.
        {"codes",
         "ab ^FF0000^cd",
         25,
         33,
         30,
         {"0 10 \"ab\" " + kGrey, "0 30 \"\" " + kGrey, "0 30 \"cd\" (255,0,0,200)"}},
    };
    for (const Case& c : cases) {
        TextFixture t;
        // A value that no case expects, so the test shows WriteWordWrapped writes widest.
        int widest = -5;
        EXPECT_EQ(t.g.WriteWordWrapped(TRect<int>(0, 0, c.width, 0), c.text, -1, -1, &widest), c.expectedHeight)
            << c.name;
        EXPECT_EQ(widest, c.expectedWidest) << c.name;
        EXPECT_EQ(t.font.mDrawn, c.expectedDrawn) << c.name;
        EXPECT_EQ(t.g.GetColor(), Color(10, 20, 30, 200)) << c.name;
    }
}

// A limit of 4 takes 'a', 'b', the space and 'c', so the second line stops at "c". A limit of 2
// ends the text after the first line.
TEST(GraphicsTextTest, CharacterLimitStopsTheText) {
    TextFixture t;
    t.g.WriteWordWrapped(TRect<int>(0, 0, 25, 0), "ab cd ef", -1, -1, nullptr, 4);
    EXPECT_EQ(t.font.mDrawn, (Calls{"0 10 \"ab\" " + kGrey, "0 30 \"c\" " + kGrey}));

    TextFixture u;
    u.g.WriteWordWrapped(TRect<int>(0, 0, 25, 0), "ab cd ef gh", -1, -1, nullptr, 2);
    EXPECT_EQ(u.font.mDrawn, (Calls{"0 10 \"ab\" " + kGrey}));
}

// last goes in as the width already used on the first line and comes out as the width of the final
// line, "b cd" = 40, which is also the widest.
TEST(GraphicsTextTest, LastLineWidthCarriesIntoTheNextCall) {
    TextFixture t;
    int last = 40;
    int widest = 0;
    // The first line starts 40 pixels in, with 40 pixels less room: only "a" fits in 50.
    t.g.WriteWordWrapped(TRect<int>(0, 0, 50, 0), "ab cd", -1, -1, &widest, -1, &last);
    EXPECT_EQ(t.font.mDrawn, (Calls{"40 10 \"a\" " + kGrey, "0 30 \"b cd\" " + kGrey}));
    EXPECT_EQ(last, 40);
    EXPECT_EQ(widest, 40);
}

TEST(GraphicsTextTest, LinesOutsideTheClipBandAreSkippedButCounted) {
    TextFixture t;
    t.g.SetClipRect(0, 35, 800, 10);
    int widest = 0;
    // Lines at 10, 30, 50 and 70; broken lines draw only in [35, 35 + 10 + 20), the last always.
    EXPECT_EQ(t.g.WriteWordWrapped(TRect<int>(0, 0, 25, 0), "aa bb cc dd", -1, -1, &widest), 73);
    EXPECT_EQ(t.font.mDrawn, (Calls{"0 50 \"cc\" " + kGrey, "0 70 \"dd\" " + kGrey}));
    EXPECT_EQ(widest, 30);
}

// The arguments are x 5, baseline 100, width 25, line spacing 30 and right justification. Lines
// fall 30 apart, so the height is 13 + 30 = 43.
TEST(GraphicsTextTest, WrappedTextFromABaselineAndMeasured) {
    TextFixture t;
    EXPECT_EQ(t.g.DrawStringWordWrapped("ab cd", 5, 100, 25, 30, 1), 43);
    // Right-justified in 25: x + 25 - 20.
    EXPECT_EQ(t.font.mDrawn, (Calls{"10 100 \"ab\" " + kGrey, "10 130 \"cd\" " + kGrey}));

    int widest = 0;
    // GetWordWrappedHeight measures with the font's own 20-pixel spacing: 13 + 20 = 33.
    EXPECT_EQ(t.g.GetWordWrappedHeight(25, "ab cd", -1, &widest), 33);
    EXPECT_EQ(widest, 30);
}
