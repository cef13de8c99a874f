// Every control in each of its states, drawn by the real widget manager and composed into
// one picture that is compared with a golden image a person has looked at. Hovered and
// held states are taken while the pointer really hovers or holds the control, one control
// at a time. With TOLO_UPDATE_GOLDEN set the golden is rewritten instead of compared (look at
// it before committing); a mismatch leaves the picture drawn as controls-scene.actual.png in
// the working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../TestFonts.h"
#include "ControlHarness.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/controls/Slider.h"

namespace Tolo {
namespace test {
namespace {

constexpr int kSceneWidth = 460;
constexpr int kSceneHeight = 300;
constexpr std::uint32_t kBackdrop = 0xFF5A6470;

std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(std::clamp(r, 0, 255)) << 16 |
           static_cast<std::uint32_t>(std::clamp(g, 0, 255)) << 8 | static_cast<std::uint32_t>(std::clamp(b, 0, 255));
}

// A box with cut corners, a dark outline and a face lit from the top (flat when the box is
// cut into a nine-slice, whose tiled middle would repeat the light in bands), as a word per
// pixel of a w x h cell.
std::uint32_t BoxWord(int x, int y, int w, int h, int r, int g, int b, bool lit = true) {
    const int dx = std::min(x, w - 1 - x);
    const int dy = std::min(y, h - 1 - y);
    if (dx + dy < 2)
        return 0;
    if (dx == 0 || dy == 0 || dx + dy == 2)
        return Rgb(r / 3, g / 3, b / 3);
    const int light = lit ? (h / 2 - y) * 48 / h : 0;
    return Rgb(r + light, g + light, b + light);
}

// Cells side by side, one colour each, every cell a box.
std::unique_ptr<MemoryImage> BoxSheet(int cellW, int cellH, const std::vector<std::uint32_t>& colors, bool lit) {
    return Painted(cellW * static_cast<int>(colors.size()), cellH, [&](int x, int y) {
        const std::uint32_t c = colors[static_cast<size_t>(x / cellW)];
        return BoxWord(x % cellW, y, cellW, cellH, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, lit);
    });
}

class ControlSceneTest : public ControlHarness {
protected:
    void SetUp() override {
        ControlHarness::SetUp();
        mScene.assign(kSceneWidth * kSceneHeight, kBackdrop);
        Dispatch(WINEVENT_MOUSEMOVE, 790, 590);
    }

    template <class T>
    T* Add(T* widget, int x, int y, int w, int h) {
        Place(widget, x, y, w, h);
        return widget;
    }
    template <class T>
    T* Labelled(T* button, const std::string& label) {
        button->SetFont(&mFont);
        button->mLabel = label;
        return button;
    }

    // Everything drawn afresh onto the backdrop, then the rectangle copied into the scene.
    void Snap(const TRect<int>& r) {
        mScreen.FillRect(TRect<int>(0, 0, 800, 600), Color(static_cast<int>(kBackdrop & 0xFFFFFF), 255),
                         DRAW_MODE_NORMAL);
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        const std::uint32_t* bits = mScreen.GetBits();
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int x = r.mX; x < r.mX + r.mWidth; ++x)
                mScene[y * kSceneWidth + x] = bits[y * 800 + x] | 0xFF000000u;
    }
    // The widget hovered (after some updates), or held down, while it is snapped.
    void SnapHovered(Widget* w, int updates = 0) {
        const TRect<int> r = w->GetRect();
        Dispatch(WINEVENT_MOUSEMOVE, r.mX + r.mWidth / 2, r.mY + r.mHeight / 2);
        for (int i = 0; i < updates; ++i)
            mManager->UpdateFrame();
        Snap(r);
        Dispatch(WINEVENT_MOUSEMOVE, 790, 590);
    }
    void SnapHeld(Widget* w, int x, int y, const TRect<int>& area) {
        Dispatch(WINEVENT_MOUSEMOVE, x, y);
        Dispatch(WINEVENT_LBUTTONDOWN, x, y);
        Snap(area);
        Dispatch(WINEVENT_MOUSEMOVE, 790, 590);
        Dispatch(WINEVENT_LBUTTONUP, 790, 590);
        (void)w;
    }
    void SnapHeld(Widget* w) {
        const TRect<int> r = w->GetRect();
        SnapHeld(w, r.mX + r.mWidth / 2, r.mY + r.mHeight / 2, r);
    }

