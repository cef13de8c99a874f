/*
 * Shows one customer kind. InitFields fetches the name, two texts, tag, portrait and cel from
 * string and image tables indexed by kind. Init also sizes the dialog by running Draw once on a
 * measuring Graphics, which records mContentHeight. As a dialog, Draw puts the texts in a column
 * right of the portrait. The level intro instead calls SetCharWidget, optionally
 * SetPortraitBackdrop, and DrawBeginLevel for a checkered panel. Debug keys and string reloads
 * rebuild through Init and recentre the dialog.
 */
#include "game/screens/CustomerIntroDialog.h"

#include "game/app/MyApp.h"
#include "game/items/CustomerAnim.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrHeader = 39;
constexpr int kStrButton = 40;
constexpr int kStrFirstLabel = 41;
constexpr int kStrSecondLabel = 42;
constexpr int kStrFirstName = 48; // + 3 x kind; the two texts follow
constexpr int kFirstPortraitId = 311;
constexpr int kLineSpacing = 14;
const Color kStandaloneNameColor(0xAB, 0x4D, 0x0F);
const Color kPanelLabelColor(0x80, 0x00, 0x00);
const Color kPanelTextColor(0x49, 0x47, 0x44);
const Color kPanelPictureBack(0xBB, 0xBB, 0xBB);
constexpr int kPortraitWindowWidth = 188;
constexpr int kPortraitWindowHeight = 157;
// The panel's texts keep this far from the portrait's frame and from the panel's checkered
// bands inside its rim.
constexpr int kPanelPadding = 12;
constexpr int kPanelTextLeft = 235 + kPanelPadding;
constexpr int kPanelTextRightInset = 20 + kPanelPadding;

// The tag string and the cel shown, by kind.
struct KindLook {
    int mTag;
    int mCel;
};
// Indexed by kind 0 to 20; for example, kind 19 shows cel 10 with tag string 44, and kind 20 uses
// tag string 111.
const KindLook kKindLooks[CustomerIntroDialog::kNumKinds] = {
    {44, 3}, {45, 0}, {46, 0}, {44, 0}, {44, 0}, {44, 0}, {44, 0}, {45, 0}, {47, 0},  {43, 0},  {45, 0},
    {44, 0}, {44, 0}, {44, 0}, {43, 0}, {45, 0}, {44, 0}, {45, 0}, {44, 0}, {44, 10}, {111, 0},
};
// This kind takes its portrait from IMAGE_CUSTOMER_ANNOYING_INTRO instead of the numbered portrait
// ids.
constexpr int kAnnoyingKind = 18;

void SetFontIfAny(Graphics* g, Font* font) {
    if (font != nullptr)
        g->SetFont(font);
}

// A missing font measures as 0, so the value text then starts 7 pixels after the label's x.
int StringWidthIn(Font* font, const std::string& text) { return font != nullptr ? font->StringWidth(text) : 0; }

// How far below a word-wrapped text's top its first baseline lies: a value written beside its
// label starts this much above the label's baseline, so that both stand on one line.
int FirstBaselineIn(Font* font) { return font != nullptr ? font->GetAscent() - font->GetAscentPadding() : 0; }

} // namespace

// The dialog has no body text of its own; Init supplies the content and the size.
CustomerIntroDialog::CustomerIntroDialog(int kind)
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), std::string(), StrLookup(kStrButton), BUTTONS_FOOTER) {
    Init(kind);
}

CustomerIntroDialog::~CustomerIntroDialog() = default;

