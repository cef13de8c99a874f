// The headless harness for dialogs: the control harness's real application and widget manager
// on an 800x600 memory screen, with a test skin installed as the default skin. The skin's
// images are made in code (a three-cell button sheet, a framed nine-slice back) and its fonts
// are the fixed-advance block font, so rectangles and pixels can be worked out by hand.
#pragma once

#include <cstring>
#include <string>

#include "../TestFonts.h"
#include "../controls/ControlHarness.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"

namespace Tolo {
namespace test {

// Colours of the test skin's images, chosen apart from every dialog colour.
const Color kSheetNormal(0, 0, 200);
const Color kSheetOver(0, 200, 0);
const Color kSheetDown(200, 0, 0);
const Color kBackFrame(250, 130, 0);
const Color kBackFill(40, 40, 90);

// w x h filled with one colour.
inline MemoryImage* SolidImage(int w, int h, const Color& color) {
    MemoryImage* image = new MemoryImage();
    image->Create(w, h);
    Graphics g(image);
    g.SetColor(color);
    g.FillRect(0, 0, w, h);
    return image;
}

// A button sheet of three cells, each cellHeight high.
inline MemoryImage* ButtonSheet(int w, int cellHeight) {
    MemoryImage* image = new MemoryImage();
    image->Create(w, 3 * cellHeight);
    Graphics g(image);
    const Color cells[] = {kSheetNormal, kSheetOver, kSheetDown};
    for (int i = 0; i < 3; ++i) {
        g.SetColor(cells[i]);
        g.FillRect(0, i * cellHeight, w, cellHeight);
    }
    return image;
}

// A 30 x 30 back: a 10-pixel frame around a 10 x 10 fill, so its nine slices are plain.
inline MemoryImage* FramedBack() {
    MemoryImage* image = SolidImage(30, 30, kBackFrame);
    Graphics g(image);
    g.SetColor(kBackFill);
    g.FillRect(10, 10, 10, 10);
    return image;
}

class DialogHarness : public ControlHarness {
protected:
    void SetUp() override {
        ControlHarness::SetUp();
        std::memcpy(mSavedColors, gDialogColors, sizeof(mSavedColors));
        mApp->mWidth = 800;
        mApp->mHeight = 600;
        DialogSkin* skin = new DialogSkin();
        DialogSkin::mDefSkin = skin;
        skin->mDialogImage.Set(FramedBack(), true);
        skin->mButtonImage.Set(ButtonSheet(100, 30), true);
        skin->mHeaderFont.Set(new BlockFont(), true);
        skin->mLinesFont.Set(new BlockFont(), true);
        skin->mControlFont.Set(new BlockFont(), true);
        mSkin = skin;
    }
    void TearDown() override {
        // Dialogs still registered leave through the application, as at shut-down.
        while (!mApp->mDialogMap.empty())
            mApp->KillDialog(mApp->mDialogMap.begin()->first);
        mApp->ProcessSafeDeleteList();
        DialogSkin::StaticDestroy();
        ControlHarness::TearDown();
        std::memcpy(gDialogColors, mSavedColors, sizeof(mSavedColors));
    }

    // The whole scene drawn afresh onto a cleared screen.
    void DrawAll() {
        mScreen.Clear();
        Graphics g(&mScreen);
        mManager->DrawWidgetsTo(&g);
    }
    // A left click in the middle of a top-level widget.
    void Click(Widget* widget) {
        const int x = widget->mX + widget->mWidth / 2;
        const int y = widget->mY + widget->mHeight / 2;
        mManager->MouseMove(x, y);
        mManager->MouseDown(x, y, 1);
        mManager->MouseUp(x, y, 1);
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            mManager->UpdateFrame();
    }

    DialogSkin* mSkin = nullptr;
    int mSavedColors[7][3];
};

} // namespace test
} // namespace Tolo