    // "" when the scene equals the golden image, else where and how it differs.
    std::string Compare(const ImageLib::Image& golden) {
        if (golden.mWidth != kSceneWidth || golden.mHeight != kSceneHeight)
            return "golden is " + std::to_string(golden.mWidth) + " x " + std::to_string(golden.mHeight);
        int count = 0;
        std::ostringstream first;
        for (int i = 0; i < kSceneWidth * kSceneHeight; ++i) {
            if ((golden.mBits[i] & 0xFFFFFF) == (mScene[i] & 0xFFFFFF))
                continue;
            if (count++ == 0)
                first << std::hex << " first at (" << std::dec << i % kSceneWidth << ", " << i / kSceneWidth << std::hex
                      << "): 0x" << (mScene[i] & 0xFFFFFF) << ", golden 0x" << (golden.mBits[i] & 0xFFFFFF);
        }
        return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first.str();
    }
    bool Write(const std::string& path) {
        ImageLib::Image picture;
        if (!picture.Allocate(kSceneWidth, kSceneHeight))
            return false;
        std::copy(mScene.begin(), mScene.end(), picture.mBits);
        return ImageLib::WritePNGImage(path, &picture);
    }

    BlockFont mFont;
    std::vector<std::uint32_t> mScene;
};

TEST_F(ControlSceneTest, EveryControlInEachStateMatchesItsGolden) {
    // Row 1: plain buttons idle, held, inverted, without a frame; hyperlinks idle and hovered.
    Labelled(Add(new ButtonWidget(1, &mListener), 10, 10, 64, 24), "OK");
    ButtonWidget* plainHeld = Labelled(Add(new ButtonWidget(2, &mListener), 84, 10, 64, 24), "OK");
    Labelled(Add(new ButtonWidget(3, &mListener), 158, 10, 64, 24), "OK")->mInverted = true;
    Labelled(Add(new ButtonWidget(4, &mListener), 232, 10, 64, 24), "OK")->mNoFrame = true;
    Labelled(Add(new HyperlinkWidget(5, &mListener), 306, 10, 64, 24), "Link");
    HyperlinkWidget* linkHovered = Labelled(Add(new HyperlinkWidget(6, &mListener), 380, 10, 64, 24), "Link");
    linkHovered->mOverColor = Color(255, 255, 0);

    // Row 2: image buttons from one sheet (normal, hover, down, disabled cells): idle,
    // hovered, half way through a fade-in, held, disabled.
    auto sheet = BoxSheet(64, 24, {Rgb(70, 110, 200), Rgb(110, 160, 240), Rgb(40, 70, 150), Rgb(140, 140, 140)}, true);
    std::vector<ButtonWidget*> imageButtons;
    for (int i = 0; i < 5; ++i) {
        ButtonWidget* b = Labelled(Add(new ButtonWidget(10 + i, &mListener), 10 + 74 * i, 44, 64, 24), "GO");
        b->mButtonImage = sheet.get();
        b->mNormalRect = TRect<int>(0, 0, 64, 24);
        b->mOverRect = TRect<int>(64, 0, 64, 24);
        b->mDownRect = TRect<int>(128, 0, 64, 24);
        b->mDisabledRect = TRect<int>(192, 0, 64, 24);
        b->SetColor(1, Color(255, 255, 255));
        imageButtons.push_back(b);
    }
    imageButtons[2]->mHoverFadeInStep = 0.2;
    imageButtons[4]->SetDisabled(true);

    // Row 3: dialog buttons: one image for every state (idle, held: the box moves), and
    // cells (idle, hovered, held: only the label moves).
    auto component = BoxSheet(15, 15, {Rgb(80, 150, 90)}, false);
    auto cells = BoxSheet(15, 15, {Rgb(80, 150, 90), Rgb(120, 200, 130), Rgb(50, 100, 60)}, false);
    std::vector<DialogButton*> dialogButtons;
    for (int i = 0; i < 5; ++i) {
        DialogButton* b = Labelled(
            Add(new DialogButton(i < 2 ? component.get() : cells.get(), 20 + i, &mListener), 10 + 90 * i, 78, 80, 28),
            "Yes");
        if (i >= 2) {
            b->mNormalRect = TRect<int>(0, 0, 15, 15);
            b->mOverRect = TRect<int>(15, 0, 15, 15);
            b->mDownRect = TRect<int>(30, 0, 15, 15);
        }
        dialogButtons.push_back(b);
    }

    // Row 4: check boxes: plain, two images, two cells of one sheet; each unchecked and checked.
    auto boxOff = Painted(16, 16, [](int x, int y) { return BoxWord(x, y, 16, 16, 230, 230, 230); });
    auto boxOn = Painted(16, 16, [](int x, int y) {
        const bool tick = (x >= 3 && x <= 6 && y == x + 5) || (x >= 6 && x <= 12 && y == 17 - x);
        return tick ? Rgb(20, 140, 40) : BoxWord(x, y, 16, 16, 230, 230, 230);
    });
    auto boxSheet = Painted(32, 16, [&](int x, int y) {
        return x < 16 ? boxOff->GetBits()[y * 16 + x] : boxOn->GetBits()[y * 16 + x - 16];
    });
    for (int i = 0; i < 6; ++i) {
        const int kind = i / 2;
        Checkbox* box = Add(new Checkbox(kind == 1   ? boxOff.get()
                                         : kind == 2 ? boxSheet.get()
                                                     : nullptr,
                                         kind == 1 ? boxOn.get() : nullptr, 30 + i, &mListener),
                            10 + 30 * i, 118, 16, 16);
        if (kind == 2) {
            box->mUncheckedRect = TRect<int>(0, 0, 16, 16);
            box->mCheckedRect = TRect<int>(16, 0, 16, 16);
        }
        box->SetChecked(i % 2 == 1, false);
    }

    // Row 5: horizontal sliders at 0, 0.5 and 1; a vertical one at 0.3.
    const auto capsule = [](int along, int across, int length) {
        return BoxWord(along, across, length, 8, 160, 160, 170);
    };
    auto trackH = Painted(24, 8, [&](int x, int y) { return capsule(x, y, 24); });
    auto trackV = Painted(8, 24, [&](int x, int y) { return capsule(y, x, 24); });
    auto thumbH = Painted(10, 16, [](int x, int y) { return BoxWord(x, y, 10, 16, 230, 140, 40); });
    auto thumbV = Painted(16, 10, [](int x, int y) { return BoxWord(x, y, 16, 10, 230, 140, 40); });
    const double values[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i)
        Add(new Slider(trackH.get(), thumbH.get(), 40 + i, &mListener), 10, 150 + 22 * i, 160, 16)->SetValue(values[i]);
    Slider* vertical = new Slider(trackV.get(), thumbV.get(), 43, &mListener);
    vertical->mHorizontal = false;
    Add(vertical, 180, 150, 16, 80)->SetValue(0.3);

    // Row 5, right: vertical scroll bars at the top, in the middle, with nothing to scroll,
    // paging forward and with the forward arrow held; below, horizontal ones idle and with
    // the back arrow held.
    const auto bar = [&](bool horizontal, int x, int y, int w, int h, double max, double value) {
        auto* b = new ScrollbarWidget(50, &mListener);
        b->SetHorizontal(horizontal);
        b->ResizeScrollbar(x, y, w, h);
        b->SetMaxValue(max);
        b->SetPageSize(10);
        b->SetValue(value);
        return Add(b, x, y, w, h);
    };
    bar(false, 220, 150, 16, 100, 100, 0);
    bar(false, 246, 150, 16, 100, 100, 45);
    bar(false, 272, 150, 16, 100, 5, 0);
    ScrollbarWidget* paging = bar(false, 298, 150, 16, 100, 100, 20);
    ScrollbarWidget* arrowHeld = bar(false, 324, 150, 16, 100, 100, 50);
    bar(true, 10, 240, 200, 16, 40, 10);
    ScrollbarWidget* backHeld = bar(true, 10, 266, 200, 16, 40, 20);

    Snap(TRect<int>(0, 0, kSceneWidth, kSceneHeight));
    SnapHeld(plainHeld);
    SnapHovered(linkHovered);
    SnapHovered(imageButtons[1]);
    SnapHovered(imageButtons[2], 3); // alpha 0.6: the hover cell colourised over the normal one
    SnapHeld(imageButtons[3]);
    SnapHeld(dialogButtons[1]);
    SnapHovered(dialogButtons[3]);
    SnapHeld(dialogButtons[4]);
    SnapHeld(paging, 306, 230, paging->GetRect());
    SnapHeld(arrowHeld, 332, 242, arrowHeld->GetRect());
    SnapHeld(backHeld, 18, 274, backHeld->GetRect());

    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/controls/controls-scene.png";
    if (std::getenv("TOLO_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(Write(golden)) << golden;
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(expected, nullptr) << golden;
    const std::string difference = Compare(*expected);
    if (!difference.empty())
        Write("controls-scene.actual.png");
    EXPECT_EQ(difference, "") << "against " << golden;
}

} // namespace
} // namespace test
} // namespace Tolo
