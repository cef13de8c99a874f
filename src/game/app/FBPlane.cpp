/*
 * Flies an aeroplane leftwards from x 850 at 2 pixels a tick, towing a banner that shows the text.
 * Once the banner's far end has passed the left edge, it adds a returning FBExit that starts 20
 * ticks later. Each Update moves the plane, fades the engine over the last 50 pixels and advances
 * two lists of wave offsets along the banner. Draw paints the banner first, so the plane,
 * propeller and head cover it; a cap that a wave touches is drawn in pieces around the wave.
 */
#include "game/app/FBPlane.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "core/Ramps.h"
#include "game/app/FBExit.h"
#include "game/app/ParticleMgr.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

constexpr int kStartX = 850;
constexpr int kStartY = 140;
constexpr int kSpeed = 2;
constexpr int kTextTrim = 32;
// From the plane's x to the banner's far end, less the text.
constexpr int kTailLength = 241;
constexpr int kFadeDistance = 50;
constexpr int kReturnDelay = 20;

constexpr float kFrontStart = -20.0f;
constexpr float kFrontEnd = 40.0f;
constexpr float kFrontSpeed = 2.5f;
constexpr int kTravelEndBeyondText = 100;
constexpr float kTravelSpeed = 2.4f;

constexpr int kBannerDX = 111;
constexpr int kBannerDY = 13;
constexpr int kWaveDY = 10;
constexpr int kTowLineDX = 139; // the banner shows right of the tow line's end
constexpr int kRightCapGap = 64;
constexpr int kLeftWaveDX = 28;
constexpr int kRightWaveDX = 7;
constexpr int kWaveLift = -3;
constexpr int kTextDX = 171;
constexpr int kTextDY = 2;
constexpr int kPropDY = -2;
constexpr int kPropFrames = 5;
constexpr int kPropCels = 3;
constexpr int kHeadDX = 26;
constexpr int kHeadDY = -12;
constexpr int kHeadLookUpCel = 5;
constexpr int kHeadTurn = 50;
constexpr int kHeadInFrom = 50;
constexpr int kHeadOutFrom = 600;

// Clips reach far beyond the window vertically: only left and right edges matter here.
constexpr int kClipFar = 100000;

int Width(Image* image) { return image != nullptr ? image->mWidth : 0; }

void DrawAt(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

// The image at (x, y), only where it lies between left and right.
void DrawPiece(Graphics* g, Image* image, int x, int y, int left, int right) {
    if (image == nullptr || right <= left)
        return;
    // The push and pop keep the clip to this one image.
    g->PushState();
    g->ClipRect(left, -kClipFar, right - left, 2 * kClipFar);
    g->DrawImage(image, x, y);
    g->PopState();
}

// Whole tiles from left to right, the last cut to fit.
void HorzTile(Graphics* g, Image* image, int from, int to, int y) {
    const int width = Width(image);
    if (width <= 0)
        return;
    // Tiles 20 wide from 0 to 50 are drawn at 0 and 20 whole, and at 40 cut to 10 pixels.
    for (int x = from; x < to; x += width) {
        const int part = to - x < width ? to - x : width;
        g->DrawImage(image, x, y, TRect<int>(0, 0, part, image->mHeight));
    }
}

} // namespace

FBPlane::FBPlane(Board* board, const std::string& text)
    : Particle(PARTICLE_PLAIN), mBoard(board), mPlaneX(kStartX), mPlaneY(kStartY), mTextLength(0),
      mWaveImage(IMAGE_FBP_BANNER_WAVE), mWaveWidth(Width(IMAGE_FBP_BANNER_WAVE)), mEngine(nullptr) {
    mText = text;
    mLife = 0; // it ends when it has left the board
    mTextLength = (FONT_MEDIUM != nullptr ? FONT_MEDIUM->StringWidth(text) : 0) - kTextTrim;
}

FBPlane::~FBPlane() {
    if (mEngine != nullptr)
        mEngine->Release();
}

