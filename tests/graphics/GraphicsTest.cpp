/*
 * Checks the state of a Graphics context and how it forwards fills, clears, outlines and lines. A
 * local RecordingImage stores, for each call, its name, rectangle, line ends, colour and mode. The
 * cases cover defaults, float translation truncated to pixels, clip intersection, scale origins,
 * the push and pop stack, copies and line clipping.
 */
#include "graphics/Graphics.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// A destination that records the primitives it receives.
class RecordingImage : public Image {
public:
    // Rectangle calls fill rect and line calls fill line; drawMode stays -1 for ClearRect, which
    // takes no mode.
    struct Call {
        std::string name;
        TRect<int> rect;
        double line[4] = {0, 0, 0, 0};
        Color color;
        int drawMode = -1;
    };
    std::vector<Call> calls;

    // Only the size is set, which is what the context reads to make its first clip.
    RecordingImage(int w, int h) {
        mWidth = w;
        mHeight = h;
    }
    void FillRect(const TRect<int>& r, const Color& c, int mode) override {
        calls.push_back({"FillRect", r, {}, c, mode});
    }
    void DrawRect(const TRect<int>& r, const Color& c, int mode) override {
        calls.push_back({"DrawRect", r, {}, c, mode});
    }
    void ClearRect(const TRect<int>& r) override { calls.push_back({"ClearRect", r, {}, Color(), -1}); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color& c, int mode) override {
        calls.push_back({"DrawLine", {}, {x1, y1, x2, y2}, c, mode});
    }
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& c, int mode) override {
        calls.push_back({"DrawLineAA", {}, {x1, y1, x2, y2}, c, mode});
    }
};

TRect<int> R(int x, int y, int w, int h) { return TRect<int>(x, y, w, h); }

} // namespace

// A null destination falls back to the shared static image with an empty clip, and drawing on it
// must still be harmless.
TEST(GraphicsTest, NewContextCoversItsImageWithDefaultState) {
    RecordingImage img(800, 600);
    Graphics g(&img);
    EXPECT_EQ(g.mDestImage, &img);
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));
    EXPECT_EQ(g.mTransX, 0.0f);
    EXPECT_EQ(g.mTransY, 0.0f);
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), DRAW_MODE_NORMAL);
    EXPECT_TRUE(g.mWriteColoredString);
    EXPECT_FALSE(g.GetColorizeImages());

    Graphics none(nullptr);
    EXPECT_EQ(none.mDestImage, &GraphicsState::mStaticImage);
    EXPECT_EQ(none.mClipRect, R(0, 0, 0, 0));
    none.SetColor(Color::White);
    none.FillRect(0, 0, 10, 10); // the static image draws nothing

    // GetGraphics hands back a new context on the image, which the caller owns and deletes.
    std::unique_ptr<Graphics> fromImage(img.GetGraphics());
    EXPECT_EQ(fromImage->mDestImage, &img);
}

// Translation is kept as a float and added before truncating toward zero: 10 + 0.5 - 1 = 9.5 gives
// 9, and -0.5 gives 0 rather than -1.
TEST(GraphicsTest, CoordinatesAreFloatSumsTruncatedTowardZero) {
    RecordingImage img(800, 600);
    Graphics g(&img);
    g.Translate(10, 20);
    g.FillRect(0, 0, 5, 5);
    g.TranslateF(0.5f, 0.5f);
    g.FillRect(-1, -1, 5, 5); // 9.5, 19.5
    ASSERT_EQ(img.calls.size(), 2u);
    EXPECT_EQ(img.calls[0].rect, R(10, 20, 5, 5));
    EXPECT_EQ(img.calls[1].rect, R(9, 19, 5, 5));

    Graphics half(&img);
    half.TranslateF(0.5f, 0.5f);
    EXPECT_EQ(half.ToDestX(-1), 0); // -0.5 truncates to 0, not -1
    EXPECT_EQ(half.ToDestY(2), 2);
    half.TranslateF(0.4f, 0.0f);
    EXPECT_EQ(half.ToDestX(2), 2); // 2.9
}

