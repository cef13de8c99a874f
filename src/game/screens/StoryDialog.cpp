/*
 * Shows the story panels from the app's StoryParser in a dialog with two arrow buttons and a
 * footer button. SetStoryNum clears all per-panel state and rebuilds it through InitStoryPanel,
 * which picks the panel's picture (a cached story image or the aliens scene) and splits the
 * elements into captions (StoryInfo) and speech bubbles (SpeechBubbleInfo). Draw paints the
 * picture, clock hands, bubbles and captions; the aliens scene replaces all of these with its own
 * clipped scene of animated eyes and scrolling space. Stepping past the last panel calls Finish,
 * which picks the next screen. DrawBehindCaption and DrawCaptionWords split one caption's drawing
 * into background and words.
 */
#include "game/screens/StoryDialog.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/StoryParser.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/screens/StoryFileName.h"
#include "game/screens/StoryScreen.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {
constexpr int kStrHeader = 1607;
constexpr int kStrOnePanel = 1605;
constexpr int kStrMorePanels = 1606;
constexpr int kLastStory = 8;
constexpr int kExpertStory = 1;
constexpr int kMainButtonWidth = 165;
// The arrows stand 5 pixels inside the dialog's border: the card's rim, 12 pixels wide
// (IMAGE_DIALOG_BACK), not the dialog's edge, where they would cover the rim.
constexpr int kBorderWidth = 12;
constexpr int kArrowInset = kBorderWidth + 5;
// Pictures and the aliens scene are drawn at y kPictureTop. Bubble coordinates in DrawPanel are
// relative to (picture left, kBubbleTop).
constexpr int kPictureTop = 110;
constexpr int kBubbleTop = 120;
// The layout size used for captions and bubbles when a panel has no picture.
constexpr int kNoPictureWidth = 475;
constexpr int kNoPictureHeight = 318;
// The frame starts kFrameLeft pixels left of the picture at y kFrameTop, and is kFrameExtra pixels
// wider and taller than the picture.
constexpr int kFrameLeft = 9;
constexpr int kFrameTop = 101;
constexpr int kFrameExtra = 21;
// The clock time grows 5 per panel from 1300; DrawPanel reads it as minutes, so panel 2 shows
// 1310.
constexpr float kClockStart = 1300.0f;
constexpr float kClockPerPanel = 5.0f;
// Added on each focused Update while the aliens show. A redraw is asked for only when the
// whole-number part changes, which is every fifth update.
constexpr float kAlienScrollStep = 0.2f;
constexpr int kBubbleColor = 0x202020;
// An element image of exactly this name selects the aliens scene instead of a file.
constexpr const char* kAliensImage = "!aliens";
constexpr const char* kOfficeImage = "frittobot_office";
constexpr const char* kStoryFolder = "images/story/";
constexpr const char* kStoryEndGroup = "StoryEnd";
constexpr double kTwoPi = 6.283185307179586;

// Gives null when the global app is not a MyApp; every caller checks.
MyApp* GameApp() { return dynamic_cast<MyApp*>(gToloAppBase); }