bool FBPlane::Update(ParticleMgr* mgr) {
    ++mAge;
    if (mAge < 0)
        return true;
    // The engine is fetched and started on the first tick past the delay, so a plane that is still
    // waiting is silent.
    if (mAge == 1) {
        if (mEngine == nullptr && gToloAppBase != nullptr && gToloAppBase->mSoundManager != nullptr &&
            SOUND_AIRPLANE >= 0)
            mEngine = gToloAppBase->mSoundManager->GetSoundInstance(static_cast<unsigned>(SOUND_AIRPLANE));
        if (mEngine != nullptr)
            mEngine->Play(true, false);
    }
    // Front waves run from offset -20 to 40 by the left cap; travel waves cross the last wave
    // width before offset mTextLength + 100.
    StepWaves(mFrontWaves, kFrontStart, kFrontEnd, kFrontSpeed);
    const float travelEnd = static_cast<float>(mTextLength + kTravelEndBeyondText);
    StepWaves(mTravelWaves, travelEnd - static_cast<float>(mWaveWidth), travelEnd, kTravelSpeed);

    // Measured before the move: the banner's far end as it was drawn last.
    const int remaining = mPlaneX + kTailLength + mTextLength;
    mPlaneX -= kSpeed;
    if (remaining < kFadeDistance && mEngine != nullptr)
        mEngine->SetVolume(remaining > 0 ? static_cast<double>(remaining) / kFadeDistance : 0.0);
    if (remaining > 0)
        return true;
    if (mEngine != nullptr) {
        mEngine->Release();
        // Cleared after release, so the destructor does not release it a second time.
        mEngine = nullptr;
    }
    FBExit* back = new FBExit(mBoard, mText, false);
    back->mAge = -kReturnDelay;
    if (mgr != nullptr)
        mgr->AddParticle(back);
    else
        delete back;
    return false;
}

void FBPlane::SetPaused(bool paused) {
    if (mEngine == nullptr)
        return;
    if (paused)
        mEngine->Stop(false);
    else
        mEngine->Play(true, false);
}

void FBPlane::StepWaves(std::vector<float>& waves, float start, float end, float speed) const {
    // A new wave enters at start once the newest, at the front, is more than one wave width past
    // it, so the waves keep about a wave width apart.
    if (waves.empty() || waves.front() - start > static_cast<float>(mWaveWidth))
        waves.insert(waves.begin(), start);
    for (float& offset : waves)
        offset += speed;
    // Offsets rise from front to back, so every wave after the first one past end is past it too,
    // and resize drops them all.
    for (size_t i = 0; i < waves.size(); ++i) {
        if (waves[i] > end) {
            waves.resize(i);
            break;
        }
    }
}

int FBPlane::HeadCelAt(int headX) {
    // Below kHeadOutFrom the cel comes from the LinearCombine ramp starting at kHeadInFrom toward
    // the look-up cel; from kHeadOutFrom on it comes from the ramp back to cel 0, each over
    // kHeadTurn pixels.
    if (headX < kHeadOutFrom)
        return LinearCombine(headX - kHeadInFrom, 0, kHeadLookUpCel, kHeadTurn);
    return LinearCombine(headX - kHeadOutFrom, kHeadLookUpCel, 0, kHeadTurn);
}

int FBPlane::GetHeadCel() const { return HeadCelAt(mPlaneX + kHeadDX); }

void FBPlane::Draw(Graphics* g) {
    DrawBanner(g);
    DrawAt(g, IMAGE_FBP_PLANE, mPlaneX, mPlaneY);
    if (IMAGE_FBP_PROP != nullptr)
        g->DrawImageCel(IMAGE_FBP_PROP, mPlaneX, mPlaneY + kPropDY, (mAge / kPropFrames) % kPropCels);
    if (IMAGE_FBP_HEAD != nullptr)
        g->DrawImageCel(IMAGE_FBP_HEAD, mPlaneX + kHeadDX, mPlaneY + kHeadDY, GetHeadCel());
}

