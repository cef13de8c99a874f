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
    mRequest.mKeepClear = {{10, 5, 5, 5}, {60, 5, 5, 5}};
    EXPECT_EQ(TPoint<int>(33, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, AHiddenThingMovesItToTheNearestPlaceThatLeavesItClear) {
    // The own place at 25 covers the pip at 30..39; x 10 (15 away) ends just left of it,
    // x 40 (15 away too) starts just right of it: of equal ones the first tried.
    mRequest.mPreferred = TPoint<int>(25, 0);
    mRequest.mKeepClear = {{30, 5, 10, 5}};
    EXPECT_EQ(TPoint<int>(10, 0), Choose());
    // A pip at 0..11 takes the left away: every place up to x 24 covers one of them.
    mRequest.mKeepClear.push_back({0, 5, 12, 5});
    EXPECT_EQ(TPoint<int>(40, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, WhenEveryPlaceHidesSomethingTheFewestAreHidden) {
    // Pips 2 px wide at 10, 30, 50, 70 and 90: 18 px between them, so every place of 20
    // covers one, and those starting at 11 to 19 (and so on) two.
    mRequest.mKeepClear = {{10, 5, 2, 5}, {30, 5, 2, 5}, {50, 5, 2, 5}, {70, 5, 2, 5}, {90, 5, 2, 5}};
    // The own place at 40 covers 40..59: the pip at 50 only. It stays.
    mRequest.mPreferred = TPoint<int>(40, 0);
    EXPECT_EQ(TPoint<int>(40, 0), Choose());
    // At 31 it covers 31..50: the pips at 30 and 50. Both x 30 (30..49) and x 32 (32..51)
    // cover one and lie 1 away: the first tried.
    mRequest.mPreferred = TPoint<int>(31, 0);
    EXPECT_EQ(TPoint<int>(30, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, ThePipsOfTheSelectedStageAreKeptClearBeforeAnyOther) {
    // Ordinary pips at 10, 30, 60 and 80 and one of the selected stage at 45 (2 px wide each):
    // every place of 20 hides one. The own place at 40 (40..59) hides only the stage's pip;
    // x 48 (48..67) only the pip at 60, and is the nearest such place.
    mRequest.mPreferred = TPoint<int>(40, 0);
    mRequest.mKeepClear = {{10, 5, 2, 5}, {30, 5, 2, 5}, {60, 5, 2, 5}, {80, 5, 2, 5}};
    mRequest.mKeepClearFirst = {{45, 5, 2, 5}};
    EXPECT_EQ(TPoint<int>(48, 0), Choose());
    // Counted all alike the own place would stand.
    mRequest.mKeepClear.push_back(mRequest.mKeepClearFirst.front());
    mRequest.mKeepClearFirst.clear();
    EXPECT_EQ(TPoint<int>(40, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, TheSelectedPipIsNeverHiddenAndWithoutAnyClearPlaceTheOwnPlaceStays) {
    // The own place at 0 lies on the must-clear pip at 5; x 6 is the nearest place clear of
    // it (and of the pip at 30, which places from 11 to 31 would hide).
    mRequest.mPreferred = TPoint<int>(0, 0);
    mRequest.mMustClear = {{5, 5, 1, 1}};
    mRequest.mKeepClear = {{30, 5, 2, 5}};
    EXPECT_EQ(TPoint<int>(6, 0), Choose());
    // A second must-clear pip at 60 leaves the places 6..40 and 61..80; of those hiding
    // nothing, x 10 is the nearest to the own place at 20 (x 32 lies 12 away).
    mRequest.mMustClear = {{5, 5, 1, 1}, {60, 5, 1, 1}};
    mRequest.mPreferred = TPoint<int>(20, 0);
    EXPECT_EQ(TPoint<int>(10, 0), Choose());
    // A must-clear line across the whole area: no place is possible.
    mRequest.mPreferred = TPoint<int>(17, 0);
    mRequest.mMustClear = {{0, 5, 100, 1}};
    EXPECT_EQ(TPoint<int>(17, 0), Choose());
}

TEST_F(ChooseDialogPlaceTest, TheDialogStaysInsideItsArea) {
    // The own place reaches past the area's right edge: it is not taken, though it hides
    // nothing; the nearest place inside is the last one of the lattice.
    mRequest.mPreferred = TPoint<int>(95, 0);
    EXPECT_EQ(TPoint<int>(80, 0), Choose());
}

} // namespace