// Splits a packed 0xRRGGBB value into its red, green and blue parts.
Color RGB(int rgb) { return Color((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

// Drops everything from the last dot: "a.b.png" gives "a.b", and a name without a dot is returned
// unchanged.
std::string StemOf(const std::string& file) {
    const std::string::size_type dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Measures with a temporary Graphics, so bubble heights can be worked out while parsing, outside
// any draw.
int WrappedHeight(Font* font, int width, const std::string& text) {
    Graphics g;
    g.SetFont(font);
    return g.GetWordWrappedHeight(width, text);
}
} // namespace

// Reads the caption's attributes with defaults. An outline colour of 0 later means the default
// translucent black shadow, and -1 means no shadow.
StoryDialog::StoryInfo::StoryInfo(const StoryElement& element)
    : mText(element.mText),
      mX(element.mElement.GetInt("x", 0)),
      mY(element.mElement.GetInt("y", 0)),
      mVAlign(element.mElement.GetInt("valign", 0)),
      mWidth(element.mElement.GetInt("width", 0)),
      mColor(element.mElement.GetInt("color", 0)),
      mShadowColor(element.mElement.GetInt("outlinecolor", 0)),
      mJustify(element.mElement.GetInt("justify", -1)),
      mTint(element.mElement.GetBool("tint", false)) {}

// px1 defaults to -10, which the body treats as not set.
StoryDialog::SpeechBubbleInfo::SpeechBubbleInfo(const StoryElement& element)
    : mText(element.mText),
      mX(element.mElement.GetInt("x", 0)),
      mY(element.mElement.GetInt("y", 0)),
      mWidth(element.mElement.GetInt("width", 300)),
      mHeight(element.mElement.GetInt("height", 0)),
      mJustify(element.mElement.GetInt("justify", 0)),
      mPx1(element.mElement.GetInt("px1", -10)),
      mPx2(element.mElement.GetInt("px2", 0)),
      mPx3(element.mElement.GetInt("px3", 0)),
      mPy(element.mElement.GetInt("py", 0)),
      mVAlign(element.mElement.GetInt("valign", -1)) {
    // A positive pymid replaces py, and further down centres the bubble vertically on it.
    const int pymid = element.mElement.GetInt("pymid", 0);
    if (pymid > 0)
        mPy = pymid;
    // A pointer y given without px1 gives a left-side pointer (-1).
    if (mPy > 0 && mPx1 == -10)
        mPx1 = -1;
    // A height of 0 is worked out from the text wrapped to width - 20. With a side pointer,
    // multi-line text adds 15; a single line adds 25 and sets mPx2 to -5, which Draw uses to push
    // the text 5 pixels down. For example, one 20-pixel line gives a height of 45.
    if (mHeight == 0) {
        mHeight = WrappedHeight(FONT_MEDIUM, mWidth - 20, mText);
        if (mPx1 < 0) {
            const int lineHeight = FONT_MEDIUM != nullptr ? FONT_MEDIUM->GetHeight() : 0;
            if (mHeight > lineHeight) {
                mPx2 = 0;
                mHeight += 15;
            } else {
                mPx2 = -5;
                mHeight += 25;
            }
        } else {
            mHeight += 15;
        }
    }
    // This needs the final height: pymid 100 with height 40 gives mY 80. A side pointer without py
    // is placed at the bubble's vertical middle.
    if (pymid > 0)
        mY = pymid - mHeight / 2;
    else if (mPx1 < 0 && mPy == 0)
        mPy = mY + mHeight / 2;
    // With valign 1, y is measured up from 300: mY 10 with height 50 becomes 240.
    if (mVAlign == 1)
        mY = 300 - mY - mHeight;
}

// A negative px1 selects side pointers: -1 for left, -3 for right, -2 for both, centred on mPy. A
// positive px1 places up to three up or down pointers at the x values mPx1..mPx3, skipping any
// that are 0.
void StoryDialog::SpeechBubbleInfo::Draw(Graphics* g) const {
    g->SetFont(FONT_MEDIUM);
    if (IMAGE_STORY_SPEECHBUBBLE != nullptr)
        g->DrawImageBox(TRect<int>(mX, mY, mWidth, mHeight), IMAGE_STORY_SPEECHBUBBLE);
    TRect<int> textRect(mX + 10, mY + 2, mWidth - 20, mHeight - 4);
    const int p = mPx1 == 0 ? mX + mWidth / 2 : mPx1;
    if (p < 0) {
        Image* left = IMAGE_STORY_SPEECHBUBBLE_POINTER_LEFT;
        Image* right = IMAGE_STORY_SPEECHBUBBLE_POINTER_RIGHT;
        if ((p == -1 || p == -2) && left != nullptr)
            g->DrawImage(left, mX - left->mWidth + 8, mPy - left->mHeight / 2);
        if ((p == -2 || p == -3) && right != nullptr) {
            // The right pointer is centred with the left image's height when there is one, so the
            // two pointers line up.
            const int height = left != nullptr ? left->mHeight : right->mHeight;
            g->DrawImage(right, mX + mWidth - 8, mPy - height / 2);
        }
        // A negative mPx2 moves the text down by its size, 5 for the single-line case above.
        if (mPx2 < 0)
            textRect.mY -= mPx2;
    } else if (mPx1 > 0) {
        // A negative mPy puts the pointers above the bubble, 13 pixels over its top. Otherwise
        // they go at the bottom, starting 8 pixels above the bottom edge.
        Image* pointer = mPy < 0 ? IMAGE_STORY_SPEECHBUBBLE_POINTER_UP : IMAGE_STORY_SPEECHBUBBLE_POINTER_DOWN;
        if (pointer != nullptr) {
            const int y = mPy < 0 ? mY - 13 : mY + mHeight - 8;
            for (int x : {mPx1, mPx2, mPx3}) {
                if (x != 0)
                    g->DrawImage(pointer, x - pointer->mWidth / 2, y);
            }
        }
    }
    g->SetColor(RGB(kBubbleColor));
    g->WriteWordWrapped(textRect, mText, -1, mJustify);
}

// The footer button starts hidden and the arrows are given equal widths. mExpert is true when the
// current profile's story is kExpertStory.
StoryDialog::StoryDialog(StoryScreen* screen)
    : SimpleDialog(kDialogId, false, StrLookup(kStrHeader), "", StrLookup(kStrOnePanel), BUTTONS_FOOTER),
      mScreen(screen) {
    mWidth = kWidth;
    mHeight = kHeight;
    if (mYesButton != nullptr)
        mYesButton->SetVisible(false);
    mLeftButton = CreateArrowButton(LEFT_ARROW_ID, this, true);
    mRightButton = CreateArrowButton(RIGHT_ARROW_ID, this, false);
    const int width = std::max(mLeftButton->mWidth, mRightButton->mWidth);
    mLeftButton->Resize(mLeftButton->mX, mLeftButton->mY, width, mLeftButton->mHeight);
    mRightButton->Resize(mRightButton->mX, mRightButton->mY, width, mRightButton->mHeight);
    AddWidget(mLeftButton);
    AddWidget(mRightButton);
    if (MyApp* app = GameApp()) {
        if (FrittoProfile* profile = app->GetCurProfile())
            mExpert = profile->mCurStory == kExpertStory;
    }
}

StoryDialog::~StoryDialog() { RemoveAllWidgets(true); }

// All per-panel state is reset before the lookup, so a story or panel the parser does not have
// shows an empty panel counted as 1 panel. Only the left arrow is hidden, on panel 0; the right
// arrow stays because on the last panel it finishes.
void StoryDialog::SetStoryNum(int story, int panel) {
    MarkDirty();
    mStoryNum = story;
    mPanelNum = panel;
    mImage = nullptr;
    mNumPanels = 1;
    mStoryInfo.clear();
    mBubbles.clear();
    mShowAliens = false;
    mShowClock = false;
    mClockTime = kClockStart + kClockPerPanel * static_cast<float>(panel);
    MyApp* app = GameApp();
    const StoryParser::Panel* elements =
        app != nullptr && app->mStoryParser != nullptr ? app->mStoryParser->GetStoryPanel(story, panel) : nullptr;
    if (elements != nullptr) {
        mNumPanels = app->mStoryParser->GetNumPanels(story);
        InitStoryPanel(*elements);
        if (mYesButton != nullptr)
            mYesButton->mLabel = StrLookup(mNumPanels == 1 ? kStrOnePanel : kStrMorePanels);
    }
    if (gToloAppBase != nullptr)
        gToloAppBase->ClearUpdateBacklog(false);
    if (mLeftButton != nullptr)
        mLeftButton->SetVisible(mPanelNum > 0);
}

// The first element whose image is the aliens name, or a story file name that resolves to an
// image, sets the picture. Images on later elements are then ignored, but every element still
// becomes a caption or a bubble according to mIsText.
void StoryDialog::InitStoryPanel(const std::vector<SmartPtr<StoryElement>>& elements) {
    for (const SmartPtr<StoryElement>& element : elements) {
        if (element.get() == nullptr)
            continue;
        if (mImage == nullptr && !mShowAliens && !element->mImage.empty()) {
            const std::string& name = element->mImage;
            if (name == kAliensImage) {
                mShowAliens = true;
                SetupAliens();
            } else if (IsStoryFileName(name)) {
                if (stricmp(StemOf(name).c_str(), kOfficeImage) == 0)
                    mShowClock = true;
                // Images are cached by name, loaded once from the story folder and reused across
                // panels; a load result is cached even when it holds no image.
                auto found = mImageMap.find(name);
                if (found == mImageMap.end() && gToloAppBase != nullptr) {
                    bool isNew = false;
                    SharedImageRef ref = gToloAppBase->GetSharedImage(kStoryFolder + name, "", &isNew);
                    found = mImageMap.emplace(name, ref).first;
                }
                if (found != mImageMap.end())
                    mImage = found->second;
            }
        }
        if (element->mIsText)
            mStoryInfo.emplace_back(*element);
        else
            mBubbles.emplace_back(*element);
    }
}

// Story kLastStory goes to the credits, and story 0 outside a replay goes to the begin-level
// screen. Anything else goes to the map, which is given the next story number only outside a
// replay for stories above 0, and -1 otherwise.
void StoryDialog::Finish() {
    MyApp* app = GameApp();
    if (app == nullptr || mScreen == nullptr)
        return;
    const bool replay = mScreen->mReplay;
    if (mStoryNum == kLastStory)
        app->ShowCreditsScreen(replay);
    else if (mStoryNum == 0 && !replay)
        app->ShowBeginLevelScreen();
    else
        app->ShowMapScreen(false, !replay && mStoryNum > 0 ? mStoryNum + 1 : -1);
}

void StoryDialog::ReparseModVal() { SetStoryNum(mStoryNum, mPanelNum); }

// The right arrow and OK advance, or finish on the last panel. The left arrow steps back but not
// below 0, and any other id goes to the base dialog.
void StoryDialog::ButtonDepress(int id) {
    if (id == RIGHT_ARROW_ID || id == ID_OK) {
        if (mPanelNum + 1 >= mNumPanels) {
            Finish();
            return;
        }
        SetStoryNum(mStoryNum, mPanelNum + 1);
        return;
    }
    if (id == LEFT_ARROW_ID) {
        SetStoryNum(mStoryNum, std::max(0, mPanelNum - 1));
        return;
    }
    SimpleDialog::ButtonDepress(id);
}

// Does nothing, replacing the base class's mouse-down handling.
void StoryDialog::MouseDown(int, int, int, int) {}

// Cheat keys only: '1'-'9' open story 0-8 at panel 0, 'r' rebuilds the panel, 0x12 returns to
// panel 0, 'm' and 'n' step within the story's range, 'e' toggles expert mode and restarts the
// story, and 'q' opens the main menu.
void StoryDialog::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    if (c >= '1' && c <= '9') {
        SetStoryNum(c - '1', 0);
    } else if (c == 'r') {
        SetStoryNum(mStoryNum, mPanelNum);
    } else if (c == 0x12) {
        SetStoryNum(mStoryNum, 0);
    } else if (c == 'm') {
        SetStoryNum(mStoryNum, std::max(0, mPanelNum - 1));
    } else if (c == 'n') {
        // 'n' stops at the last panel rather than finishing the story.
        SetStoryNum(mStoryNum, std::min(mPanelNum + 1, std::max(0, mNumPanels - 1)));
    } else if (c == 'e') {
        mExpert = !mExpert;
        SetStoryNum(mStoryNum, 0);
    } else if (c == 'q') {
        if (MyApp* app = GameApp())
            app->ShowMainMenu();
    }
}

// The footer button is centred at a fixed width of 165. The arrows sit in the bottom corners,
// kArrowInset inside the back insets.
void StoryDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    if (mYesButton == nullptr || mLeftButton == nullptr || mRightButton == nullptr)
        return;
    mYesButton->Resize(x + (width - kMainButtonWidth) / 2, mYesButton->mY, kMainButtonWidth, mYesButton->mHeight);
    const int bottom = height - mBackInsets.mBottom - kArrowInset;
    mLeftButton->Move(mBackInsets.mLeft + kArrowInset, bottom - mLeftButton->mHeight);
    mRightButton->Move(width - mBackInsets.mRight - kArrowInset - mRightButton->mWidth,
                       bottom - mRightButton->mHeight);
}

// Panels are rebuilt when strings are reloaded. The aliens animate only while the app has focus.
void StoryDialog::Update() {
    SimpleDialog::Update();
    if (gStringsReloaded)
        SetStoryNum(mStoryNum, mPanelNum);
    if (gToloAppBase != nullptr && gToloAppBase->mHasFocus && mShowAliens)
        UpdateAliens();
}

// Loads the aliens resources once. On a failure it shows the resource error and leaves
// mAliensLoaded false, so the next aliens panel tries again.
void StoryDialog::SetupAliens() {
    if (mAliensLoaded || gToloAppBase == nullptr)
        return;
    ResourceManager* resources = gToloAppBase->mResourceManager;
    if (!resources->LoadResources(kStoryEndGroup) || !ExtractStoryEndResources(resources)) {
        gToloAppBase->ShowResourceError(true);
        return;
    }
    mAliensLoaded = true;
    // The eye positions are relative to the aliens background, because they are drawn after
    // DrawAliens translates to it.
    const struct {
        Image* image;
        int x;
        int y;
    } eyes[3] = {{IMAGE_STORYEND_ALIEN_LEFT_EYES, 70, 103},
                 {IMAGE_STORYEND_ALIEN_CENTER_EYES, 207, 119},
                 {IMAGE_STORYEND_ALIEN_RIGHT_EYES, 344, 109}};
    for (int i = 0; i < 3; ++i) {
        mEyes[i].InitImage(eyes[i].image, eyes[i].x, eyes[i].y);
        mEyes[i].InitAnimInfo("pingpong", 300, 0, 10);
    }
}

void StoryDialog::UpdateAliens() {
    for (AnimHelper& eye : mEyes) {
        if (eye.Update())
            MarkDirty();
    }
    // A redraw is asked for only when the whole-number scroll changes.
    const int before = static_cast<int>(mAlienScroll);
    mAlienScroll += kAlienScrollStep;
    if (static_cast<int>(mAlienScroll) != before)
        MarkDirty();
}

void StoryDialog::DrawPictureFrame(Graphics* g, int x, int width, int height) {
    if (IMAGE_DIALOG_INNER_WINDOW != nullptr)
        g->DrawImageBox(TRect<int>(x - kFrameLeft, kFrameTop, width + kFrameExtra, height + kFrameExtra),
                        IMAGE_DIALOG_INNER_WINDOW);
}

// Centres the scene at kPictureTop and clips it to the background. Space is drawn twice side by
// side so it wraps: with width 400 and scroll 450, the copies sit at 88 and -311. Then the
// background, the saucer window (last story, panel 8 and on, not expert), the eyes and the bubbles
// are drawn in the same coordinates, and finally the frame outside the clip.
void StoryDialog::DrawAliens(Graphics* g) {
    Image* background = IMAGE_STORYEND_BACKGROUND;
    if (background == nullptr)
        return;
    const int ox = (kWidth - background->mWidth) / 2;
    g->PushState();
    g->Translate(ox, kPictureTop);
    g->ClipRect(0, 0, background->mWidth, background->mHeight);
    if (Image* space = IMAGE_STORYEND_SPACE; space != nullptr && space->mWidth > 0) {
        const int s = static_cast<int>(mAlienScroll);
        const int x = s % space->mWidth + 38;
        g->DrawImage(space, x, 27);
        g->DrawImage(space, x - (space->mWidth - 1), 27);
    }
    g->DrawImage(background, 0, 0);
    if (mStoryNum == kLastStory && mPanelNum >= 8 && !mExpert && IMAGE_STORYEND_SAUCERWINDOW != nullptr)
        g->DrawImage(IMAGE_STORYEND_SAUCERWINDOW, 331, 21);
    for (AnimHelper& eye : mEyes)
        eye.Draw(g);
    for (const SpeechBubbleInfo& bubble : mBubbles)
        bubble.Draw(g);
    g->PopState();
    DrawPictureFrame(g, ox, background->mWidth, background->mHeight);
}

// Works out a caption's text rectangle (height 0, so the text wraps unbounded), its tinted box and
// its colour. x and y are offsets from the picture's left and kPictureTop, with 0 meaning the
// default. A width of 0 fills the picture less the insets, and a negative width on a tinted
// caption means the text width plus that many pixels, capped at the room available.
StoryDialog::CaptionPlace StoryDialog::PlaceCaption(Graphics* g, const StoryInfo& info) const {
    const int pictureWidth = mImage != nullptr ? mImage->mWidth : kNoPictureWidth;
    const int pictureHeight = mImage != nullptr ? mImage->mHeight : kNoPictureHeight;
    const int ix = (kWidth - pictureWidth) / 2;
    g->SetFont(FONT_MEDIUM);
    const int inset = info.mTint ? 20 : 10;
    int left = ix + inset;
    const int right = ix + pictureWidth - inset;
    const int defaultTop = info.mTint && info.mY == 0 ? kPictureTop + 10 : kPictureTop;
    int top = defaultTop;
    if (info.mX != 0)
        left = ix + info.mX;
    if (info.mY != 0)
        top = kPictureTop + info.mY;
    int width = info.mWidth;
    if (width == 0)
        width = right - left;
    else if (width < 0 && info.mTint)
        width = std::min(g->StringWidth(info.mText) - width, right - left);
    const int textHeight = g->GetWordWrappedHeight(width, info.mText);
    // With valign 1 the offset counts up from the picture bottom. For example, a plain caption
    // with height 318, text 40 and y 0 gives 110+318-40-0-15 = 373.
    if (info.mVAlign == 1)
        top = kPictureTop + pictureHeight - textHeight - (top - defaultTop) - (info.mTint ? 20 : 15);
    CaptionPlace place;
    place.mText = TRect<int>(left, top, width, 0);
    if (info.mTint) {
        // The tinted box reaches 10 pixels past the text on each side, 2 above it, and ends 12
        // below the text.
        place.mBox = TRect<int>(left - 10, top - 2, width + 20, textHeight + 14);
        place.mColor = RGB(kBubbleColor);
    } else {
        place.mColor = info.mColor == 0 ? Color(255, 255, 255) : RGB(info.mColor);
    }
    return place;
}

// A tinted caption gets the bubble box. A plain one gets its words in the shadow colour 2 pixels
// down and right, when shadow is asked for and the shadow colour is not -1.
void StoryDialog::DrawCaptionBack(Graphics* g, const StoryInfo& info, const CaptionPlace& place, bool shadow) {
    if (info.mTint) {
        if (IMAGE_STORY_SPEECHBUBBLE != nullptr)
            g->DrawImageBox(place.mBox, IMAGE_STORY_SPEECHBUBBLE);
    } else if (shadow && info.mShadowColor != -1) {
        g->SetColor(info.mShadowColor == 0 ? Color(0, 0, 0, 150) : RGB(info.mShadowColor));
        const TRect<int>& text = place.mText;
        g->WriteWordWrapped(TRect<int>(text.mX + 2, text.mY + 2, text.mWidth, 0), info.mText, -1, info.mJustify);
    }
}

void StoryDialog::DrawCaption(Graphics* g, const StoryInfo& info) {
    const CaptionPlace place = PlaceCaption(g, info);
    DrawCaptionBack(g, info, place, true);
    g->SetColor(place.mColor);
    g->WriteWordWrapped(place.mText, info.mText, -1, info.mJustify);
}

// Draws the picture, the clock hands and the frame only when there is a picture. Bubbles are drawn
// in either case, translated to (picture left, kBubbleTop).
void StoryDialog::DrawPanel(Graphics* g) {
    const int pictureWidth = mImage != nullptr ? mImage->mWidth : kNoPictureWidth;
    const int pictureHeight = mImage != nullptr ? mImage->mHeight : kNoPictureHeight;
    const int ix = (kWidth - pictureWidth) / 2;
    if (mImage != nullptr) {
        g->DrawImage(mImage, ix, kPictureTop);
        if (mShowClock) {
            const double t = mClockTime;
            if (Image* hour = IMAGE_STORY_CLOCK_HOUR)
                g->DrawImageRotated(hour, ix + 321, 129, -(t / 60.0) * kTwoPi / 12.0, hour->mWidth / 2, hour->mHeight);
            if (Image* minute = IMAGE_STORY_CLOCK_MINUTE)
                g->DrawImageRotated(minute, ix + 322, 125, -t * kTwoPi / 60.0, minute->mWidth / 2, minute->mHeight);
        }
        DrawPictureFrame(g, ix, pictureWidth, pictureHeight);
    }
    g->PushState();
    g->Translate(ix, kBubbleTop);
    for (const SpeechBubbleInfo& bubble : mBubbles)
        bubble.Draw(g);
    g->PopState();
}

// The aliens scene replaces the picture, bubbles and captions entirely.
void StoryDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    if (mShowAliens) {
        DrawAliens(g);
        return;
    }
    DrawPanel(g);
    for (const StoryInfo& info : mStoryInfo)
        DrawCaption(g, info);
}

// Draws the panel with every caption before index in full, then only the background of caption
// index, without its shadow. DrawCaptionWords then adds that caption's words in the same place,
// since both use PlaceCaption. Returns false for the aliens scene or an index out of range.
bool StoryDialog::DrawBehindCaption(Graphics* g, size_t index) {
    if (mShowAliens || index >= mStoryInfo.size())
        return false;
    SimpleDialog::Draw(g);
    DrawPanel(g);
    for (size_t i = 0; i < index; ++i)
        DrawCaption(g, mStoryInfo[i]);
    const StoryInfo& info = mStoryInfo[index];
    DrawCaptionBack(g, info, PlaceCaption(g, info), false);
    return true;
}

// Writes only caption index's words in its colour, with no background or shadow. Returns false in
// the same cases as DrawBehindCaption.
bool StoryDialog::DrawCaptionWords(Graphics* g, size_t index) {
    if (mShowAliens || index >= mStoryInfo.size())
        return false;
    const StoryInfo& info = mStoryInfo[index];
    const CaptionPlace place = PlaceCaption(g, info);
    g->SetColor(place.mColor);
    g->WriteWordWrapped(place.mText, info.mText, -1, info.mJustify);
    return true;
}

} // namespace Tolo
