// The cursor bitmaps against the cursor table, and the slot and visibility rules of
// SetCursor and ShowCursor on SDL's dummy video driver.
#include "PlatformTestSupport.h"

#include "app/platform/CursorData.h"

#include <algorithm>

namespace Tolo::PlatformTest {
namespace {

bool Bit(const CursorBits& bits, int plane, int x, int y) {
    return (bits[static_cast<size_t>(plane * kCursorPlaneBytes + y * 4 + x / 8)] & (0x80 >> (x % 8))) != 0;
}

// Whether the pixel changes the screen: anything but data 0 with mask 0.
bool Drawn(const CursorBits& bits, int x, int y) { return Bit(bits, 0, x, y) || Bit(bits, 1, x, y); }

struct Box {
    int mLeft = kCursorSize, mTop = kCursorSize, mRight = -1, mBottom = -1;
};

Box DrawnBox(const CursorBits& bits) {
    Box box;
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            if (Drawn(bits, x, y)) {
                box.mLeft = std::min(box.mLeft, x);
                box.mRight = std::max(box.mRight, x);
                box.mTop = std::min(box.mTop, y);
                box.mBottom = std::max(box.mBottom, y);
            }
        }
    }
    return box;
}

TEST(CursorDataTest, HotSpotsFollowTheTable) {
    struct Case {
        const char* mName;
        int mNumber;
        const CursorBits* mBits;
        int mHotX, mHotY;
    };
    const Case table[] = {
        {"arrow", 0, &ArrowCursorData, 10, 10},
        {"hand", 1, &HandCursorData, 10, 10},
        {"dragging", 2, &DraggingCursorData, 15, 10},
        {"I-beam", 3, &IBeamCursorData, 10, 10},
        {"no", 4, &NoCursorData, 10, 10},
        {"size all", 5, &SizeAllCursorData, 10, 10},
        {"size NE-SW", 6, &SizeNESWCursorData, 10, 10},
        {"size N-S", 7, &SizeNSCursorData, 10, 10},
        {"size NW-SE", 8, &SizeNWSECursorData, 10, 10},
        {"size W-E", 9, &SizeWECursorData, 10, 10},
        {"wait", 10, &WaitCursorData, 10, 10},
        {"invisible", 11, &InvisCursorData, 10, 10},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.mName);
        const CursorBitmap& entry = kCursorBitmaps[c.mNumber];
        EXPECT_EQ(entry.mBits, c.mBits);
        EXPECT_EQ(entry.mHotX, c.mHotX);
        EXPECT_EQ(entry.mHotY, c.mHotY);

        const Box box = DrawnBox(*c.mBits);
        if (c.mNumber == kInvisibleCursor) {
            EXPECT_EQ(box.mRight, -1) << "the invisible cursor draws nothing";
            continue;
        }
        // Everything inside the top-left 24 by 31 pixels.
        EXPECT_LT(box.mRight, 24);
        EXPECT_LT(box.mBottom, 31);
        if (c.mNumber == 0) {
            // The arrow's tip is its top-left-most pixel and sits on the hot spot.
            EXPECT_TRUE(Drawn(*c.mBits, c.mHotX, c.mHotY));
            EXPECT_EQ(box.mLeft, c.mHotX);
            EXPECT_EQ(box.mTop, c.mHotY);
        } else if (c.mNumber == 1) {
            // The finger tip is the topmost pixel.
            EXPECT_TRUE(Drawn(*c.mBits, c.mHotX, c.mHotY));
            EXPECT_EQ(box.mTop, c.mHotY);
        } else {
            // Symmetric shapes are centred on the hot spot.
            EXPECT_EQ(box.mLeft + box.mRight, 2 * c.mHotX);
            EXPECT_EQ(box.mTop + box.mBottom, 2 * c.mHotY);
        }
    }
}

TEST(CursorDataTest, IBeamOnlyInvertsTheScreen) {
    bool anyData = false;
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            EXPECT_FALSE(Bit(IBeamCursorData, 1, x, y)) << x << "," << y;
            anyData = anyData || Bit(IBeamCursorData, 0, x, y);
        }
    }
    EXPECT_TRUE(anyData);
}

using PlatformSDLCursorTest = SDLPlatformFixture;

bool SystemCursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

TEST_F(PlatformSDLCursorTest, EveryBitmapBecomesACursorAndSlot12StaysEmpty) {
    for (int i = 0; i < kNumCursorBitmaps; ++i)
        EXPECT_NE(mPlatform->mCursors[i], nullptr) << i;
    EXPECT_EQ(mPlatform->mCursors[12], nullptr);
    EXPECT_EQ(SDL_GetCursor(), mPlatform->mCursors[0]);
    EXPECT_EQ(mPlatform->mCurrentCursor, nullptr);
}

TEST_F(PlatformSDLCursorTest, SlotRules) {
    struct Case {
        int mNumber;
        int mSlot;
    };
    // The empty slot shows the invisible cursor; numbers out of range the arrow.
    const Case cases[] = {{3, 3}, {12, 11}, {13, 0}, {-1, 0}, {11, 11}, {5, 5}, {1000, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mNumber);
        mPlatform->SetCursor(7); // a different cursor first, so every case changes it
        mPlatform->SetCursor(c.mNumber);
        EXPECT_EQ(mPlatform->mCurrentCursor, mPlatform->mCursors[c.mSlot]);
        EXPECT_EQ(SDL_GetCursor(), mPlatform->mCursors[c.mSlot]);
        EXPECT_TRUE(SystemCursorShown());
    }
}

TEST_F(PlatformSDLCursorTest, SameResolvedCursorMakesNoSDLCall) {
    mPlatform->SetCursor(12);
    // Changed behind the platform's back: a second SetCursor resolving to the same slot
    // must not touch SDL again.
    SDL_SetCursor(mPlatform->mCursors[4]);
    mPlatform->SetCursor(11);
    EXPECT_EQ(SDL_GetCursor(), mPlatform->mCursors[4]);
    mPlatform->SetCursor(13);
    EXPECT_EQ(SDL_GetCursor(), mPlatform->mCursors[0]);
}

TEST_F(PlatformSDLCursorTest, HiddenCursorStaysHiddenUntilShownAgain) {
    mPlatform->ShowCursor(false);
    EXPECT_FALSE(SystemCursorShown());
    for (int number : {0, 3, 12, 13, 5})
        mPlatform->SetCursor(number);
    EXPECT_FALSE(SystemCursorShown());
    mPlatform->ShowCursor(true);
    EXPECT_TRUE(SystemCursorShown());
}

TEST_F(PlatformSDLCursorTest, CursorWithoutBitmapHidesTheSystemCursor) {
    // As when SDL could not make the invisible cursor.
    SDL_FreeCursor(mPlatform->mCursors[kInvisibleCursor]);
    mPlatform->mCursors[kInvisibleCursor] = nullptr;

    mPlatform->SetCursor(0);
    mPlatform->SetCursor(12);
    EXPECT_EQ(mPlatform->mCurrentCursor, nullptr);
    EXPECT_FALSE(SystemCursorShown());
    // Hiding by the application and by the cursor are separate: both must clear.
    mPlatform->ShowCursor(false);
    mPlatform->SetCursor(1);
    EXPECT_FALSE(SystemCursorShown());
    mPlatform->ShowCursor(true);
    EXPECT_TRUE(SystemCursorShown());
    mPlatform->SetCursor(11);
    EXPECT_FALSE(SystemCursorShown());
}

} // namespace
} // namespace Tolo::PlatformTest