// The overlay and the mark offset are cleared first, so switching away from the dog bag drops
// them. Out-of-range kinds clamp, so 25 becomes 20. Kind k reads strings 48+3k to 50+3k; for
// example, kind 2 reads 54, 55 and 56.
void CustomerIntroDialog::InitFields(int kind) {
    mOverlayAnim.reset();
    mNewMarkOffset = 0;
    mKind = std::clamp(kind, 0, kNumKinds - 1);
    mName = StrLookup(kStrFirstName + 3 * mKind);
    mText1 = StrLookup(kStrFirstName + 3 * mKind + 1);
    mText2 = StrLookup(kStrFirstName + 3 * mKind + 2);
    mImage = mKind == kAnnoyingKind ? IMAGE_CUSTOMER_ANNOYING_INTRO : GetImageById(kFirstPortraitId + mKind);
    mTag = StrLookup(kKindLooks[mKind].mTag);
    mCel = kKindLooks[mKind].mCel;
    if (mKind == kDogBagKind) {
        mNewMarkOffset = kNewMarkOffset;
        mOverlayAnim = std::make_unique<CustomerAnim>(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    }
    // Without an image, the cel rect is empty and the portrait takes no space.
    mCelRect = mImage != nullptr ? mImage->GetCelRect(mCel) : TRect<int>();
}

void CustomerIntroDialog::Init(int kind) {
    InitFields(kind);
    // The width is set before measuring, because Draw derives its text column from mWidth. For
    // example, a 150-wide cel gives width 630.
    mWidth = mCelRect.mWidth + 480;
    // A drawing pass without an image only measures.
    Graphics measure;
    Draw(&measure);
    Resize(mX, mY, mWidth, mContentHeight + 100);
}

// Loads the widget's kind without resizing, since only InitFields runs. A null widget keeps the
// fields and makes DrawBeginLevel draw nothing.
void CustomerIntroDialog::SetCharWidget(BeginLevelCharWidget* widget) {
    mCharWidget = widget;
    if (widget != nullptr)
        InitFields(widget->mKind);
}

bool CustomerIntroDialog::HasNewMark() const { return mCharWidget != nullptr && mCharWidget->mIsNew; }

void CustomerIntroDialog::Update() {
    SimpleDialog::Update();
    if (!gStringsReloaded)
        return;
    Init(mKind);
    // Recentres horizontally on x 400 after the rebuild has changed the width.
    Resize(400 - mWidth / 2, mY, mWidth, mHeight);
    MarkDirty();
}

void CustomerIntroDialog::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    // '1' to '9' pick kinds 0 to 8 and '0' picks kind 9. Letters pick 10 upward, capped at 20, so
    // 'a' is 10 and 'k' and 'z' are 20. 'r' reloads the current kind.
    int kind = -1;
    if (c >= '1' && c <= '9')
        kind = c - '1';
    else if (c == '0')
        kind = 9;
    else if (c >= 'a' && c <= 'z' && c != 'r')
        kind = std::min(10 + (c - 'a'), kNumKinds - 1);
    else if (c == 'r')
        kind = mKind;
    if (kind < 0)
        return;
    Init(kind);
    Resize(400 - mWidth / 2, mY, mWidth, mHeight);
    MarkDirty();
}

void CustomerIntroDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    const int cw = mCelRect.mWidth;
    const int ch = mCelRect.mHeight;
    // After Init, tw is 366 whatever the portrait's width, because mWidth is the cel width plus
    // 480.
    const int x0 = cw + 72;
    const int tw = mWidth - x0 - 42;

    SetFontIfAny(g, FONT_LABEL);
    g->SetColor(kStandaloneNameColor);
    DrawCenteredString(g, mName, x0 + tw / 2, 130);
    SetFontIfAny(g, FONT_SMALL);
    // y1 is the bottom of the first text; the label line sits 20 pixels below it.
    const int y1 = 140 + g->WriteWordWrapped(TRect<int>(x0, 140, tw, 0), mText1, kLineSpacing, -1);
    SetFontIfAny(g, FONT_MEDIUM);
    const std::string label1 = StrLookup(kStrFirstLabel);
    const int label1Width = StringWidthIn(FONT_MEDIUM, label1);
    g->DrawString(label1, x0, y1 + 20);
    SetFontIfAny(g, FONT_SMALL);
    const int text2Height =
        g->WriteWordWrapped(TRect<int>(x0 + label1Width + 7, y1 + 20 - FirstBaselineIn(FONT_SMALL), tw - label1Width - 7, 0),
                            mText2, kLineSpacing, -1);
    const int y2 = y1 + 20 + text2Height;
    SetFontIfAny(g, FONT_MEDIUM);
    const std::string label2 = StrLookup(kStrSecondLabel);
    g->DrawString(label2, x0, y2 + 10);
    SetFontIfAny(g, FONT_SMALL);
    g->DrawString(mTag, x0 + StringWidthIn(FONT_MEDIUM, label2) + 9, y2 + 10);

    // Centres the portrait on the span between 140 and y2, but never higher than 120. For example,
    // y2 400 and ch 150 give top 195, so the centre is at 270.
    const int top = std::max((y2 - 120 - ch) / 2 + 130, 120);
    g->SetColor(Color(255, 255, 255));
    g->FillRect(50, top, cw, ch);
    if (mImage != nullptr)
        g->DrawImageCel(mImage, 50, top, mCel);
    if (mOverlayAnim != nullptr)
        mOverlayAnim->DrawNormalFrame(g, 50, top);
    if (IMAGE_DIALOG_INNER_WINDOW != nullptr)
        g->DrawImageBox(TRect<int>(41, top - 9, cw + 21, ch + 21), IMAGE_DIALOG_INNER_WINDOW);
    // Init adds 100 to this for the dialog's height.
    mContentHeight = std::max(top + 12 + ch, y2 + 10);
}

