/*
 * Exercises the font base class and the system font. The base turns its stored ascent, height and
 * line-spacing offset into descent and line spacing, and takes character widths from StringWidth.
 * Float drawing keeps only the fractional parts of a position. A system font reports ascent 10 and
 * height 20 whatever face, size or boldness it is given, and measures every string as 0. It hands
 * out the built-in image face of height 9, which the desktop platform's font factory also returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "app/platform/Platform.h"
#include "app/ToloAppBase.h"
#include "ui/fonts/ImageFont.h"
#include "ui/fonts/SysFont.h"

namespace Tolo {
namespace {

// A font whose every character is 7 pixels wide, to show what the base derives from
// StringWidth.
class FixedWidthFont : public Font {
public:
    // Width grows by 7 per byte, so CharWidth of any single character comes out as 7.
    int StringWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
    Font* Duplicate() override { return new FixedWidthFont(*this); }
};

TEST(FontTest, BaseMetricsComeFromTheStoredFields) {
    FixedWidthFont font;
    EXPECT_EQ(0, font.GetAscent());
    EXPECT_EQ(0, font.GetHeight());
    font.mAscent = 14;
    font.mAscentPadding = 3;
    font.mHeight = 18;
    font.mLineSpacingOffset = -2;
    EXPECT_EQ(14, font.GetAscent());
    EXPECT_EQ(3, font.GetAscentPadding());
    // Descent is height minus ascent, 18 − 14 = 4; line spacing below is height plus offset, 18 −
    // 2 = 16.
    EXPECT_EQ(4, font.GetDescent());
    EXPECT_EQ(18, font.GetHeight());
    EXPECT_EQ(-2, font.GetLineSpacingOffset());
    EXPECT_EQ(16, font.GetLineSpacing());
    EXPECT_EQ(7, font.CharWidth('W'));
    EXPECT_EQ(7, font.CharWidthKern('W', 'A')) << "the base ignores the previous character";

    // The duplicate comes from the copy constructor, so the changed fields travel with it.
    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(16, copy->GetLineSpacing());
}

TEST(FontTest, FloatDrawKeepsTheFractionsTowardZero) {
    FixedWidthFont font;
    // 3.75 and −2.25 truncate toward zero to 3 and −2, leaving fractions 0.75 and −0.25.
    font.BeginFloatDraw(3.75f, -2.25f);
    EXPECT_TRUE(font.mFloatDraw);
    EXPECT_FLOAT_EQ(0.75f, font.mFloatFracX);
    EXPECT_FLOAT_EQ(-0.25f, font.mFloatFracY);
    font.EndFloatDraw();
    EXPECT_FALSE(font.mFloatDraw);
    EXPECT_FLOAT_EQ(0.75f, font.mFloatFracX) << "ending leaves the fractions";
}

TEST(SysFontTest, EverySystemFontHasTheFixedMetricsAndMeasuresNothing) {
    struct Case {
        const char* face;
        int size;
        bool bold;
    };
    // An empty face, a zero size and a negative size still give the same fixed metrics.
    const Case cases[] = {{"Tahoma", 8, false}, {"Arial Unicode MS", 14, true}, {"", 0, false}, {"Any", -5, true}};
    for (const Case& c : cases) {
        SysFont font(c.face, c.size, c.bold);
        EXPECT_EQ(10, font.GetAscent()) << c.face;
        EXPECT_EQ(0, font.GetAscentPadding());
        EXPECT_EQ(10, font.GetDescent());
        EXPECT_EQ(20, font.GetHeight());
        EXPECT_EQ(0, font.GetLineSpacingOffset());
        EXPECT_EQ(20, font.GetLineSpacing());
        for (const char* text : {"", "x", "A longer line of text"})
            EXPECT_EQ(0, font.StringWidth(text)) << text;
        EXPECT_EQ(0, font.CharWidth('M'));
        EXPECT_EQ(0, font.CharWidthKern('M', 'A'));
        std::unique_ptr<Font> imageFont(font.CreateImageFont());
        ASSERT_NE(nullptr, dynamic_cast<ImageFont*>(imageFont.get())) << "the built-in face, whatever was asked";
        EXPECT_EQ(9, imageFont->GetHeight());
    }
}

TEST(SysFontTest, BelongsToTheApplicationAndDuplicatesAsASeparateFont) {
    test::ScriptedApp app;
    SysFont font("Face", 12);
    EXPECT_EQ(app.mApp, font.mApp) << "made without an application: the application object";

    int other = 0;
    ToloAppBase* otherApp = reinterpret_cast<ToloAppBase*>(&other);
    SysFont own(otherApp, "Face", 12, 0, true, true, true);
    own.mDrawShadow = true;
    own.mAscent = 99;
    // Duplicate builds a new SysFont on the same application rather than copying this one, so the
    // changed ascent and shadow flag are not carried over.
    std::unique_ptr<Font> copy(own.Duplicate());
    SysFont* sysCopy = dynamic_cast<SysFont*>(copy.get());
    ASSERT_NE(nullptr, sysCopy);
    EXPECT_NE(&own, sysCopy);
    EXPECT_EQ(otherApp, sysCopy->mApp);
    EXPECT_EQ(10, sysCopy->GetAscent()) << "a copy is a fresh system font";
    EXPECT_FALSE(sysCopy->mDrawShadow);

    // Init with a null application falls back to the application object, as the two-argument
    // constructor did, and sets the ascent back to 10.
    own.Init(nullptr, "Face", 12, 0, false, false, false, true);
    EXPECT_EQ(10, own.GetAscent());
    EXPECT_EQ(app.mApp, own.mApp);
}

TEST(SysFontTest, TheDesktopPlatformsFontFactoryGivesTheBuiltInFace) {
    ToloAppBase app; // on the desktop platform
    for (bool bold : {false, true}) {
        std::unique_ptr<Font> font(app.mPlatform->CreateFont("Tahoma", 8, bold, false, false, true));
        ASSERT_NE(nullptr, dynamic_cast<ImageFont*>(font.get()));
        EXPECT_EQ(9, font->GetHeight());
        // The built-in face measures "Hi" as 12 in both weights, so boldness does not change these
        // advances.
        EXPECT_EQ(12, font->StringWidth("Hi"));
    }
}

} // namespace
} // namespace Tolo
