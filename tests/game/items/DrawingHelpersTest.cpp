/*
 * Tests the drawing helpers: the additive highlight, outlines and their alpha masks, shadows, the
 * screen frame, widget drawing, image extents and the cache of black-and-white images. A BltLog
 * image serves as the Graphics destination and records each draw as one text line, so a test
 * compares the whole sequence of draws with the lines it expects. DrawState captures the draw
 * mode, the colourise flag and the colour, so a test can check that a helper puts them back.
 * ResourceImage places a test image in a resource slot for one test. The BWImageTest fixture
 * empties the grey cache after each test.
 */
#include "game/items/DrawingHelpers.h"

#include "ItemsTestSupport.h"
#include "game/items/ImageInfo.h"
#include "game/items/ItemTypes.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/Insets.h"
#include "ui/widgets/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// A destination that logs every image draw as "x,y src colour mode".
class BltLog : public Image {
public:
    // The 800 x 600 size fixes the screen-frame positions below: the right piece stands at 800 -
    // 12 = 788, and the bottom piece at 600 - 9 = 591.
    BltLog() {
        mWidth = 800;
        mHeight = 600;
    }
    // Blt and BltF share one line format. The integer overload prints the position with to_string,
    // and the float overload uses a stream, so 3.5 prints as "3.5" and 4.0 would print as "4".
    void Blt(Image*, int x, int y, const TRect<int>& src, const Color& c, int mode) override {
        Log(std::to_string(x) + "," + std::to_string(y), src, c, mode);
    }
    void BltF(Image*, float x, float y, const TRect<int>& src, const TRect<int>&, const Color& c, int mode) override {
        std::ostringstream at;
        at << x << "," << y;
        Log(at.str(), src, c, mode);
    }
    std::vector<std::string> mCalls;

private:
    // Only DRAW_MODE_ADDITIVE prints as "add"; any other mode prints as "normal". The source
    // rectangle and the colour channels are printed in full.
    void Log(const std::string& at, const TRect<int>& s, const Color& c, int mode) {
        std::ostringstream out;
        out << at << " [" << s.mX << "," << s.mY << "," << s.mWidth << "," << s.mHeight << "] (" << c.mRed << ","
            << c.mGreen << "," << c.mBlue << "," << c.mAlpha << ") " << (mode == DRAW_MODE_ADDITIVE ? "add" : "normal");
        mCalls.push_back(out.str());
    }
};

// These are the three Graphics settings the highlight, outline and shadow helpers change, so
// comparing the state before and after a call shows whether the helper restored them.
struct DrawState {
    int mMode;
    bool mColorize;
    Color mColor;
    bool operator==(const DrawState& o) const {
        return mMode == o.mMode && mColorize == o.mColorize && mColor == o.mColor;
    }
};

DrawState StateOf(Graphics& g) { return DrawState{g.GetDrawMode(), g.GetColorizeImages(), g.GetColor()}; }

void Apply(Graphics& g, const DrawState& s) {
    g.SetDrawMode(s.mMode);
    g.SetColorizeImages(s.mColorize);
    g.SetColor(s.mColor);
}

// Sets a resource global for one test.
class ResourceImage {
public:
    // The slot from GetImageRefById is overwritten on construction and set to null on destruction,
    // and the image is not owned here. Each test therefore declares the image before its
    // ResourceImage, so the image outlives the slot's use.
    ResourceImage(int id, Image* image) : mRef(GetImageRefById(id)) { *mRef = image; }
    ~ResourceImage() { *mRef = nullptr; }

private:
    Image** mRef;
};

} // namespace

