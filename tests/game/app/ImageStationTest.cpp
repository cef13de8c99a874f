// Pictures on the board that light up with their machines: resolving their stations on the
// board, and drawing only when lit or asked to redraw, marking the stations in front.
#include "game/app/ImageStation.h"

#include "EffectsTestSupport.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/TrashCan.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Every pixel the picture does not cover must still hold this value after a draw.
constexpr std::uint32_t kMarker = 0xFFFF00FFu; // opaque magenta: nothing was drawn here
// One channel value for all three: 100 * 0x010101 gives 0x646464, so with full alpha each picture
// pixel is 0xFF646464.
constexpr int kGrey = 100;
// The picture covers x 10 to 13 and y 20 to 22 of the 30 x 30 canvases.
constexpr int kPictureX = 10, kPictureY = 20;
constexpr int kPictureWidth = 4, kPictureHeight = 3;

// Writes the pixels straight into the bit buffer, row after row with no padding, then calls
// BitsChanged and CommitBits before handing the image out.
std::unique_ptr<MemoryImage> MakeFilled(int width, int height, std::uint32_t pixel) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    std::fill(bits, bits + width * height, pixel);
    image->BitsChanged();
    image->CommitBits();
    return image;
}

// Indexes rows by mWidth, so it relies on the unpadded rows MakeFilled writes.
std::uint32_t PixelAt(MemoryImage& image, int x, int y) { return image.GetBits()[y * image.mWidth + x]; }

// A kitchen of a grill, a trash can, a shelf and a lamp, and a grey 4 x 3 picture at
// (10, 20) lit by the grill and the trash can, with the shelf and the lamp in front of it.
class ImageStationTest : public EffectsAppFixture {
protected:
    void SetUp() override {
        EffectsAppFixture::SetUp();
        DialogSkin::mDefSkin = new DialogSkin(); // the board's menu button is a skin button
        mBoard = std::make_unique<Board>(nullptr);
        mGrill = Add(new Station(), "Grill");
        // No id is set on the trash can here, yet the first test expects the picture's "trash"
        // entry to resolve to it; the board holds it both in its station list and as mTrashCan.
        mTrash = new TrashCan(mBoard.get());
        mBoard->mStations.push_back(SmartPtr<Station>(mTrash));
        mBoard->mTrashCan = mTrash;
        // Board ids are "Grill", "shelf" and "lamp", while the picture lists "GRILL" and "Shelf":
        // the expected results show ids match whatever their letter case.
        mShelf = Add(new Station(), "shelf");
        mLamp = Add(new Station(), "lamp");

        mPicture =
            new ImageStation(MakeFilled(kPictureWidth, kPictureHeight, 0xFF000000u | kGrey * 0x010101u).release());
        mPicture->SetPos(kPictureX, kPictureY);
        // "no-such-machine" matches no station and is dropped, leaving two hilite stations.
        for (const char* id : {"GRILL", "no-such-machine", "trash"})
            mPicture->AddHiliteStation(id);
        // Listed as lamp then shelf although the board holds shelf before lamp; the resolved list
        // keeps the listed order, {mLamp, mShelf}.
        for (const char* id : {"lamp", "missing", "Shelf"})
            mPicture->AddForegroundStation(id);
        mBoard->mStations.push_back(SmartPtr<Station>(mPicture));
        // InitLevel turns the ids into station pointers, so it comes after every station is on the
        // board and every id has been added.
        mPicture->InitLevel(mBoard.get());
    }
    void TearDown() override {
        // The board goes first, while the default skin it was built with is still set.
        mBoard.reset();
        DialogSkin::mDefSkin = nullptr;
        EffectsAppFixture::TearDown();
    }

    // The board takes the station through a SmartPtr; the returned pointer stays usable while
    // mBoard lives.
    Station* Add(Station* station, const char* id) {
        station->mId = id;
        mBoard->mStations.push_back(SmartPtr<Station>(station));
        return station;
    }

    std::unique_ptr<Board> mBoard;
    Station* mGrill = nullptr;
    TrashCan* mTrash = nullptr;
    Station* mShelf = nullptr;
    Station* mLamp = nullptr;
    ImageStation* mPicture = nullptr;
};

// Strips the smart pointers so the resolved lists compare with the fixture's plain pointers.
std::vector<Station*> Plain(const std::vector<SmartPtr<Station>>& stations) {
    std::vector<Station*> plain;
    for (const SmartPtr<Station>& station : stations)
        plain.push_back(station.get());
    return plain;
}

TEST_F(ImageStationTest, ResolvesItsIdsInOrderAndSkipsUnknownOnes) {
    EXPECT_EQ(Plain(mPicture->mHiliteStations), (std::vector<Station*>{mGrill, mTrash}));
    EXPECT_EQ(Plain(mPicture->mForegroundStations), (std::vector<Station*>{mLamp, mShelf}));

    // A new level resolves afresh: nothing is kept from the last one.
    Board other(nullptr);
    Station* grill = new Station();
    grill->mId = "grill";
    other.mStations.push_back(SmartPtr<Station>(grill));
    // The picture is not on the other board's list; only the other board's stations are searched,
    // so "lamp" and "Shelf" find nothing there.
    mPicture->InitLevel(&other);
    EXPECT_EQ(Plain(mPicture->mHiliteStations), std::vector<Station*>{grill});
    EXPECT_TRUE(mPicture->mForegroundStations.empty());
}

