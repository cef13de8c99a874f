// One picture of the lists as a screen shows them, compared with a stored picture that a
// person has looked at: a two-column score table (alternating line backgrounds, sorted by
// score, scrolled by one line, a selected and a hilited line, its scroll bar), a drop-down
// with a title and the line under the pointer, and a centred list with tall lines and no
// outline. The block font draws each character as a block. Set TOLO_SCENE_DIR to get the
// picture as "list-scene.png"; set TOLO_UPDATE_GOLDEN to rewrite the stored one after looking.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../TestFonts.h"
#include "ControlHarness.h"
#include "TestDataDir.h"
#include "graphics/Graphics.h"
#include "graphics/codecs/ImageLib.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/PopupList.h"
#include "ui/controls/ScrollbarWidget.h"

namespace Tolo {
namespace test {
namespace {

constexpr int kSceneWidth = 420;
constexpr int kSceneHeight = 220;

class Backdrop : public Widget {
public:
    void Draw(Graphics* g) override {
        g->SetColor(Color(60, 60, 72));
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

using ListSceneTest = ControlHarness;

TEST_F(ListSceneTest, TableDropDownAndCentredList) {
    BlockFont font;
    Place(new Backdrop, 0, 0, kSceneWidth, kSceneHeight);

    auto* names = Place(new ListWidget(1, &font, &mListener), 10, 10, 150, 110);
    auto* scores = Place(new ListWidget(2, &font, &mListener), 160, 10, 80, 110);
    auto* bar = Place(new ScrollbarWidget(3, names), 0, 0, 0, 0);
    names->mNextColumn = scores;
    scores->mPrevColumn = names;
    names->mScrollbar = bar;
    scores->mJustify = 2;
    names->mUseLineBackgrounds = scores->mUseLineBackgrounds = true;
    const char* const rows[][2] = {{"ann", "40"},   {"bob", "1200"}, {"cy", "7"},  {"dee", "310"}, {"ed", "95"},
                                   {"flo", "2000"}, {"gus", "64"},   {"hal", "5"}, {"ida", "888"}};
    for (const auto& row : rows) {
        const int line = names->AddLine(row[0], false);
        scores->SetLine(line, row[1]);
    }
    // Sorted by score, highest first: the score column's key goes first, padded to 4 digits.
    names->mNextKeyFirst = true;
    scores->mSortKeyWidth = 4;
    names->Sort(false);
    for (int i = 0; i < names->GetLineCount(); ++i) {
        const int background = i % 2 != 0 ? 0xE8E8FF : 0xFFFFFF;
        names->mLineBackgrounds[i] = scores->mLineBackgrounds[i] = background;
    }
    names->SetLineColor(0, Color(160, 0, 0));
    bar->ResizeScrollbar(240, 10, 16, 110);
    names->Resize(10, 10, 150, 110);
    scores->Resize(160, 10, 80, 110);
    bar->SetValue(1.0);
    names->SetSelect(2);
    names->SetHilite(4, false);
    scores->SetHilite(4, false);

    auto* centred = Place(new ListWidget(4, &font, &mListener), 10, 140, 200, 70);
    centred->mJustify = 1;
    centred->mItemHeight = 20; // each text lowered by (20 - 14) / 2
    centred->mDrawOutline = false;
    centred->SetColor(0, Color(255, 250, 230));
    for (const char* text : {"one", "three", "fifteen"})
        centred->AddLine(text, false);
    centred->Resize(10, 140, 200, 70);
    centred->SetSelect(1);

    PopupList popup(5, &mListener, &font);
    popup.SetTitle("Size");
    for (const char* text : {"Small", "Medium", "Large", "Huge", "Giant"})
        popup.AddLine(text, false);
    popup.Open(mManager, 270, 10, 120, 200, nullptr);
    Dispatch(WINEVENT_MOUSEMOVE, 300, 10 + 20 + 4 + 2 * 14 + 5); // over "Large"
    Frame();

    // Pixels worked out by hand before any picture existed. Sorted, the lines are flo 2000,
    // bob 1200, ida 888, dee 310, ed 95, ...; scrolled by one, bob's line starts 4 below the top.
    struct Probe {
        int x, y;
        const char* rgb;
    };
    const Probe probes[] = {
        {14, 14, "0,0,0"},       // bob, black: flo in red is scrolled out
        {20, 14, "232,232,255"}, // an odd line's background between two blocks
        {60, 28, "0,0,128"},     // ida selected, one line lower
        {14, 28, "255,255,255"}, // in the selected text colour
        {14, 56, "0,192,0"},     // ed hilited
        {20, 56, "255,255,255"}, // on an even line's background
        {160 + 44, 14, "0,0,0"}, // "1200" ends 4 from the right: 80 - 32 - 4
        {160 + 43, 14, "232,232,255"},
        {370, 62, "0,0,128"},        // the drop-down's line under the pointer
        {274, 62, "255,255,255"},    // in white
        {330, 12, "64,64,160"},      // its title bar
        {10 + 88, 140 + 7, "0,0,0"}, // "one" centred at (200 - 24) / 2, lowered by 3
        {10 + 88, 140 + 6, "255,250,230"},
        {10 + 80, 140 + 27, "255,255,255"}, // "three" selected
        {10 + 79, 140 + 27, "0,0,128"},
        {10, 140, "255,250,230"}, // no outline
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(p.x, p.y), p.rgb) << p.x << "," << p.y;

    std::vector<std::uint32_t> scene(kSceneWidth * kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x)
            scene[y * kSceneWidth + x] = mScreen.GetBits()[y * 800 + x] | 0xFF000000u;

    const auto write = [&](const std::string& path) {
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(kSceneWidth, kSceneHeight));
        std::copy(scene.begin(), scene.end(), picture.mBits);
        EXPECT_TRUE(ImageLib::WritePNGImage(path, &picture));
    };
    if (const char* dir = std::getenv("TOLO_SCENE_DIR"))
        write(std::string(dir) + "/list-scene.png");
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/golden/list-scene.png";
    if (std::getenv("TOLO_UPDATE_GOLDEN") != nullptr)
        write(golden);

    std::unique_ptr<ImageLib::Image> stored(ImageLib::GetPNGImage(golden));
    ASSERT_NE(stored, nullptr) << golden;
    ASSERT_EQ(stored->mWidth, kSceneWidth);
    ASSERT_EQ(stored->mHeight, kSceneHeight);
    int differing = 0;
    for (int i = 0; i < kSceneWidth * kSceneHeight; ++i)
        differing += (stored->mBits[i] | 0xFF000000u) != scene[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);

    popup.Close();
}

} // namespace
} // namespace test
} // namespace Tolo