// Each case runs from both starting states. The expected log is an optional plain draw in the
// starting mode and colour, followed by one additive draw in opaque grey at the given level. For
// example, "image lit" at level 64 expects the plain draw and then "(64,64,64,255) add". After
// every case the starting state must be back.
TEST(HiliteTest, PassesLightInGreyAndPutTheStateBack) {
    auto image = MakeFilled(4, 6, Grey(100));
    // Two cel rows over a height of 6 give cels 3 high, so the rectangle (0, 3, 4, 3) is the
    // second cel.
    image->mCelRows = 2;
    const TRect<int> cel(0, 3, 4, 3);
    struct Case {
        const char* mWhat;
        std::function<void(Graphics*)> mDraw;
        std::vector<std::string> mLight; // after the plain draw, if any
        bool mPlainFirst;
    };
    const Case cases[] = {
        {"light",
         [&](Graphics* g) { DrawImageHilite(g, image.get(), 3, 4, 64); },
         {"3,4 [0,0,4,6] (64,64,64,255) add"},
         false},
        {"light of a cel",
         [&](Graphics* g) { DrawImageHilite(g, image.get(), 3, 4, cel, 96); },
         {"3,4 [0,3,4,3] (96,96,96,255) add"},
         false},
        {"image not lit", [&](Graphics* g) { DrawImageHilite(g, image.get(), 3, 4, 64, false); }, {}, true},
        {"image lit",
         [&](Graphics* g) { DrawImageHilite(g, image.get(), 3, 4, 64, true); },
         {"3,4 [0,0,4,6] (64,64,64,255) add"},
         true},
        {"cel lit",
         [&](Graphics* g) { DrawImageHilite(g, image.get(), 3, 4, cel, 160, true); },
         {"3,4 [0,3,4,3] (160,160,160,255) add"},
         true},
        {"fractional",
         [&](Graphics* g) { DrawImageHiliteF(g, image.get(), 3.5f, 4.25f, 64); },
         {"3.5,4.25 [0,0,4,6] (64,64,64,255) add"},
         false},
    };
    const DrawState starts[] = {
        {DRAW_MODE_NORMAL, true, Color(10, 20, 30, 40)},
        {DRAW_MODE_ADDITIVE, false, Color(1, 2, 3, 4)},
    };
    for (const DrawState& start : starts) {
        for (const Case& c : cases) {
            BltLog log;
            Graphics g(&log);
            Apply(g, start);
            c.mDraw(&g);
            std::vector<std::string> expected;
            if (c.mPlainFirst) {
                // The plain draw takes the starting colour only when colourising was on; otherwise
                // it is white. The first start gives (10,20,30,40), and the second gives white in
                // additive mode.
                const Color drawn = start.mColorize ? start.mColor : Color::White;
                // Only "cel lit" makes its plain draw from the cel rectangle; the other
                // plain-first cases draw the whole 4 x 6 image.
                const bool isCel = std::string(c.mWhat) == "cel lit";
                std::ostringstream plain;
                plain << "3,4 " << (isCel ? "[0,3,4,3]" : "[0,0,4,6]") << " (" << drawn.mRed << "," << drawn.mGreen
                      << "," << drawn.mBlue << "," << drawn.mAlpha << ") "
                      << (start.mMode == DRAW_MODE_ADDITIVE ? "add" : "normal");
                expected.push_back(plain.str());
            }
            expected.insert(expected.end(), c.mLight.begin(), c.mLight.end());
            EXPECT_EQ(log.mCalls, expected) << c.mWhat;
            EXPECT_TRUE(StateOf(g) == start) << c.mWhat;
        }
    }
}

// BeginDrawHilite switches to additive, colourised, opaque grey drawing, and it keeps the previous
// state in the gOld globals. EndDrawHilite then restores the state exactly, including an alpha of
// 8 that the grey colour does not have.
TEST(HiliteTest, BracketSavesTheStateInTheGlobals) {
    BltLog log;
    Graphics g(&log);
    const DrawState start{DRAW_MODE_NORMAL, false, Color(5, 6, 7, 8)};
    Apply(g, start);
    BeginDrawHilite(&g, 80);
    EXPECT_TRUE(StateOf(g) == (DrawState{DRAW_MODE_ADDITIVE, true, Color(80, 80, 80)}));
    EXPECT_EQ(gOldMode, DRAW_MODE_NORMAL);
    EXPECT_FALSE(gOldColorize);
    EXPECT_EQ(gOldColor, Color(5, 6, 7, 8));
    EndDrawHilite(&g);
    EXPECT_TRUE(StateOf(g) == start);
}