void FBPlane::DrawBanner(Graphics* g) {
    const int bx = mPlaneX + kBannerDX;
    const int by = mPlaneY + kBannerDY;
    const int midStart = bx + Width(IMAGE_FBP_BANNER_LEFT);
    const int rightCapX = midStart + mTextLength + kRightCapGap;
    const int towLineEnd = mPlaneX + kTowLineDX;

    g->PushState();
    g->ClipRect(towLineEnd, -kClipFar, rightCapX + Width(IMAGE_FBP_BANNER_RIGHT) - towLineEnd, 2 * kClipFar);
    // The strip runs between the waves, each wave drawn where it has reached.
    int stripFrom = midStart;
    // Each list holds rising offsets; stripFrom is kept past every wave drawn, and a span ending
    // before it draws nothing, as DrawMiddle skips empty spans.
    for (const std::vector<float>* waves : {&mFrontWaves, &mTravelWaves}) {
        for (float offset : *waves) {
            const int waveX = bx + static_cast<int>(offset);
            DrawAt(g, mWaveImage, waveX, mPlaneY + kWaveDY);
            DrawMiddle(g, stripFrom, waveX < rightCapX ? waveX : rightCapX, by);
            if (waveX + mWaveWidth > stripFrom)
                stripFrom = waveX + mWaveWidth;
        }
    }
    DrawMiddle(g, stripFrom, rightCapX, by);
    // The left cap reacts to the newest front wave, the one nearest it; the right cap reacts to
    // the oldest travel wave, the one furthest along.
    DrawCap(g, IMAGE_FBP_BANNER_LEFT, bx, mFrontWaves.empty() ? 0.0f : mFrontWaves.front(), true);
    DrawCap(g, IMAGE_FBP_BANNER_RIGHT, rightCapX, mTravelWaves.empty() ? 0.0f : mTravelWaves.back(), false);
    g->PopState();

    // The cap's end left of the tow line, which the banner's clip kept out.
    DrawPiece(g, IMAGE_FBP_BANNER_LEFT, bx, by, bx, towLineEnd);

    if (FONT_MEDIUM != nullptr) {
        g->SetFont(FONT_MEDIUM);
        g->SetColor(Color(0, 0, 0));
        g->DrawString(mText, mPlaneX + kTextDX, by + FONT_MEDIUM->GetAscent() + kTextDY);
    }
}

void FBPlane::DrawMiddle(Graphics* g, int from, int to, int y) {
    if (to > from)
        HorzTile(g, IMAGE_FBP_BANNER_MID, from, to, y);
}

void FBPlane::DrawCap(Graphics* g, Image* cap, int capX, float offset, bool left) {
    const std::vector<float>& waves = left ? mFrontWaves : mTravelWaves;
    const int by = mPlaneY + kBannerDY;
    const int capEnd = capX + Width(cap);
    const int waveX = mPlaneX + kBannerDX + static_cast<int>(offset);
    const int waveEnd = waveX + mWaveWidth;
    // A wave that does not overlap the cap leaves it whole; with no waves, the offset passed in is
    // 0 and is not used.
    if (waves.empty() || waveEnd <= capX || waveX >= capEnd) {
        DrawAt(g, cap, capX, by);
        return;
    }
    DrawPiece(g, cap, capX, by, capX, waveX);
    DrawPiece(g, cap, capX, by, waveEnd, capEnd);
    Image* capWave = left ? IMAGE_FBP_BANNER_WAVE_LEFT : IMAGE_FBP_BANNER_WAVE_RIGHT;
    const int capWaveX = capX + (left ? kLeftWaveDX : kRightWaveDX);
    // Past one wave width beyond the cap's wave picture, the wave no longer lifts it.
    if (capWave == nullptr || waveEnd > capWaveX + Width(capWave) + mWaveWidth)
        return;
    const int half = mWaveWidth / 2;
    // along runs from the wave's left edge to capWaveX for the left cap, and from capWaveX to the
    // wave's right edge for the right cap; LinearRamp turns it into the shift, using the wave's
    // two halves.
    const int along = left ? capWaveX - waveX : waveEnd - capWaveX;
    const int lift = LinearRamp(along, 0, kWaveLift, 0, half, mWaveWidth - half);
    g->DrawImage(capWave, capWaveX, by + lift);
}

} // namespace Tolo
