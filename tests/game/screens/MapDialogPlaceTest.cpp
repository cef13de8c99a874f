// Where the map dialog stands: the part of its picture that hides the map, and the choice of
// the place that hides the least of what a player clicks, never the selected pip.
#include "game/screens/MapDialogPlace.h"
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Tolo;

namespace {

// A picture whose pixels have the given alpha: rows of characters, '#' 255, '+' exactly the
// threshold 192, '.' 0.
void Paint(MemoryImage* image, const std::vector<std::string>& rows) {
    image->Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    std::uint32_t* bits = image->GetBits();
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const std::uint32_t alpha = rows[y][x] == '#' ? 255 : rows[y][x] == '+' ? 192 : 0;
            bits[y * rows[0].size() + x] = (alpha << 24) | 0xFFFFFF;
        }
    }
    image->BitsChanged();
}

TEST(DialogShapeTest, OnlyPixelsAboveTheAlphaHideWhatLiesUnder) {
    MemoryImage image;
    Paint(&image, {
                      "..##..",
                      ".####.",
                      "######",
                      "+####+",
                      "..##..",
                  });
    const DialogShape shape = DialogShape::FromImage(&image, 192, 0, 0);
    EXPECT_EQ(6, shape.Width());
    EXPECT_EQ(5, shape.Height());
    const struct {
        TRect<int> mRect; // in screen pixels, the dialog standing at (10, 20)
        bool mCovered;
    } cases[] = {
        {{10, 20, 2, 1}, false},                           // the transparent top-left corner
        {{10, 20, 3, 1}, true},                            // reaches the first opaque pixel of the top row
        {{10, 23, 1, 1}, false},                           // exactly the threshold: takes no click
        {{15, 24, 5, 5}, false},                           // bottom-right corner and beyond
        {{0, 0, 10, 100}, false},                          // wholly left of the dialog
        {{16, 20, 4, 5}, false},                           // wholly right of it
        {{12, 24, 1, 1}, true},   {{0, 22, 100, 1}, true}, // a line across its middle
        {{12, 22, 0, 5}, false},                           // empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mRect.mX << "," << c.mRect.mY << " " << c.mRect.mWidth << "x"
                                        << c.mRect.mHeight);
        EXPECT_EQ(c.mCovered, shape.Covers(10, 20, c.mRect));
    }
}

TEST(DialogShapeTest, WithoutAPictureTheShapeIsTheEllipseOfItsSize) {
    const DialogShape shape = DialogShape::FromImage(nullptr, 192, 40, 20);
    EXPECT_EQ(40, shape.Width());
    EXPECT_EQ(20, shape.Height());
    EXPECT_TRUE(shape.Covers(0, 0, {20, 10, 1, 1})); // the centre
    EXPECT_TRUE(shape.Covers(0, 0, {0, 9, 1, 2}));   // the left end of the long axis
    EXPECT_FALSE(shape.Covers(0, 0, {0, 0, 4, 4}));  // the corners lie outside
    EXPECT_FALSE(shape.Covers(0, 0, {36, 16, 4, 4}));
}

class ChooseDialogPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A square dialog of 20 x 20 that hides every pixel it covers.
        Paint(&mImage, std::vector<std::string>(20, std::string(20, '#')));
        mShape = DialogShape::FromImage(&mImage, 192, 0, 0);
        // One row of places: x from 0 to 80 in steps of 2.
        mRequest.mArea = TRect<int>(0, 0, 100, 20);
        mRequest.mStep = 2;
    }
    TPoint<int> Choose() const { return ChooseDialogPlace(mShape, mRequest); }

    MemoryImage mImage;
    DialogShape mShape;
    DialogPlaceRequest mRequest;
};

