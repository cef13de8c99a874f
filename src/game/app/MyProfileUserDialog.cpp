/*
 * Sizes the framework's player list for the game's skin. After each base resize, it stacks Rename
 * and Delete in a row above OK and Cancel, and Create New Player in a row above that, spanning
 * from OK's left edge to Cancel's right edge.
 */
#include "game/app/MyProfileUserDialog.h"

#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kCentred = 1;
const Insets kListInsets(10, 10, -10, -10);
} // namespace

MyProfileUserDialog::MyProfileUserDialog(ProfileMgr* manager) : ProfileUserDialog(manager) {
    // A base width above 500 is kept; only a narrower one is raised.
    mWidth = std::max(mWidth, kMinWidth);
    mHeight = kHeight;
    if (mListWidget != nullptr)
        mListWidget->mJustify = kCentred;
    mListBottomSpace = kListBottomSpace;
    mListInsets = kListInsets;
}

MyProfileUserDialog::~MyProfileUserDialog() = default;

void MyProfileUserDialog::Resize(int x, int y, int width, int height) {
    // The base resize runs first so that OK and Cancel stand where they finally belong before they
    // are measured.
    ProfileUserDialog::Resize(x, y, width, height);
    // OK and Cancel stand in window coordinates, the three buttons in the dialog's own.
    const int okX = mYesButton->mX - x;
    const int okY = mYesButton->mY - y;
    const int okWidth = mYesButton->mWidth;
    const int okHeight = mYesButton->mHeight;
    const int cancelX = mNoButton->mX - x;
    const int cancelRight = cancelX + mNoButton->mWidth;
    // With OK at dialog y 420 and 30 pixels tall, Rename and Delete go to y 385 and Create to y
    // 350.
    const int row = okY - (okHeight + kRowGap);
    mRenameButton->Resize(okX, row, okWidth, okHeight);
    mDeleteButton->Resize(cancelX, row, okWidth, okHeight);
    mCreateButton->Resize(okX, row - (okHeight + kRowGap), cancelRight - okX, okHeight);
}

} // namespace Tolo
