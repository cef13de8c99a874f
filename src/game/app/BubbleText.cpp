/*
 * Runs a speech bubble's life: Init sizes the box, renders the text into mImage and sets the
 * centre; Update advances mFrame, DoIntro and DoExit set the frames where it appears and ends, and
 * GetScale turns those counters into the size Draw scales the image by about the centre.
 * mSmallFont, mMaxWidth and mJustification are read by Init, so they must be set before it.
 */
#include "game/app/BubbleText.h"

#include "core/Ramps.h"
#include "core/Transform.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
constexpr int kJustifyCentre = 0;
// The box around one line of text.
constexpr int kLineExtraHeight = 34;
constexpr int kLineExtraWidth = 36;
constexpr int kGrowFrames = 15;
constexpr int kGrowUntil = 20;
constexpr int kExitFrames = 10;
constexpr float kGrowFrom = 0.1f;
} // namespace

BubbleText::BubbleText()
    : mLeft(0), mTop(0), mWidth(0), mHeight(0), mFrame(0), mExitFrame(0), mCenterX(0), mCenterY(0),
      mJustification(kJustifyCentre), mMaxWidth(0), mSmallFont(false), mGrow(true), mImage(nullptr) {}

BubbleText::~BubbleText() { delete mImage; }

void BubbleText::Init(const std::string& text, int x, int y, int width, int height) {
    mText = text;
    mLeft = x;
    mTop = y;
    mWidth = width;
    mHeight = height;
    // Measuring draws into nothing: the info text's drawing returns the height it needs.
    Graphics measure;
    if (mHeight == 0) {
        Font* font = mSmallFont ? FONT_SMALL : FONT_MEDIUM;
        // Otherwise the box is one line of text plus margins: with width 0, a 200 wide line in a
        // 20 high font gives 236 by 54; past mMaxWidth the width is capped and the height comes
        // from wrapping.
        if (mWidth < 1 || mMaxWidth > 0) {
            const int fontHeight = font != nullptr ? font->GetHeight() : 0;
            const int textWidth = font != nullptr ? font->StringWidth(mText) : 0;
            mHeight = fontHeight + kLineExtraHeight;
            mWidth = textWidth - mWidth + kLineExtraWidth;
            if (mMaxWidth > 0 && mWidth > mMaxWidth) {
                mWidth = mMaxWidth;
                mHeight = DrawInfoText(&measure, mText, 0, 0, mWidth, 0, mJustification, mSmallFont);
            }
        } else {
            // With a width and no height, the wrapped text's height is measured.
            mHeight = DrawInfoText(&measure, mText, 0, 0, mWidth, 0, mJustification, mSmallFont);
        }
    }
    mCenterX = mLeft + mWidth / 2;
    mCenterY = mTop + mHeight / 2;

    delete mImage;
    mImage = new MemoryImage();
    mImage->Create(mWidth, mHeight);
    Graphics g(mImage);
    DrawInfoText(&g, mText, 0, 0, mWidth, mHeight, mJustification, mSmallFont);
}

void BubbleText::MoveCorner(int x, int y) {
    mLeft = x;
    mTop = y;
    mCenterX = mLeft + mWidth / 2;
    mCenterY = mTop + mHeight / 2;
}

void BubbleText::MoveCenter(int x, int y) {
    mLeft += x - mCenterX;
    mTop += y - mCenterY;
    mCenterX = x;
    mCenterY = y;
}

void BubbleText::DoIntro(int frames) { mFrame = -frames; }

void BubbleText::ShowNow() {
    if (mFrame < 0)
        mFrame = 0;
}

void BubbleText::DoExit() {
    // An exit already under way is not restarted.
    if (mExitFrame != 0 && mExitFrame - mFrame <= kExitFrames)
        return;
    if (mFrame > 0) {
        // Exiting at frame 30 ends at frame 40; when growing is on the scale falls from 1 to 0
        // over those ten frames.
        mExitFrame = mFrame + kExitFrames;
    } else {
        // Never shown: done at once.
        mFrame = 1;
        mExitFrame = 1;
    }
}

void BubbleText::Update() { ++mFrame; }

bool BubbleText::IsFinished() const { return mExitFrame > 0 && mFrame >= mExitFrame; }

bool BubbleText::IsDirty() const {
    // True through frame 20, and from ten frames before the exit frame on.
    return mFrame < kGrowUntil + 1 || (mExitFrame != 0 && mExitFrame - mFrame < kExitFrames + 1);
}

float BubbleText::GetScale() const {
    if (mFrame < 0)
        return 0.0f;
    if (!mGrow)
        return 1.0f;
    if (mExitFrame != 0) {
        const float scale = static_cast<float>(mExitFrame - mFrame) / kExitFrames;
        return scale > 0.0f ? scale : 0.0f;
    }
    // Frames 0 to 19 grow from kGrowFrom to full size through LinearRampF.
    if (mFrame < kGrowUntil)
        return LinearRampF(mFrame, kGrowFrom, 1.0f, 1.0f, kGrowFrames, kGrowUntil - kGrowFrames);
    return 1.0f;
}

void BubbleText::Draw(Graphics* g) {
    const float scale = GetScale();
    if (scale <= 0.0f)
        return;
    if (mImage == nullptr)
        Init(mText, mLeft, mTop, mWidth, mHeight);
    Transform transform;
    transform.Scale(scale, scale);
    g->DrawImageTransform(mImage, transform, static_cast<float>(mCenterX), static_cast<float>(mCenterY));
}

TRect<int> BubbleText::GetRect() const { return TRect<int>(mLeft, mTop, mWidth, mHeight); }

} // namespace Tolo