void CustomerIntroDialog::SetPortraitBackdrop(Image* picture, const TRect<int>& src) {
    mBackdrop = picture;
    // The crop is cut to the 188 by 157 window, so the backdrop is drawn unscaled inside it.
    mBackdropSrc = TRect<int>(src.mX, src.mY, std::min(src.mWidth, kPortraitWindowWidth),
                              std::min(src.mHeight, kPortraitWindowHeight));
}

int CustomerIntroDialog::DrawBeginLevel(Graphics* g, int x, int y, int width, int height) {
    if (mCharWidget == nullptr)
        return height;
    // Draws through a copy of g, translated so the panel's coordinates start at (x, y).
    Graphics panel(*g);
    panel.Translate(x, y);
    if (IMAGE_CHECKERBOX1 != nullptr)
        panel.DrawImageBoxSkin(TRect<int>(0, 0, width, height), IMAGE_CHECKERBOX1, 37, 64, 34, 66, nullptr);
    const int ch = mCelRect.mHeight;
    // Centres the cel in the 188-wide window, 32 pixels in, and shifts it right when the new mark
    // shows; for example, a 120-wide cel gives px 66. The cel stands on y 189 but starts no higher
    // than 34.
    int px = (188 - mCelRect.mWidth) / 2 + 32;
    if (HasNewMark())
        px += mNewMarkOffset;
    const int py = std::max(189 - ch, 34);
    if (mBackdrop != nullptr && mBackdropSrc.mWidth > 0 && mBackdropSrc.mHeight > 0) {
        panel.DrawImage(mBackdrop, TRect<int>(35, 30, kPortraitWindowWidth, kPortraitWindowHeight), mBackdropSrc);
    } else {
        panel.SetColor(kPanelPictureBack);
        panel.FillRect(35, 30, kPortraitWindowWidth, kPortraitWindowHeight);
    }
    {
        // A further copy clips the portrait and its overlay to 41..211 by 30..187; the clip ends
        // with this block.
        Graphics picture(panel);
        picture.ClipRect(41, 30, 170, 157);
        if (mImage != nullptr)
            picture.DrawImageCel(mImage, px, py, mCel);
        if (mOverlayAnim != nullptr)
            mOverlayAnim->DrawNormalFrame(&picture, px, py);
    }
    if (HasNewMark() && IMAGE_LS_NEW_BIG != nullptr)
        panel.DrawImage(IMAGE_LS_NEW_BIG, 34, 187 - IMAGE_LS_NEW_BIG->mHeight);
    if (IMAGE_DIALOG_INNER_WINDOW != nullptr)
        panel.DrawImageBox(TRect<int>(26, 21, 209, 177), IMAGE_DIALOG_INNER_WINDOW);

    // The text column runs from x 247 to 32 pixels short of the panel's right edge; for example, a
    // width of 700 gives band 421.
    const int band = width - kPanelTextLeft - kPanelTextRightInset;
    SetFontIfAny(&panel, FONT_LABEL);
    panel.SetColor(kPanelLabelColor);
    DrawCenteredString(&panel, mName, kPanelTextLeft + band / 2, 40);
    SetFontIfAny(&panel, FONT_SMALL);
    panel.SetColor(kPanelTextColor);
    // y3 is 20 pixels below the first text and serves as the first label's baseline.
    const int y3 =
        50 + panel.WriteWordWrapped(TRect<int>(kPanelTextLeft, 50, band, 0), mText1, kLineSpacing, -1) + 20;
    SetFontIfAny(&panel, FONT_MEDIUM);
    panel.SetColor(kPanelLabelColor);
    const std::string label1 = StrLookup(kStrFirstLabel);
    const int label1Width = StringWidthIn(FONT_MEDIUM, label1);
    panel.DrawString(label1, kPanelTextLeft, y3);
    SetFontIfAny(&panel, FONT_SMALL);
    panel.SetColor(kPanelTextColor);
    // The value's first line on the label's baseline.
    const int text2Height = panel.WriteWordWrapped(
        TRect<int>(kPanelTextLeft + label1Width + 7, y3 - FirstBaselineIn(FONT_SMALL), band - label1Width - 7, 0),
        mText2, kLineSpacing, -1);
    const int y4 = y3 + text2Height + 10;
    SetFontIfAny(&panel, FONT_MEDIUM);
    panel.SetColor(kPanelLabelColor);
    const std::string label2 = StrLookup(kStrSecondLabel);
    panel.DrawString(label2, kPanelTextLeft, y4);
    SetFontIfAny(&panel, FONT_SMALL);
    panel.SetColor(kPanelTextColor);
    panel.DrawString(mTag, kPanelTextLeft + 9 + StringWidthIn(FONT_MEDIUM, label2), y4);
    // Returns at least the height given, and more when the tag line plus 40 pixels needs it, so
    // the caller can grow the panel.
    return std::max(height, y4 + 40);
}

} // namespace Tolo