// A fill with zero alpha is dropped before reaching the destination, but ClearRect is forwarded
// whatever the colour.
TEST(GraphicsTest, FillAndClearForwardClippedRectangles) {
    RecordingImage img(100, 100);
    Graphics g(&img);
    g.SetColor(Color(10, 20, 30, 0));
    g.FillRect(0, 0, 10, 10);
    EXPECT_TRUE(img.calls.empty()) << "transparent fill must not be forwarded";
    g.ClearRect(0, 0, 10, 10);
    ASSERT_EQ(img.calls.size(), 1u);
    EXPECT_EQ(img.calls[0].name, "ClearRect");

    img.calls.clear();
    g.SetColor(Color(1, 2, 3, 4));
    g.SetDrawMode(DRAW_MODE_ADDITIVE);
    // Clipped to 100 by 100, x 90 keeps width 10 and y -5 keeps 15 rows from 0.
    g.FillRect(90, -5, 20, 20);
    g.FillRect(200, 200, 5, 5); // disjoint: still forwarded, empty
    g.SetColorizeImages(true);
    g.FillRect(R(1, 1, 2, 2));
    ASSERT_EQ(img.calls.size(), 3u);
    EXPECT_EQ(img.calls[0].rect, R(90, 0, 10, 15));
    EXPECT_EQ(img.calls[0].color, Color(1, 2, 3, 4));
    EXPECT_EQ(img.calls[0].drawMode, DRAW_MODE_ADDITIVE);
    EXPECT_EQ(img.calls[1].rect, R(0, 0, 0, 0));
    EXPECT_EQ(img.calls[2].color, Color(1, 2, 3, 4)) << "fills use the colour even when colourising";
}

// An outline fully inside the clip is one DrawRect call; otherwise it becomes four fills, in the
// order top, bottom, left, right.
TEST(GraphicsTest, OutlineIsOneCallUnclippedElseFourFills) {
    RecordingImage img(100, 100);
    Graphics g(&img);
    g.DrawRect(0, 0, 10, 10);
    ASSERT_EQ(img.calls.size(), 1u);
    EXPECT_EQ(img.calls[0].name, "DrawRect");
    EXPECT_EQ(img.calls[0].rect, R(0, 0, 10, 10));

    // The outline's right column is at x + w: touching the clip's edge cuts it.
    img.calls.clear();
    // After the translation, the outline's left edge is at 1 and its right column at 1 + 9 = 10,
    // the clip's excluded edge, so that column is cut to width 0. The sides span rows 3 to 11,
    // between the top row 2 and the bottom row 12.
    g.SetClipRect(0, 0, 10, 100);
    g.Translate(1, 2);
    g.DrawRect(0, 0, 9, 10);
    ASSERT_EQ(img.calls.size(), 4u);
    const TRect<int> expected[] = {R(1, 2, 9, 1), R(1, 12, 9, 1), R(1, 3, 1, 9), R(10, 3, 0, 9)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(img.calls[i].name, "FillRect");
        EXPECT_EQ(img.calls[i].rect, expected[i]) << "edge " << i;
    }

    img.calls.clear();
    g.SetColor(Color(0, 0, 0, 0));
    g.DrawRect(0, 0, 5, 5);
    EXPECT_TRUE(img.calls.empty());
}

// SetClipRect replaces the clip but keeps it within the image; ClipRect intersects with the
// current clip, so an empty clip stays empty until SetClipRect or ClearClipRect.
TEST(GraphicsTest, ClipRules) {
    RecordingImage img(800, 600);
    Graphics g(&img);
    g.SetClipRect(-50, -50, 100, 100);
    EXPECT_EQ(g.mClipRect, R(0, 0, 50, 50));

    g.ClipRect(100, 100, 10, 10);
    EXPECT_EQ(g.mClipRect, R(0, 0, 0, 0));
    g.ClipRect(0, 0, 800, 600);
    EXPECT_EQ(g.mClipRect, R(0, 0, 0, 0)) << "ClipRect can only shrink";
    g.SetClipRect(R(10, 10, 900, 20));
    EXPECT_EQ(g.mClipRect, R(10, 10, 790, 20));

    g.Translate(5, 5);
    // The translation of 5 moves the new rectangle to x 5 to 15 and y 5 to 105, and meeting the
    // clip at 10, 10, 790, 20 leaves 10, 10, 5, 20.
    g.ClipRect(0, 0, 10, 100);
    EXPECT_EQ(g.mClipRect, R(10, 10, 5, 20));
    g.ClearClipRect();
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));
}

// The scale origin takes in the translation current when SetScale is called, 100 + 10 = 110; a
// later Translate leaves it alone, and EndScale resets both scale and origin.
TEST(GraphicsTest, ScaleOriginTakesTranslationAtTheCall) {
    RecordingImage img(800, 600);
    Graphics g(&img);
    g.Translate(10, 10);
    g.SetScale(2.0f, 3.0f, 100.0f, 100.0f);
    g.Translate(50, 50);
    EXPECT_EQ(g.mScaleOrigX, 110.0f);
    EXPECT_EQ(g.mScaleOrigY, 110.0f);
    EXPECT_EQ(g.mScaleX, 2.0f);
    EXPECT_EQ(g.mScaleY, 3.0f);
    g.EndScale();
    EXPECT_EQ(g.mScaleX, 1.0f);
    EXPECT_EQ(g.mScaleOrigX, 0.0f);
}