// The outline is drawn up and left by the thickness: 10 - 4 = 6 and 20 - 4 = 16. After the call
// the outline colour stays set and colourising is off.
TEST(OutlineTest, DrawnColourisedAboveAndLeftAndTheColourStays) {
    auto mask = MakeFilled(18, 18, 0xFFFFFFFFu);
    for (bool red : {true, false}) {
        BltLog log;
        Graphics g(&log);
        g.SetColor(Color(1, 2, 3));
        DrawOutline(&g, mask.get(), 10, 20, 4, red);
        const std::string colour = red ? "(255,0,0,255)" : "(0,255,0,255)";
        EXPECT_EQ(log.mCalls, std::vector<std::string>{"6,16 [0,0,18,18] " + colour + " normal"});
        EXPECT_EQ(g.GetColor(), red ? Color(255, 0, 0) : Color(0, 255, 0));
        EXPECT_FALSE(g.GetColorizeImages());
    }
}

namespace {

// A source whose pixels have the given alphas (rows top to bottom), white otherwise.
std::unique_ptr<MemoryImage> AlphaSource(int width, const std::vector<int>& alphas) {
    // The height is the number of alphas divided by the width, so 25 alphas at width 5 give 5 rows
    // and 6 alphas at width 6 give 1 row.
    const int height = static_cast<int>(alphas.size()) / width;
    auto image = MakeFilled(width, height, 0);
    std::uint32_t* bits = image->GetBits();
    for (size_t i = 0; i < alphas.size(); ++i)
        bits[i] = (static_cast<std::uint32_t>(alphas[i]) << 24) | 0xFFFFFFu;
    // The pixels were written directly, so the image is told that its bits changed.
    image->BitsChanged();
    return image;
}

// The expected mask: 0 except for the listed rectangles (x, y, w, h, value).
struct Fill {
    int mX, mY, mW, mH, mValue;
};
std::vector<int> Expected(int width, int height, const std::vector<Fill>& fills) {
    // The mask is laid out row by row, with index y * width + x. A later fill overwrites an
    // earlier one where they overlap.
    std::vector<int> out(static_cast<size_t>(width * height), 0);
    for (const Fill& f : fills)
        for (int y = f.mY; y < f.mY + f.mH; ++y)
            for (int x = f.mX; x < f.mX + f.mW; ++x)
                out[static_cast<size_t>(y * width + x)] = f.mValue;
    return out;
}

// An image held only as a palette (the outline one) with blank indices.
std::unique_ptr<MemoryImage> Palettised(int width, int height) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    // As PaletteIsWhiteOfEveryAlpha shows, this gives a palette of white at each alpha and sets
    // every index to 0.
    SetupOutlinePal(image.get());
    return image;
}

std::vector<int> Indices(MemoryImage& mask) {
    // The outline palette maps each index to the same alpha, so reading the indices reads the
    // mask's alpha directly.
    return std::vector<int>(mask.mColorIndices, mask.mColorIndices + mask.mWidth * mask.mHeight);
}

} // namespace

