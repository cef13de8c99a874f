/*
 * Shows the help as a dialog of numbered picture pages, turned with two arrow buttons that sit
 * just above the footer's OK button, with the page line centred between them. Each page's picture
 * is loaded by id on every draw, framed, and its resources are released when the dialog leaves its
 * manager. IncPage wraps in both directions, so going left from the first page shows the last one.
 * When the string table is reloaded, Update rebuilds the arrows and lays them out again, because
 * they carry its texts.
 */
#include "game/screens/HelpDialog.h"

#include "app/ToloAppBase.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <string>

namespace Tolo {

namespace {
constexpr int kStrHeader = 129;
constexpr int kStrButton = 130;
// "Page %s1 of %s2"; its integer parameter 0 is how far the arrows reach over the OK button.
constexpr int kStrPageLine = 131;
// The OK button is forced to this width and centred; the arrows are placed relative to it.
constexpr int kOkWidth = 165;
constexpr int kPageLineRise = 12;
const Color kPageLineColor(0x494744);
// The frame starts 9 px above the picture (110 − 9 = 101) and adds 9 + 12 = 21 to each dimension.
constexpr int kPictureTop = 110;
// The frame reaches this far round the picture: 9 left, 9 above, 12 right and below.
constexpr int kFrameLeft = 9;
constexpr int kFrameTop = 101;
constexpr int kFrameExtra = 21;
constexpr const char* kHelpGroup = "Help";
} // namespace

// The size is set before InitButtons, which adds the two arrows as children.
HelpDialog::HelpDialog()
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), "", StrLookup(kStrButton), BUTTONS_FOOTER) {
    mWidth = kWidth;
    mHeight = kHeight;
    InitButtons();
}

// Removes every child widget with the delete flag set.
HelpDialog::~HelpDialog() { RemoveAllWidgets(true); }

void HelpDialog::InitButtons() {
    mLeftButton = CreateArrowButton(LEFT_ARROW_ID, this, true);
    mRightButton = CreateArrowButton(RIGHT_ARROW_ID, this, false);
    // Both arrows take the wider one's width, so the page line is centred between arrows of equal
    // size.
    const int width = std::max(mLeftButton->mWidth, mRightButton->mWidth);
    mLeftButton->Resize(mLeftButton->mX, mLeftButton->mY, width, mLeftButton->mHeight);
    mRightButton->Resize(mRightButton->mX, mRightButton->mY, width, mRightButton->mHeight);
    AddWidget(mLeftButton);
    AddWidget(mRightButton);
}

// Wraps both ways. With 5 pages: page 5 gives 0, -1 gives 5 - 1 = 4, and -5 gives 5 - 0 = 5, which
// the next check turns into 0.
void HelpDialog::IncPage(int step) {
    const int pages = GetNumPages();
    const int page = mPage + step;
    if (page >= 0) {
        mPage = page % pages;
    } else {
        mPage = pages - (-page % pages);
        if (mPage == pages)
            mPage = 0;
    }
    MarkDirty();
}

void HelpDialog::ButtonDepress(int id) {
    // The base dialog handles the press first, then the arrows turn the page.
    SimpleDialog::ButtonDepress(id);
    if (id == LEFT_ARROW_ID)
        IncPage(-1);
    else if (id == RIGHT_ARROW_ID)
        IncPage(1);
}

void HelpDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    if (mYesButton == nullptr || mLeftButton == nullptr || mRightButton == nullptr)
        return;
    // OK stands in window coordinates, the arrows in the dialog's own.
    mYesButton->Resize(x + (width - kOkWidth) / 2, mYesButton->mY, kOkWidth, mYesButton->mHeight);
    // The left arrow's right edge is okLeft + reach, and the right arrow's left edge is okRight −
    // reach, both just above OK. For example, okLeft 100, reach 20 and a 40 px arrow put the left
    // arrow at 80 to 120.
    const int reach = StrIntLookup(kStrPageLine << 8);
    const int okLeft = mYesButton->mX - x;
    const int okRight = okLeft + kOkWidth;
    const int okTop = mYesButton->mY - y;
    mLeftButton->Move(okLeft + reach - mLeftButton->mWidth, okTop - mLeftButton->mHeight);
    mRightButton->Move(okRight - reach, okTop - mRightButton->mHeight);
}

void HelpDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    if (mLeftButton != nullptr && mRightButton != nullptr && FONT_LABEL != nullptr) {
        const std::string line = StrSub(kStrPageLine, std::to_string(mPage + 1), std::to_string(GetNumPages()));
        // Centred on the midpoint of the gap between the arrows' inner edges.
        const int between = mLeftButton->mX + mLeftButton->mWidth;
        const int centre = (between + mRightButton->mX) / 2;
        g->SetFont(FONT_LABEL);
        g->SetColor(kPageLineColor);
        g->DrawString(line, centre - FONT_LABEL->StringWidth(line) / 2,
                      mLeftButton->mY + mLeftButton->mHeight - kPageLineRise);
    }
    ToloAppBase* app = gToloAppBase;
    // Page n uses image id IMAGE_HELP_PAGE1_ID + n. Without an app or a picture, nothing is drawn
    // past the page line.
    Image* picture = app != nullptr ? LoadImageById(app->mResourceManager, IMAGE_HELP_PAGE1_ID + mPage) : nullptr;
    if (picture == nullptr)
        return;
    // Centred across the dialog's width, with its top at kPictureTop.
    const int x = (mWidth - picture->mWidth) / 2;
    g->DrawImage(picture, x, kPictureTop);
    if (IMAGE_DIALOG_INNER_WINDOW != nullptr)
        g->DrawImageBox(
            TRect<int>(x - kFrameLeft, kFrameTop, picture->mWidth + kFrameExtra, picture->mHeight + kFrameExtra),
            IMAGE_DIALOG_INNER_WINDOW);
}

void HelpDialog::Update() {
    SimpleDialog::Update();
    // Nothing more happens unless the string table was reloaded.
    if (!gStringsReloaded)
        return;
    // The arrows carry texts of the table: they are made again from the new one.
    RemoveAllWidgets(true);
    mLeftButton = nullptr;
    mRightButton = nullptr;
    InitButtons();
    // Laying out again with the current bounds puts the new arrows back above OK.
    Resize(mX, mY, mWidth, mHeight);
    MarkDirty();
}

void HelpDialog::RemovedFromManager(WidgetManager* manager) {
    SimpleDialog::RemovedFromManager(manager);
    // Frees everything loaded into the "Help" resource group.
    if (gToloAppBase != nullptr)
        gToloAppBase->mResourceManager->DeleteResources(kHelpGroup);
    // The pictures' globals would point at freed images.
    for (int page = 0; page < GetNumPages(); ++page)
        *GetImageRefById(IMAGE_HELP_PAGE1_ID + page) = nullptr;
}

} // namespace Tolo