TEST_F(ChooseDialogPlaceTest, TheOwnPlaceStandsWhenItHidesNothingEvenOffTheLattice) {
    mRequest.mPreferred = TPoint<int>(33, 0);
    mRequest.mPips = {{10, 5, 5, 5}, {60, 5, 5, 5}};
    mRequest.mBuildings = {{{0, 0, 5, 20}, {}}};
    EXPECT_EQ(TPoint<int>(33, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, AHiddenThingMovesItToTheNearestPlaceThatLeavesItClear) {
    // The own place at 25 covers the pip at 30..39; x 10 (15 away) ends just left of it,
    // x 40 (15 away too) starts just right of it: of equal ones the first tried.
    mRequest.mPreferred = TPoint<int>(25, 0);
    mRequest.mPips = {{30, 5, 10, 5}};
    EXPECT_EQ(TPoint<int>(10, 0), Choose());
    // A pip at 0..11 takes the left away: every place up to x 24 covers one of them.
    mRequest.mPips.push_back({0, 5, 12, 5});
    EXPECT_EQ(TPoint<int>(40, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, WhenEveryPlaceHidesAPipItHidesThoseFarthestFromTheSelection) {
    // Pips 2 px wide every 15 px from 0 to 90: every place of 20 covers one or two. A place at
    // x covers the pip at p when p - 19 <= x <= p + 1. The own place at 44 hides 45 and 60.
    const TRect<int> across(0, 5, 100, 1); // a pip no place can clear
    const struct {
        const char* mWhat;
        std::vector<TRect<int>> mPips; // nearest to the selection first
        int mExpected;
    } cases[] = {
        // The selection at the left: clear of every pip up to 75 only from x 77 (78 on the
        // lattice), which hides the farthest alone.
        {"from the left",
         {{0, 5, 2, 5}, {15, 5, 2, 5}, {30, 5, 2, 5}, {45, 5, 2, 5}, {60, 5, 2, 5}, {75, 5, 2, 5}, {90, 5, 2, 5}},
         78},
        // At the right: clear of 90, 75, 0, 15, 30 and 45 from x 47 to 55, hiding 60 alone.
        {"from the right",
         {{90, 5, 2, 5}, {75, 5, 2, 5}, {0, 5, 2, 5}, {15, 5, 2, 5}, {30, 5, 2, 5}, {45, 5, 2, 5}, {60, 5, 2, 5}},
         48},
        // The nearest hidden the same everywhere: the fewest hidden, so clear of the pip at 45.
        {"fewest", {across, {45, 5, 2, 5}}, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        mRequest.mPreferred = TPoint<int>(44, 0);
        mRequest.mPips = c.mPips;
        EXPECT_EQ(TPoint<int>(c.mExpected, 0), Choose());
    }
}

TEST_F(ChooseDialogPlaceTest, NoOpenBuildingIsHiddenThatCanBeLeftClearTheBillboardAboveAll) {
    // A building at 50 and pips at 10, 30, 70 and 90: the own place at 40 hides the building
    // only. Any pip is hidden before it: of the places clear of it, x 72 hides the pip at 90
    // alone, the one listed farthest from the selection.
    mRequest.mPreferred = TPoint<int>(40, 0);
    mRequest.mBuildings = {{{50, 5, 2, 5}, {}}};
    mRequest.mPips = {{30, 5, 2, 5}, {70, 5, 2, 5}, {10, 5, 2, 5}, {90, 5, 2, 5}};
    EXPECT_EQ(TPoint<int>(72, 0), Choose());
    // Buildings alone every 20 px, every place hides one: the first listed (the billboard)
    // is the one left clear, at the nearest place hiding one other (x 30, 10 away).
    mRequest.mPips.clear();
    mRequest.mBuildings = {{{50, 5, 2, 5}, {}}, {{10, 5, 2, 5}, {}}, {{30, 5, 2, 5}, {}}, {{70, 5, 2, 5}, {}}, {{90, 5, 2, 5}, {}}};
    EXPECT_EQ(TPoint<int>(30, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, WhereNoPlaceLeavesABuildingsRectangleWholeWhatIsSeenOfItStaysClear) {
    // A building whose clickable rectangle runs across the whole area, so that every place
    // lies on it, and whose picture shows only x 30..34, and not in its top row.
    MemoryImage picture;
    std::vector<std::string> rows(20, std::string(30, '.') + "#####" + std::string(65, '.'));
    rows[0] = std::string(100, '.');
    Paint(&picture, rows);
    const std::vector<TRect<int>> seen = DialogShape::FromImage(&picture, 127, 0, 0).RowsAt(0, 0);
    ASSERT_EQ(19u, seen.size());
    EXPECT_EQ(TRect<int>(30, 1, 5, 1), seen.front());
    EXPECT_EQ(TRect<int>(30, 19, 5, 1), seen.back());
    const struct {
        int mPreferred;
        int mExpected;
    } cases[] = {
        {35, 35}, // over the clear part of its rectangle only: the own place stands
        {34, 36}, // on its last seen column: the nearest place of the lattice clear of it
        {12, 10}, // on its first: x 10 ends just left of it
    };
    mRequest.mBuildings = {{TRect<int>(0, 0, 100, 20), seen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mPreferred);
        mRequest.mPreferred = TPoint<int>(c.mPreferred, 0);
        EXPECT_EQ(TPoint<int>(c.mExpected, 0), Choose());
    }
    // A second building, seen at x 60..64 in its rectangle of x 55..69: of the places clear
    // of what is seen of both (up to 10, 36 to 40, from 66), those clear of its rectangle
    // come first: x 70, though 40 lies nearer the own place at 44.
    MemoryImage second;
    Paint(&second, std::vector<std::string>(20, ".....#####....."));
    mRequest.mBuildings.push_back(
        {TRect<int>(55, 0, 15, 20), DialogShape::FromImage(&second, 127, 0, 0).RowsAt(55, 0)});
    mRequest.mPreferred = TPoint<int>(44, 0);
    EXPECT_EQ(TPoint<int>(70, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, TheSelectedPipIsNeverHiddenNorTheWindowLeft) {
    // The own place at 0 lies on the must-clear pip at 5; x 6 is the nearest place clear of
    // it (and of the pip at 30, which places from 11 to 31 would hide).
    mRequest.mPreferred = TPoint<int>(0, 0);
    mRequest.mMustClear = {{5, 5, 1, 1}};
    mRequest.mPips = {{30, 5, 2, 5}};
    EXPECT_EQ(TPoint<int>(6, 0), Choose());
    // A second must-clear pip at 60 leaves the places 6..40 and 61..80; of those hiding
    // nothing, x 10 is the nearest to the own place at 20 (x 32 lies 12 away).
    mRequest.mMustClear = {{5, 5, 1, 1}, {60, 5, 1, 1}};
    mRequest.mPreferred = TPoint<int>(20, 0);
    EXPECT_EQ(TPoint<int>(10, 0), Choose());
    // A must-clear line across the whole area: every place lies on it, and the dialog still
    // stays inside the area, nearest the own place that reaches past its right edge.
    mRequest.mPreferred = TPoint<int>(95, 0);
    mRequest.mMustClear = {{0, 5, 100, 1}};
    EXPECT_EQ(TPoint<int>(80, 0), Choose());
    // With a second must-clear pip at 90 (places 71..80 lie on it too), the fewest: x 70.
    mRequest.mPreferred = TPoint<int>(80, 0);
    mRequest.mMustClear = {{0, 5, 100, 1}, {90, 5, 1, 1}};
    EXPECT_EQ(TPoint<int>(70, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, TheDialogStaysInsideItsArea) {
    // The own place reaches past the area's right edge: it is not taken, though it hides
    // nothing; the nearest place inside is the last one of the lattice.
    mRequest.mPreferred = TPoint<int>(95, 0);
    EXPECT_EQ(TPoint<int>(80, 0), Choose());
    // An area narrower than the dialog: its corner.
    mRequest.mArea = TRect<int>(7, 3, 10, 20);
    EXPECT_EQ(TPoint<int>(7, 3), Choose());
}

} // namespace
