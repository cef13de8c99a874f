/*
 * Runs the start-up screen as a frame-counted sequence driven by Update. A black delay counts
 * mStartDelay down, then the "PartnerImage%d" entries are shown one after another, then the
 * loading bar appears. The loading thread starts at a fixed bar frame. Once the application
 * reports it is loaded, a short fade counter runs before FinishLoadingScreen. Draw reads the same
 * counters to decide what to show, so both stay in step through the member fields.
 */
#include "game/screens/LoadingScreen.h"

#include "app/platform/Platform.h"
#include "core/Ramps.h"
#include "core/ToloCommon.h"
#include "core/Transform.h"
#include "game/app/MyApp.h"
#include "game/app/PlainFileName.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Tolo {

namespace {

constexpr int kDefaultStartDelay = 150;
constexpr int kFadeInFrames = 20;
constexpr int kSlideFrames = 20;
constexpr int kBarX = 252;
constexpr int kBarY = 444;
constexpr int kFillOffsetX = 16;
constexpr int kFillY = 461;
constexpr double kFillWidth = 275.0;
constexpr int kTextY = 439;
constexpr int kStrLoading = 23;
constexpr int kPartnerFade = 30;
constexpr int kPartnerStillFrom = 35;
constexpr int kPartnerStillBefore = 30;
constexpr int kBackgroundVeil = 128;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The system cursor shows once the first start-up delay is over, once per process.
bool gCursorShown = false;

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

} // namespace

LoadingScreen::LoadingScreen(MyApp* app) : mApp(app) {
    // The delay comes from the "FSDelay" property, 150 by default, and is dropped in windowed mode
    // or at desktop resolution.
    mStartDelay = app->GetInteger("FSDelay", kDefaultStartDelay);
    if (app->mIsWindowed || (app->mDisplay != nullptr && app->mDisplay->IsDesktopResolution()))
        mStartDelay = 0;
    // The thread starts once the logos are over, not with the main loop.
    app->mAutoStartLoadingThread = false;
    // Stays false until Update starts the loading thread, which switches yielding on.
    app->mYieldMainThread = false;
    // Reads the first entry here, so the first drawn frame already shows it. If there is none, the
    // music starts at once.
    CheckNextPartnerImage();
    app->ClearUpdateBacklog(false);
}

LoadingScreen::~LoadingScreen() {
    // Frees the resources grouped under "LoadingScreen", then the images this screen owns.
    if (mApp->mResourceManager != nullptr)
        mApp->mResourceManager->DeleteResources("LoadingScreen");
    RemoveAllWidgets(true);
    delete mPartnerImage;
    delete mBackground;
}

bool LoadingScreen::DoCheckNextPartnerImage() {
    delete mPartnerImage;
    mPartnerImage = nullptr;
    mMakerLogo = false;
    mPartnerLength = 0;
    mPartnerFrame = 0;
    // Increments before reading, so the first call reads "PartnerImage1".
    ++mPartnerIndex;
    const std::string entry = mApp->GetString(StrFormat("PartnerImage%d", mPartnerIndex), "");
    if (entry.empty())
        return false;
    const size_t comma = entry.find(',');
    const std::string name = entry.substr(0, comma);
    // An entry is "name,length". For example, "logo.png,120" shows for 120 frames. With no comma,
    // or a length below 1, the default of 200 frames is used.
    mPartnerLength = comma == std::string::npos ? 0 : std::atoi(entry.c_str() + comma + 1);
    if (mPartnerLength < 1)
        mPartnerLength = kDefaultPartnerLength;
    // This name, matched case-insensitively, selects the animated logo, and no image is loaded for
    // it.
    if (stricmp(name.c_str(), "_karvo") == 0)
        mMakerLogo = true;
    else if (IsPlainFileName(name))
        mPartnerImage = mApp->GetImage("properties/" + name, true);
    MarkDirty();
    mApp->ClearUpdateBacklog(false);
    return true;
}

bool LoadingScreen::CheckNextPartnerImage() {
    if (DoCheckNextPartnerImage())
        return true;
    // Once the last entry is done, the loading music plays if one is set, otherwise the main
    // music.
    if (mApp->mLoadingMusic)
        mApp->PlayLoadingMusic();
    else
        mApp->PlayMainMusic();
    return false;
}