// The mask is the source grown by the thickness on every side. For an opaque 10 x 10 square, the
// filled block is 14 wide at thickness 4, 10 wide at thickness 2 and absent at thickness 1, and it
// always starts at (2, 2).
TEST(OutlineTest, MaskIsTheAlphaWidenedWhereItIsAboveSixtyThree) {
    struct Case {
        const char* mWhat;
        std::unique_ptr<MemoryImage> mSource;
        int mThickness;
        std::vector<Fill> mFills; // of the (w + 2t) x (h + 2t) mask
    };
    std::vector<Case> cases;
    cases.push_back({"square, thickness 4", AlphaSource(10, std::vector<int>(100, 255)), 4, {{2, 2, 14, 14, 255}}});
    cases.push_back({"square, thickness 2", AlphaSource(10, std::vector<int>(100, 255)), 2, {{2, 2, 10, 10, 255}}});
    cases.push_back({"square, thickness 1", AlphaSource(10, std::vector<int>(100, 255)), 1, {}});
    // One pass writes the blank buffer: an alpha of 63 leaves nothing, 64 a 3 x 3 block.
    cases.push_back({"alpha 63",
                     AlphaSource(5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                     3,
                     {}});
    // The pixel at (2, 2) of the 5 x 5 source sits at (5, 5) in the 11 x 11 mask, since 2 + 3 = 5.
    // Its 3 x 3 block therefore starts at (4, 4) and keeps the value 64.
    cases.push_back({"alpha 64",
                     AlphaSource(5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                     3,
                     {{4, 4, 3, 3, 64}}});
    // The second pass writes over the copy, which keeps the faint pixel it does not reach.
    cases.push_back(
        {"two passes keep the copy", AlphaSource(6, {40, 0, 0, 0, 0, 255}), 4, {{4, 4, 1, 1, 40}, {7, 2, 5, 5, 255}}});
    // In the two-pass case the 6 x 1 source gives a 14 x 9 mask. The alpha-40 pixel stays alone at
    // (4, 4), and the opaque pixel at (9, 4) grows into the 5 x 5 block from (7, 2).
    for (Case& c : cases) {
        std::unique_ptr<MemoryImage> mask(CreateOutlineImage(c.mSource.get(), Color(0, 0, 0), c.mThickness, nullptr));
        const int width = c.mSource->mWidth + 2 * c.mThickness;
        const int height = c.mSource->mHeight + 2 * c.mThickness;
        ASSERT_EQ(mask->mWidth, width) << c.mWhat;
        ASSERT_EQ(mask->mHeight, height) << c.mWhat;
        EXPECT_EQ(Indices(*mask), Expected(width, height, c.mFills)) << c.mWhat;
    }
}

TEST(OutlineTest, SourceRectangleAndPalettisedSource) {
    // Only the right half is opaque; the rectangle picks it.
    std::vector<int> alphas;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            alphas.push_back(x >= 4 ? 200 : 0);
    auto source = AlphaSource(8, alphas);
    const TRect<int> right(4, 0, 4, 4);
    // The rectangle is 4 x 4, so at thickness 2 the mask is 8 x 8 wide and high. Its 4 x 4 block
    // of 200 starts at (2, 2).
    std::unique_ptr<MemoryImage> mask(CreateOutlineImage(source.get(), Color(0, 0, 0), 2, &right));
    EXPECT_EQ(Indices(*mask), Expected(8, 8, {{2, 2, 4, 4, 200}}));

    auto palettised = Palettised(2, 1);
    palettised->mColorIndices[0] = 255;
    palettised->mColorIndices[1] = 70;
    // The palettised indices are taken as alphas. At thickness 2 the 2 x 1 source gives a 6 x 5
    // mask, with 255 and 70 copied to (2, 2) and (3, 2).
    std::unique_ptr<MemoryImage> fromPalette(CreateOutlineImage(palettised.get(), Color(0, 0, 0), 2, nullptr));
    EXPECT_EQ(Indices(*fromPalette), Expected(6, 5, {{2, 2, 1, 1, 255}, {3, 2, 1, 1, 70}}));
}

TEST(OutlineTest, PaletteIsWhiteOfEveryAlpha) {
    MemoryImage image;
    image.Create(3, 2);
    SetupOutlinePal(&image);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(image.mColorTable[i], (static_cast<std::uint32_t>(i) << 24) | 0xFFFFFFu) << i;
    EXPECT_EQ(std::vector<int>(image.mColorIndices, image.mColorIndices + 6), std::vector<int>(6, 0));
}

// The shadow draws in black with alpha 128 plus the adjustment, clamped to 0 to 255. An adjustment
// of 50 gives 178, -200 gives 0 and 200 gives 255. With shadows disabled nothing is drawn.
TEST(ShadowTest, AlphaIsAdjustedWithinRangeAndNothingWhenOff) {
    auto image = MakeFilled(2, 3, 0xFFFFFFFFu);
    struct Case {
        bool mEnabled;
        int mAdjust;
        std::vector<std::string> mCalls;
    };
    const Case cases[] = {
        {true, 0, {"5,6 [0,0,2,3] (0,0,0,128) normal"}},
        {true, 50, {"5,6 [0,0,2,3] (0,0,0,178) normal"}},
        {true, -200, {"5,6 [0,0,2,3] (0,0,0,0) normal"}},
        {true, 200, {"5,6 [0,0,2,3] (0,0,0,255) normal"}},
        {false, 0, {}},
    };
    for (const Case& c : cases) {
        BltLog log;
        Graphics g(&log);
        const DrawState start{DRAW_MODE_NORMAL, false, Color(9, 9, 9)};
        Apply(g, start);
        gEnableShadows = c.mEnabled;
        DrawShadow(&g, image.get(), 5, 6, c.mAdjust);
        // The global is restored before checking, so later cases and tests run with shadows
        // enabled.
        gEnableShadows = true;
        EXPECT_EQ(log.mCalls, c.mCalls) << c.mAdjust;
        EXPECT_TRUE(StateOf(g) == start);
    }

    auto strip = MakeGreyStrip(3, 2, 2);
    ImageInfo picture(strip.get(), 7, 8, 3, -1, -1, false);
    BltLog log;
    Graphics g(&log);
    // The ImageInfo form draws at the picture's own position of 7, 8 from a 2 x 2 source
    // rectangle, at the same default alpha of 128.
    DrawShadow(&g, &picture);
    EXPECT_EQ(log.mCalls, std::vector<std::string>{"7,8 [0,0,2,2] (0,0,0,128) normal"});
    EXPECT_FALSE(g.GetColorizeImages());
}

// Left is at 0,0; top starts after the left piece's width of 10; right is at 800 - 12; bottom is
// at (10, 600 - 9). The corner is at (800 - 30, 600 - 20), or for the menu corner (800 - 40, 600 -
// 25). Only the positions in each line are compared.
TEST(ScreenFrameTest, PiecesSitAtTheScreenEdges) {
    auto left = MakeFilled(10, 600, 0);
    auto top = MakeFilled(780, 8, 0);
    auto right = MakeFilled(12, 600, 0);
    auto bottom = MakeFilled(780, 9, 0);
    auto corner = MakeFilled(30, 20, 0);
    auto menuCorner = MakeFilled(40, 25, 0);
    ResourceImage l(IMAGE_SCREENFRAME_LEFT_ID, left.get()), t(IMAGE_SCREENFRAME_TOP_ID, top.get()),
        r(IMAGE_SCREENFRAME_RIGHT_ID, right.get()), b(IMAGE_SCREENFRAME_BOTTOM_ID, bottom.get()),
        c(IMAGE_SCREENFRAME_CORNER_ID, corner.get()), m(IMAGE_SCREENFRAME_MENUCORNER_ID, menuCorner.get());
    for (bool menu : {false, true}) {
        BltLog log;
        Graphics g(&log);
        DrawScreenFrame(&g, menu);
        ASSERT_EQ(log.mCalls.size(), 5u);
        EXPECT_EQ(log.mCalls[0].substr(0, 4), "0,0 ");
        EXPECT_EQ(log.mCalls[1].substr(0, 5), "10,0 ");
        EXPECT_EQ(log.mCalls[2].substr(0, 6), "788,0 ");
        EXPECT_EQ(log.mCalls[3].substr(0, 7), "10,591 ");
        EXPECT_EQ(log.mCalls[4].substr(0, 8), menu ? "760,575 " : "770,580 ");
    }
}

// While Draw runs, the translation is the widget's position added to the existing one, 5 + 30 and
// 6 + 40. The translation is undone afterwards.
TEST(WidgetDrawTest, DrawnAtItsPositionAndTheTranslationGoesBack) {
    struct Probe : Widget {
        void Draw(Graphics* g) override { mSeen.push_back(TPoint<int>(int(g->mTransX), int(g->mTransY))); }
        std::vector<TPoint<int>> mSeen;
    } probe;
    probe.Move(30, 40);
    BltLog log;
    Graphics g(&log);
    g.Translate(5, 6);
    DrawWidget(&g, &probe);
    EXPECT_EQ(probe.mSeen, std::vector<TPoint<int>>{TPoint<int>(35, 46)});
    EXPECT_EQ(g.mTransX, 5.0f);
    EXPECT_EQ(g.mTransY, 6.0f);
}

TEST(ExtentTest, BoxGrowsToCoverTheImage) {
    auto image = MakeFilled(10, 20, 0);
    Insets box(0, 0, 5, 5);
    // The box takes the image's edges where they lie outside it. Left becomes min(0, -3) = -3, top
    // stays 0 because 2 > 0, right becomes max(5, -3 + 10) = 7, and bottom becomes max(5, 2 + 20)
    // = 22.
    CalcImageExtent(image.get(), TPoint<int>(-3, 2), box);
    EXPECT_EQ(box.mLeft, -3);
    EXPECT_EQ(box.mTop, 0);
    EXPECT_EQ(box.mRight, 7);
    EXPECT_EQ(box.mBottom, 22);
    // A null image leaves the box unchanged.
    CalcImageExtent(nullptr, TPoint<int>(-100, -100), box);
    EXPECT_EQ(box.mLeft, -3);
}

class BWImageTest : public ::testing::Test {
protected:
    // Emptying the cache after each test means every test starts with nothing cached, even though
    // the cache is global.
    void TearDown() override { DeleteBWImages(); }
};

TEST_F(BWImageTest, GreyOfEveryPixelKeepsItsAlpha) {
    struct Case {
        std::uint32_t mPixel;
        int mGrey;
    };
    // The grey level is the truncated sum of 0.29 R, 0.58 G and 0.13 B. Each grey pixel keeps its
    // source alpha.
    const Case cases[] = {
        {0xFFFF0000u, 73},  // 0.29 x 255 = 73.95
        {0xFF00FF00u, 147}, // 0.58 x 255 = 147.9
        {0x800000FFu, 33},  // 0.13 x 255 = 33.15
        {0xFFFFFFFFu, 254}, // 254.99998 in single precision
        {0x00000000u, 0},
    };
    auto source = MakeFilled(5, 1, 0);
    for (int i = 0; i < 5; ++i)
        source->GetBits()[i] = cases[i].mPixel;
    source->BitsChanged();
    ResourceImage resource(IMAGE_FOOD_Cheese_ID, source.get());

    auto* grey = dynamic_cast<MemoryImage*>(GetBWImageById(IMAGE_FOOD_Cheese_ID, true));
    ASSERT_NE(grey, nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t g = static_cast<std::uint32_t>(cases[i].mGrey);
        EXPECT_EQ(PixelAt(*grey, i, 0), (cases[i].mPixel & 0xFF000000u) | g << 16 | g << 8 | g) << i;
    }
    // A second request returns the same cached image, and asking for colour returns the resource
    // image itself.
    EXPECT_EQ(GetBWImageById(IMAGE_FOOD_Cheese_ID, true), grey); // cached
    EXPECT_EQ(GetBWImageById(IMAGE_FOOD_Cheese_ID, false), source.get());
}

TEST_F(BWImageTest, PalettisedSourceGetsAGreyPaletteAndItsCels) {
    auto source = Palettised(1, 2);
    source->mColorTable[3] = 0xC000FF00u;
    source->mColorIndices[1] = 3;
    source->mCelRows = 2;
    ResourceImage resource(IMAGE_FOOD_Cheese_ID, source.get());
    auto* grey = dynamic_cast<MemoryImage*>(GetBWImageById(IMAGE_FOOD_Cheese_ID, true));
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey->mColorTable, nullptr);
    // The palette entry is made grey instead of the pixels: 0.58 x 255 truncates to 147, which is
    // 0x93, and the 0xC0 alpha is kept. The indices and cel rows are copied unchanged.
    EXPECT_EQ(grey->mColorTable[3], 0xC0939393u);
    EXPECT_EQ(grey->mColorIndices[1], 3);
    EXPECT_EQ(grey->mCelRows, 2);
}

TEST_F(BWImageTest, DarkDrinksAreLightenedThroughTheHslShift) {
    auto source = MakeFilled(2, 1, 0xFF402010u);
    ResourceImage resource(IMAGE_FOOD_SmallCola_ID, source.get());
    auto* grey = dynamic_cast<MemoryImage*>(GetBWImageById(IMAGE_FOOD_SmallCola_ID, true));
    ASSERT_NE(grey, nullptr);
    // For this drink the grey image equals an HSL shift of (0, -255, 50) of the source, not the
    // weighted grey rule.
    std::unique_ptr<MemoryImage> shifted(HSLShiftImage(source.get(), 0, -255, 50));
    EXPECT_EQ(PixelAt(*grey, 0, 0), PixelAt(*shifted, 0, 0));
    const std::uint32_t p = PixelAt(*grey, 0, 0);
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);              // no colour left
    EXPECT_NE(p & 0xFF, GreyPixel(0xFF402010u) & 0xFF); // not the plain grey rule
}

