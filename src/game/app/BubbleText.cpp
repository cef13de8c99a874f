#include "game/app/BubbleText.h"

#include "graphics/MemoryImage.h"

namespace Tolo {

namespace {
constexpr int kJustifyCentre = 0;
} // namespace

BubbleText::BubbleText()
    : mLeft(0), mTop(0), mWidth(0), mHeight(0), mFrame(0), mExitFrame(0), mCenterX(0), mCenterY(0),
      mJustification(kJustifyCentre), mMaxWidth(0), mSmallFont(false), mGrow(true), mImage(nullptr) {}

BubbleText::~BubbleText() {
    delete mImage;
}

void BubbleText::Init(const std::string&, int, int, int, int) {
    // OUTLINE: sizes the box and renders the text into mImage.
}

void BubbleText::MoveCorner(int, int) {
    // OUTLINE: moves the box and its centre.
}

void BubbleText::DoIntro(int) {
    // OUTLINE: delays the bubble's appearance.
}

void BubbleText::DoExit() {
    // OUTLINE: starts the shrinking exit.
}

void BubbleText::Update() {
    // OUTLINE: counts the frames.
}

bool BubbleText::IsFinished() const {
    // OUTLINE: the exit has run out.
    return false;
}

void BubbleText::Draw(Graphics*) {
    // OUTLINE: draws the image scaled by the grow and exit animation.
}

TRect<int> BubbleText::GetRect() const {
    return TRect<int>(mLeft, mTop, mWidth, mHeight);
}

} // namespace Tolo