void LoadingScreen::Update() {
    Widget::Update();
    // Nothing else advances during the delay.
    if (mStartDelay > 0) {
        --mStartDelay;
        return;
    }
    // The global flag makes the cursor show once per process, even if the screen is recreated.
    if (!gCursorShown) {
        gCursorShown = true;
        mApp->mPlatform->ShowCursor(true);
    }
    // When an entry runs out and none follows, mPartnerLength is 0, so the next Update moves to
    // the bar phase.
    if (mPartnerLength > 0) {
        ++mPartnerFrame;
        if (mMakerLogo)
            UpdateLogoAnim();
        else
            UpdatePartnerLogo();
        if (mPartnerFrame >= mPartnerLength)
            CheckNextPartnerImage();
        return;
    }
    ++mLoadingCounter;
    // Starts the loading thread once, at bar frame 40, unless it already runs.
    if (mLoadingCounter == kThreadStartCounter && !mApp->mLoadingThreadStarted) {
        mApp->mYieldMainThread = true;
        mApp->StartLoadingThread();
    }
    MarkDirty();
    // Zero means not yet loaded. When loading is seen the counter becomes 1, and on the tenth
    // Update after that (counter 11) the screen finishes.
    if (mFinishCounter == 0) {
        if (mApp->mLoaded)
            mFinishCounter = 1;
    } else if (++mFinishCounter > kFinishFrames) {
        mApp->DrawDirtyStuff();
        mApp->FinishLoadingScreen();
    }
}

void LoadingScreen::UpdatePartnerLogo() {
    // Only fade frames redraw. With a length of 200, frames 36 to 169 stay still.
    if (mPartnerFrame > kPartnerStillFrom && mPartnerFrame < mPartnerLength - kPartnerStillBefore)
        return;
    MarkDirty();
}

void LoadingScreen::UpdateLogoAnim() {
    MarkDirty();
    // The sounds play on fixed frames of the logo animation.
    if (mPartnerFrame == 10 || mPartnerFrame == 40)
        mApp->PlaySample(SOUND_RIGHTCLICK_COMPLETE);
    if (mPartnerFrame == 60)
        mApp->PlaySample(SOUND_KARVO_BOING);
}

void LoadingScreen::CreateBackgroundImage() {
    NativeImage* native = mApp->CreateNativeImage();
    // Falls back to a plain MemoryImage when the application gives no native image.
    MemoryImage* background = native != nullptr ? static_cast<MemoryImage*>(native) : new MemoryImage();
    background->Create(kScreenWidth, kScreenHeight);
    Graphics g(background);
    if (IMAGE_MM_BACKGROUND != nullptr)
        g.DrawImage(IMAGE_MM_BACKGROUND, 0, 0);
    // A half-transparent black veil darkens the menu background behind the bar.
    g.SetColor(Color(0, 0, 0, kBackgroundVeil));
    g.FillRect(0, 0, mWidth, mHeight);
    mBackground = background;
    mApp->ClearUpdateBacklog(false);
}

void LoadingScreen::Draw(Graphics* g) {
    if (mStartDelay > 0) {
        g->SetColor(Color(0, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
        return;
    }
    if (mPartnerLength > 0) {
        if (mMakerLogo)
            DrawLogo(g);
        else
            DrawPartner(g);
        return;
    }
    // The background is built lazily on the first bar frame.
    if (mBackground == nullptr)
        CreateBackgroundImage();
    g->DrawImage(mBackground, 0, 0);
    const int counter = mLoadingCounter;
    if (counter < kFadeInFrames) {
        // Fades in from black over 20 frames. For example, counter 5 gives a veil alpha of 192.
        g->SetColor(Color(0, 0, 0, 255 - counter * 255 / kFadeInFrames));
        g->FillRect(0, 0, mWidth, mHeight);
        return;
    }
    const int u = counter - kFadeInFrames;
    const std::string text = StrLookup(kStrLoading);
    Font* font = FONT_TITLE;
    const int textWidth = font != nullptr ? font->StringWidth(text) : 0;
    Image* bar = IMAGE_LOADING_LOADINGBAR;
    Image* fill = IMAGE_LOADING_LOADINGBAR_FILL;
    const int barWidth = bar != nullptr ? bar->mWidth : 0;
    // Centres the text over the bar.
    const int textTarget = (barWidth - textWidth) / 2 + kBarX;
    int barX = kBarX;
    int textX = textTarget;
    int alpha = 255;
    // For the first 20 frames the bar moves in from the right edge and the text from just off the
    // left edge.
    if (u < kSlideFrames) {
        barX = LinearCombine(u, mWidth, kBarX, kSlideFrames);
        textX = LinearCombine(u, -textWidth, textTarget, kSlideFrames);
    } else if (mFinishCounter > 0) {
        // After loading, everything fades out. For example, finish counter 5 gives alpha 128, and
        // at 10 nothing is drawn.
        alpha = 255 - mFinishCounter * 255 / kFinishFrames;
        if (alpha <= 0)
            return;
    }
    const int fillX = barX + kFillOffsetX;
    // Images only take the alpha while colourising is on, so it is switched on for partial alpha
    // and off again after.
    const bool colorize = alpha < 255;
    if (colorize) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, alpha));
    }
    if (bar != nullptr)
        g->DrawImage(bar, barX, kBarY);
    if (fill != nullptr) {
        // Progress scales the 275-pixel fill. For example, 0.5 gives 137 pixels, and zero width
        // draws nothing.
        const int width = static_cast<int>(mApp->GetLoadingThreadProgress() * kFillWidth);
        if (width > 0)
            g->DrawImageBox(TRect<int>(fillX, kFillY, width, fill->mHeight), fill);
    }
    if (colorize)
        g->SetColorizeImages(false);
    if (font != nullptr) {
        g->SetFont(font);
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawString(text, textX, kTextY);
    }
}

