// Dialog drawing: the drawn back and the nine-slice back at their edges, the texts at the
// positions worked out from the block font's metrics, and the font setters.
#include <gtest/gtest.h>

#include <memory>

#include "DialogHarness.h"

namespace Tolo {
namespace {

using test::BlockFont;

const Color kScreenColor(0, 100, 200);

class DialogDrawTest : public test::DialogHarness {
protected:
    // The dialog alone over a screen of one known colour.
    void DrawOver(Dialog* dialog) {
        Graphics g(&mScreen);
        g.SetColor(kScreenColor);
        g.FillRect(0, 0, 800, 600);
        mManager->AddWidget(dialog);
        mManager->DrawWidgetsTo(&g);
        mManager->RemoveWidget(dialog);
    }
};

TEST_F(DialogDrawTest, DrawnBackOfA200By100DialogAtItsEdges) {
    Dialog dialog(nullptr, nullptr, 1, false, "", "", "", Dialog::BUTTONS_NONE);
    dialog.Resize(100, 100, 200, 100);
    dialog.mBackInsets = Insets(30, 30, 30, 30); // unused without an image
    DrawOver(&dialog);
    // Outline (12, 12, 175, 75) covers 12..187 x 12..87; fill (13, 13, 174, 74);
    // shadows (188, 24, 12, 64) and (24, 88, 176, 12), black at alpha 128 over 0,100,200.
    struct Probe {
        int x, y;
        const char* color;
    };
    const Probe probes[] = {
        {11, 12, "0,100,200"},    {12, 11, "0,100,200"},   {12, 12, "255,255,255"}, {187, 87, "255,255,255"},
        {187, 12, "255,255,255"}, {12, 87, "255,255,255"}, {13, 13, "80,80,80"},    {186, 86, "80,80,80"},
        {188, 23, "0,100,200"},   {188, 24, "0,50,100"},   {199, 87, "0,50,100"},   {23, 88, "0,100,200"},
        {24, 88, "0,50,100"},     {199, 99, "0,50,100"},   {188, 12, "0,100,200"},  {0, 0, "0,100,200"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(100 + p.x, 100 + p.y, p.color)) << p.x << "," << p.y;
}

TEST_F(DialogDrawTest, ImageBackFillsTheRectangleInsideTheBackInsets) {
    std::unique_ptr<MemoryImage> back(test::FramedBack());
    Dialog dialog(back.get(), nullptr, 1, false, "", "", "", Dialog::BUTTONS_NONE);
    dialog.Resize(100, 100, 200, 100);
    dialog.mBackInsets = Insets(5, 6, 7, 8);
    DrawOver(&dialog);
    // The box is (5, 6, 188, 86): 5..192 x 6..91, a 10-pixel frame around the fill.
    EXPECT_TRUE(Near(104, 106, "0,100,200"));
    EXPECT_TRUE(Near(105, 105, "0,100,200"));
    EXPECT_TRUE(Near(105, 106, "250,130,0"));
    EXPECT_TRUE(Near(292, 191, "250,130,0"));
    EXPECT_TRUE(Near(293, 191, "0,100,200"));
    EXPECT_TRUE(Near(292, 192, "0,100,200"));
    EXPECT_TRUE(Near(114, 115, "250,130,0"));
    EXPECT_TRUE(Near(115, 116, "40,40,90"));
    EXPECT_TRUE(Near(282, 181, "40,40,90"));
}

TEST_F(DialogDrawTest, TextsGoWhereTheMetricsPutThem) {
    // Block font: ascent 10, height 14, line spacing 14, 8 pixels a character.
    struct Case {
        int mode;
        const char* body;
        int footerY; // 0: no footer line
        int textBottom;
    };
    // Header baseline 24 + 10 = 34; then y = 34 + 14 - 10 + 10 = 48. A body line is 14 high.
    const Case cases[] = {
        {Dialog::BUTTONS_NONE, "Body", 48 + 14 + 8 + 14, 84},
        {Dialog::BUTTONS_NONE, "", 48 + 8 + 14, 70}, // an empty body adds nothing here
        {Dialog::BUTTONS_FOOTER, "Body", 0, 62},     // the footer is the button's label
    };
    for (const Case& c : cases) {
        Dialog dialog(nullptr, nullptr, 1, false, "Title", c.body, "Foot", c.mode);
        BlockFont font;
        dialog.SetHeaderFont(&font);
        dialog.SetLinesFont(&font);
        dialog.Resize(100, 100, 300, 200);
        DrawOver(&dialog);
        auto* header = static_cast<BlockFont*>(dialog.mHeaderFont);
        auto* lines = static_cast<BlockFont*>(dialog.mLinesFont);
        ASSERT_LE(1u, header->mDrawn.size());
        EXPECT_EQ("Title", header->mDrawn[0].mText);
        EXPECT_EQ((300 - 40) / 2, header->mDrawn[0].mX);
        EXPECT_EQ(34, header->mDrawn[0].mY);
        if (c.footerY != 0) {
            ASSERT_EQ(2u, header->mDrawn.size()) << c.mode;
            EXPECT_EQ("Foot", header->mDrawn[1].mText);
            EXPECT_EQ(c.footerY, header->mDrawn[1].mY);
            EXPECT_EQ((300 - 32) / 2, header->mDrawn[1].mX);
        } else {
            EXPECT_EQ(1u, header->mDrawn.size());
        }
        if (*c.body != '\0') {
            ASSERT_EQ(1u, lines->mDrawn.size());
            EXPECT_EQ(48 + 10, lines->mDrawn[0].mY);
        }
        EXPECT_EQ(c.textBottom, dialog.mTextBottom) << c.mode << c.body;
        // Header white, body yellow (colours 0 and 1).
        EXPECT_TRUE(Near(100 + 130, 100 + 30, "255,255,255"));
    }
}

TEST_F(DialogDrawTest, DrawingWithoutBackLeavesTheScreenBehindTheTexts) {
    Dialog dialog(nullptr, nullptr, 1, false, "", "", "", Dialog::BUTTONS_NONE);
    dialog.mShowBack = false;
    dialog.Resize(100, 100, 200, 100);
    DrawOver(&dialog);
    EXPECT_TRUE(Near(112, 112, "0,100,200"));
    EXPECT_TRUE(Near(150, 150, "0,100,200"));
}

TEST_F(DialogDrawTest, HandingADialogItsOwnFontKeepsItAlive) {
    Dialog dialog(nullptr, nullptr, 1, false, "Title", "Body", "", Dialog::BUTTONS_NONE);
    BlockFont font;
    dialog.SetHeaderFont(&font);
    dialog.SetLinesFont(&font);
    dialog.SetHeaderFont(dialog.mHeaderFont);
    dialog.SetLinesFont(dialog.mLinesFont);
    EXPECT_EQ(14, dialog.mHeaderFont->GetHeight());
    EXPECT_EQ(14, dialog.mLinesFont->GetHeight());
    EXPECT_NE(&font, dialog.mHeaderFont);
}

} // namespace
} // namespace Tolo