TEST_F(ImageStationTest, DrawsOnlyWhenLitOrAskedAndMarksTheStationsInFront) {
    // kPlain means the picture is copied unchanged, kLit means it is brightened.
    enum Drawn { kNothing, kPlain, kLit };
    const struct Case {
        const char* mWhat;
        std::function<void()> mSet;
        Drawn mDrawn;
    } cases[] = {
        {"nothing lit", [] {}, kNothing},
        {"a station it does not list is lit", [this] { mShelf->mHilite = true; }, kNothing},
        {"the picture itself is lit", [this] { mPicture->mHilite = true; }, kLit},
        {"its machine is lit", [this] { mGrill->mHilite = true; }, kLit},
        {"the trash can is the board's hilite station", [this] { mTrash->mHilite = true; }, kLit},
        {"asked to redraw", [this] { mPicture->mRedrawOver = true; }, kPlain},
        {"asked to redraw and lit",
         [this] {
             mPicture->mRedrawOver = true;
             mTrash->mHilite = true;
         },
         kLit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        for (Station* station :
             {mGrill, static_cast<Station*>(mTrash), mShelf, mLamp, static_cast<Station*>(mPicture)}) {
            // Each case starts with every flag cleared, so one case's setting cannot carry into
            // the next.
            station->mHilite = false;
            station->mRedrawOver = false;
        }
        c.mSet();
        auto canvas = MakeFilled(30, 30, kMarker);
        {
            Graphics g(canvas.get());
            mPicture->Draw(&g);
        }
        // Any drawing, plain or lit, asks both foreground stations to redraw, consumes the
        // picture's own request and never marks a hilite station such as the grill.
        const bool drawn = c.mDrawn != kNothing;
        EXPECT_EQ(mLamp->mRedrawOver, drawn);
        EXPECT_EQ(mShelf->mRedrawOver, drawn);
        EXPECT_FALSE(mPicture->mRedrawOver);
        EXPECT_FALSE(mGrill->mRedrawOver);

        // Outside the picture nothing changes.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inside =
                    x >= kPictureX && x < kPictureX + kPictureWidth && y >= kPictureY && y < kPictureY + kPictureHeight;
                // When nothing was drawn this covers the picture's area too, so no case draws a
                // partial picture.
                if (!inside || !drawn) {
                    ASSERT_EQ(PixelAt(*canvas, x, y), kMarker) << x << "," << y;
                }
            }
        if (!drawn)
            continue;
        // Lit: grey 100 plus grey 100 scaled by 64 / 255 (25.1), rounded either way.
        for (int y = kPictureY; y < kPictureY + kPictureHeight; ++y)
            for (int x = kPictureX; x < kPictureX + kPictureWidth; ++x) {
                const std::uint32_t pixel = PixelAt(*canvas, x, y);
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                EXPECT_EQ(pixel & 0xFF, static_cast<std::uint32_t>(red));
                EXPECT_EQ((pixel >> 8) & 0xFF, static_cast<std::uint32_t>(red));
                if (c.mDrawn == kPlain) {
                    EXPECT_EQ(red, kGrey);
                } else {
                    // 100 + 100 * 64 / 255 = 125.1, so 125 or 126 passes.
                    EXPECT_GE(red, kGrey + 25);
                    EXPECT_LE(red, kGrey + 26);
                }
            }
    }
}

TEST_F(ImageStationTest, TheStaticBackgroundHoldsThePlainPictureAndNoPictureDrawsNothing) {
    mPicture->mHilite = true;
    auto canvas = MakeFilled(30, 30, kMarker);
    {
        Graphics g(canvas.get());
        // mHilite is set, yet the background must get the plain grey, not the lit value.
        mPicture->DrawStaticBackground(&g);
    }
    EXPECT_EQ(PixelAt(*canvas, kPictureX, kPictureY), 0xFF000000u | kGrey * 0x010101u);
    EXPECT_EQ(PixelAt(*canvas, kPictureX + kPictureWidth - 1, kPictureY + kPictureHeight - 1),
              0xFF000000u | kGrey * 0x010101u);
    // One pixel left of the picture and one right of its last column must stay untouched.
    EXPECT_EQ(PixelAt(*canvas, kPictureX - 1, kPictureY), kMarker);
    EXPECT_EQ(PixelAt(*canvas, kPictureX + kPictureWidth, kPictureY), kMarker);
    EXPECT_FALSE(mShelf->mRedrawOver); // only the frame's drawing marks the stations in front

    // Without a picture neither drawing does anything, and a redraw request stays.
    ImageStation empty(nullptr);
    empty.AddForegroundStation("shelf");
    empty.InitLevel(mBoard.get());
    empty.mHilite = true;
    empty.mRedrawOver = true;
    auto blank = MakeFilled(30, 30, kMarker);
    {
        Graphics g(blank.get());
        empty.DrawStaticBackground(&g);
        empty.Draw(&g);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(PixelAt(*blank, x, y), kMarker) << x << "," << y;
    // The request is left unconsumed because nothing was drawn.
    EXPECT_TRUE(empty.mRedrawOver);
    EXPECT_FALSE(mShelf->mRedrawOver);
}

} // namespace
