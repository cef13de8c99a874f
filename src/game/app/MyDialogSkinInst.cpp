/*
 * Dresses one dialog in the game's skin. PreDraw paints the dialog's back, any sparkles and two
 * head images beside the header. Update ticks two flicker timers, but only while this dialog is
 * the last one in the app's dialog list, and marks the dialog dirty when any timer reports a
 * change. Sparkles come once: MakeSparkles or AddSparkle fill the list and zero the allowance, and
 * DontAddSparkles zeroes it with none added, so later MakeSparkles calls return at once.
 */
#include "game/app/MyDialogSkinInst.h"

#include "app/ToloAppBase.h"
#include "core/MTRand.h"
#include "game/app/DialogIds.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
constexpr int kSparkleCels = 6;
constexpr int kSparkleEdge = 60;
constexpr int kSparkleTop = 100;
// A dialog needs more than this much room for its sparkles.
constexpr int kSparkleMinWidth = 160;
constexpr int kSparkleMinHeight = 180;
constexpr int kHeadTop = 40;
constexpr int kHeadGap = 15;
} // namespace

MyDialogSkinInst::MyDialogSkinInst(SimpleDialog* dialog) : DialogSkinInst(dialog) {}

MyDialogSkinInst::~MyDialogSkinInst() = default;

void MyDialogSkinInst::MakeSparkles() {
    if (mSparkleAllowance <= 0)
        return;
    // The list is cleared before the size check, so a dialog too small for sparkles ends with none
    // and keeps its allowance for a later try.
    mSparkles.clear();
    const int width = mDialog->mWidth;
    const int height = mDialog->mHeight;
    // Both spans must be at least 1 so the modulo below never divides by zero. For a 400 by 300
    // dialog the span is 120, so each y falls in 100..219.
    if (width - kSparkleMinWidth < 1 || height - kSparkleMinHeight < 1)
        return;
    // The order of the draws is part of the look: y, cel, y, cel.
    const int leftY = kSparkleTop + Rand() % (height - kSparkleMinHeight);
    const int leftCel = Rand() % kSparkleCels;
    const int rightY = kSparkleTop + Rand() % (height - kSparkleMinHeight);
    const int rightCel = Rand() % kSparkleCels;
    // The left sparkle sits 60 pixels in from the left edge and the right one 60 in from the
    // right; AddSparkle zeroes the allowance each time.
    AddSparkle(kSparkleEdge, leftY, leftCel);
    AddSparkle(width - kSparkleEdge, rightY, rightCel);
}

void MyDialogSkinInst::AddSparkle(int x, int y, int cel) {
    mSparkles.push_back(Sparkle{x, y, cel});
    mSparkleAllowance = 0;
}

void MyDialogSkinInst::DontAddSparkles() { mSparkleAllowance = 0; }

void MyDialogSkinInst::Update() {
    const int id = mDialog->mId;
    // The results' id (a new player's name dialog opens under it too) and the map's stay still.
    if (id == DialogIds::kResultsDialog || id == DialogIds::kMapDialog)
        return;
    ToloAppBase* app = gToloAppBase;
    // Only the top dialog animates; with no app or an empty list nothing does.
    if (app == nullptr || app->mDialogList.empty() || app->mDialogList.back() != mDialog)
        return;
    bool changed = false;
    for (Flicker& flicker : mFlickers)
        changed |= flicker.Update();
    if (changed)
        mDialog->MarkDirty();
}

void MyDialogSkinInst::PreDraw(Graphics* g) {
    mDialog->DrawBack(g);
    if (Image* sparkle = IMAGE_DIALOG_SPARKLE) {
        // Sparkles are stored as centres, so half a cel is taken off to find each cel's top-left.
        const int halfWidth = sparkle->GetCelWidth() / 2;
        const int halfHeight = sparkle->GetCelHeight() / 2;
        for (const Sparkle& s : mSparkles)
            g->DrawImageCel(sparkle, s.mX - halfWidth, s.mY - halfHeight, s.mCel);
    }
    // The map dialog gets its back and sparkles but no heads.
    if (mDialog->mId == DialogIds::kMapDialog)
        return;
    Font* font = mDialog->mSkin != nullptr ? mDialog->mSkin->mHeaderFont.Get() : nullptr;
    const int titleWidth = font != nullptr ? font->StringWidth(mDialog->mHeader) : 0;
    // The header is taken as centred, with the heads 15 pixels outside its text. At width 400 with
    // a 200-pixel title, the right head starts at 100+200+15 = 315. With no font the title width
    // is 0, so the heads flank the centre.
    const int gap = mDialog->mWidth - titleWidth;
    if (Image* left = IMAGE_DIALOG_ROBO_LEFT)
        g->DrawImage(left, gap / 2 - left->mWidth - kHeadGap, kHeadTop);
    if (Image* right = IMAGE_DIALOG_ROBO_RIGHT)
        g->DrawImage(right, gap / 2 + titleWidth + kHeadGap, kHeadTop);
}

void MyDialogSkinInst::Draw(Graphics*) {}

void MyDialogSkinInst::Resize(int x, int y, int width, int height) {
    if (width != mWidth || height != mHeight) {
        mWidth = width;
        mHeight = height;
    }
    DialogSkinInst::Resize(x, y, width, height);
}

} // namespace Tolo