void LoadingScreen::DrawPartner(Graphics* g) {
    const int frame = mPartnerFrame;
    const int length = mPartnerLength;
    int alpha = 255;
    // Fades in and out over 30 frames. For example, length 200 at frame 185 gives alpha 127.
    if (frame < kPartnerFade)
        alpha = frame * 255 / kPartnerFade;
    else if (frame > length - kPartnerFade)
        alpha = (length - frame) * 255 / kPartnerFade;
    // A missing image, or fully faded frames, show plain black.
    if (alpha <= 0 || mPartnerImage == nullptr) {
        g->SetColor(Color(0, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
        return;
    }
    g->DrawImage(mPartnerImage, 0, 0);
    if (alpha < 255) {
        g->SetColor(Color(0, 0, 0, 255 - alpha));
        g->FillRect(0, 0, mWidth, mHeight);
    }
}

void LoadingScreen::DrawLogo(Graphics* g) {
    const int frame = mPartnerFrame;
    const int length = mPartnerLength;
    int grey = 255;
    // The backdrop brightens from black over 30 frames and darkens over the last 20. For example,
    // length 200 at frame 190 gives grey 114.
    if (frame < 30)
        grey = frame * 255 / 30;
    if (frame >= length - 20)
        grey = std::max(0, ((length - frame) * 255 - 255) / 20);
    g->SetColor(Color(grey, grey, grey));
    g->FillRect(0, 0, mWidth, mHeight);

    Image* karvo = IMAGE_LOADING_KARVO_KARVO;
    Image* games = IMAGE_LOADING_KARVO_GAMES;
    Image* person = IMAGE_LOADING_KARVO_PERSON;
    if (karvo == nullptr || games == nullptr || person == nullptr)
        return;
    bool colorize = false;
    if (frame >= length - 19) {
        // The logo images fade over the last 19 frames. For example, at length minus 19 the alpha
        // is 229, and at length minus 10 it reaches 0 and nothing is drawn.
        const int alpha = ((length - frame) * 255 - 2550) / 10;
        if (alpha < 1)
            return;
        colorize = true;
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, std::min(alpha, 255)));
    }
    const int kw = karvo->mWidth;
    const int kh = karvo->mHeight;
    const int ph = person->mHeight;

    // This part slides in from off the left edge to x 144 over the first 15 frames.
    float s = Clamp01(frame / 15.0f);
    g->DrawImage(karvo, static_cast<int>(-kw * (1 - s) + 144 * s), 186);

    s = Clamp01((frame - 30) / 15.0f);
    // This part slides from the right edge to x 394 over frames 30 to 45, just below the first
    // part.
    const int gamesX = static_cast<int>(mWidth * (1 - s) + 394 * s);
    const int gamesY = kh + 181;
    if (frame >= 60) {
        // From frame 60 this part is drawn rotated, with the angle converted from degrees to
        // radians.
        const int degrees = LinearRamp(frame - 60, 0, -20, 0, 10, 10);
        g->DrawImageRotated(games, gamesX, gamesY, degrees * 3.14159265358979 / 180.0);
    } else {
        g->DrawImage(games, gamesX, gamesY);
    }

    s = Clamp01((frame - 50) / 10.0f);
    // This part drops from above the screen over frames 50 to 60, then gets a further offset from
    // frame 60.
    const int personY = static_cast<int>(-ph * (1 - s) + (kh + 180 - ph) * s) + LinearRamp(frame - 60, 0, 25, 0, 8, 8);
    g->DrawImage(person, kw + 134, personY);
    if (colorize)
        g->SetColorizeImages(false);
}

void LoadingScreen::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    // With cheats on, a key plays the click sound, pitched by the key's distance from 'm'. For
    // example, 'p' gives 3.
    PlaySoundPitch(SOUND_BUTTON_CLICK, std::tolower(static_cast<unsigned char>(c)) - 'm');
}

} // namespace Tolo