TEST_F(BWImageTest, ItemTypesGoThroughTheirPicture) {
    // Item type names must be set up before GetItemTypeByName can find "Cheese".
    CommonInit();
    auto source = MakeFilled(1, 1, 0xFFFF0000u);
    ResourceImage resource(IMAGE_FOOD_Cheese_ID, source.get());
    const ItemType cheese = GetItemTypeByName("Cheese");
    Image* grey = GetBWImageByItemType(cheese, true);
    ASSERT_NE(grey, nullptr);
    // The item type's grey image is the object cached under its picture's id.
    EXPECT_EQ(grey, gBWImages[IMAGE_FOOD_Cheese_ID]);
    EXPECT_EQ(GetBWImageByItemType(cheese, false), source.get());
}

TEST_F(BWImageTest, NothingIsCachedWhileTheImageIsNotLoaded) {
    // While the slot is empty, nothing is built or cached. Ids outside 0 to kNumResourceImages - 1
    // give null.
    EXPECT_EQ(GetBWImageById(IMAGE_FOOD_Cheese_ID, true), nullptr);
    EXPECT_EQ(gBWImages[IMAGE_FOOD_Cheese_ID], nullptr);
    EXPECT_EQ(GetBWImageById(-1, true), nullptr);
    EXPECT_EQ(GetBWImageById(kNumResourceImages, false), nullptr);

    auto source = MakeFilled(1, 1, 0xFFFF0000u);
    ResourceImage resource(IMAGE_FOOD_Cheese_ID, source.get());
    Image* grey = GetBWImageById(IMAGE_FOOD_Cheese_ID, true);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(gBWImages[IMAGE_FOOD_Cheese_ID], grey);

    DeleteBWImages();
    EXPECT_EQ(gBWImages[IMAGE_FOOD_Cheese_ID], nullptr);
    // After DeleteBWImages, the next request builds the grey image again from the still-loaded
    // source.
    EXPECT_NE(GetBWImageById(IMAGE_FOOD_Cheese_ID, true), nullptr); // made again
}