// PopState with nothing pushed changes nothing; a pop restores colour, clip, translation and
// destination image as they were at the push.
TEST(GraphicsTest, StateStackAndIndependentCopies) {
    RecordingImage img(800, 600);
    RecordingImage other(20, 20);
    Graphics g(&img);
    g.PopState(); // empty: nothing changes
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));
    EXPECT_EQ(g.GetColor(), Color::Black);

    g.PushState();
    g.SetColor(Color(1, 2, 3));
    g.SetClipRect(5, 5, 10, 10);
    g.Translate(3, 4);
    g.mDestImage = &other;
    g.PopState();
    EXPECT_EQ(g.GetColor(), Color::Black);
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));
    EXPECT_EQ(g.mTransX, 0.0f);
    EXPECT_EQ(g.mDestImage, &img);
    EXPECT_TRUE(g.mStateStack.empty());

    g.PushState();
    g.Translate(7, 7);
    // Create copies the current state, including the translation of 7, but not the stack; later
    // changes to the copy leave the original as it was.
    std::unique_ptr<Graphics> copy(g.Create());
    EXPECT_TRUE(copy->mStateStack.empty()) << "copies start with an empty stack";
    EXPECT_EQ(copy->mTransX, 7.0f);
    copy->Translate(1, 1);
    copy->SetClipRect(0, 0, 1, 1);
    EXPECT_EQ(g.mTransX, 7.0f);
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));
}

// Lines are cut to the clip with its last inside column and row at 99, so 0, 0 to 100, 50 ends at
// 99, 49.5, and lines wholly outside are not forwarded. The forwarded ends may come in the other
// order, as in the third and last cases. Both DrawLine and DrawLineAA must give the same ends.
TEST(GraphicsTest, LinesAreClippedAndMayBeReversed) {
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
        double ex1, ey1, ex2, ey2;
    };
    // Clip (0, 0, 100, 100): the last column and row inside are 99.
    const Case cases[] = {
        {-10, 5, 10, 5, true, 0, 5, 10, 5},
        {5, 200, 5, 150, false, 0, 0, 0, 0},
        {50, 90, 20, 10, true, 20, 10, 50, 90},
        {0, 0, 100, 50, true, 0, 0, 99, 49.5},
        {-20, -20, -1, 50, false, 0, 0, 0, 0},
        {10, -10, 10, 120, true, 10, 0, 10, 99},
        // Right end to x = 99 gives y = 1; the lower end then moves to y = 99, x = 1.
        {-10, 110, 110, -10, true, 99, 1, 1, 99},
    };
    for (const Case& c : cases) {
        RecordingImage img(100, 100);
        Graphics g(&img);
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        g.DrawLineAA(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        if (!c.drawn) {
            EXPECT_TRUE(img.calls.empty());
            continue;
        }
        ASSERT_EQ(img.calls.size(), 2u);
        EXPECT_EQ(img.calls[0].name, "DrawLine");
        EXPECT_EQ(img.calls[1].name, "DrawLineAA");
        for (const auto& call : img.calls) {
            EXPECT_DOUBLE_EQ(call.line[0], c.ex1);
            EXPECT_DOUBLE_EQ(call.line[1], c.ey1);
            EXPECT_DOUBLE_EQ(call.line[2], c.ex2);
            EXPECT_DOUBLE_EQ(call.line[3], c.ey2);
        }
    }
}

// Unlike rectangles, line ends keep the fractional translation, and a colour with zero alpha still
// sends the line.
TEST(GraphicsTest, LineEndpointsKeepTheFractionalTranslation) {
    RecordingImage img(100, 100);
    Graphics g(&img);
    g.TranslateF(0.5f, 0.25f);
    g.SetColor(Color(0, 0, 0, 0)); // lines ignore the alpha check
    g.DrawLine(1, 2, 3, 4);
    ASSERT_EQ(img.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(img.calls[0].line[0], 1.5);
    EXPECT_DOUBLE_EQ(img.calls[0].line[1], 2.25);
    EXPECT_DOUBLE_EQ(img.calls[0].line[2], 3.5);
    EXPECT_DOUBLE_EQ(img.calls[0].line[3], 4.25);
}
