/*
 * Runs a screen change as a timed overlay that reads the widget's mUpdateCount as its frame
 * number. Frame 1 may play the start sound. At the switch frame it closes the queued dialogs and
 * calls the app's switch member function between two redraws of the dirty areas. Once the total
 * frame count is reached it asks the app to remove it, but only if it is still the app's
 * transition. A banner, once set, freezes that count while its own counter runs. DrawBanner draws
 * a darkening veil with the banner growing on it, for a subclass's Draw to call.
 */
#include "game/screens/TransitionScreen.h"

#include "core/Transform.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kBannerLength = 100;
constexpr int kPerfectBannerLength = 150;
constexpr int kPerfectBanner = 3;
constexpr int kExpertBanner = 2;
// The banner grows and the veil darkens over this many frames.
constexpr int kBannerGrowFrames = 20;
constexpr int kVeilAlpha = 128;
constexpr float kBannerCentreX = 400.0f;
constexpr float kBannerCentreY = 250.0f;

} // namespace

TransitionScreen::TransitionScreen(MyApp* app, SwitchFunction fn, bool sound)
    : mApp(app), mSwitchFunction(fn), mSound(sound) {
    mTranslucent = true;
    mDrawPriority = kDrawPriority;
    mZOrder = kZOrder;
}

void TransitionScreen::SetBannerType(int type) {
    mBannerType = type;
    // A type below 1 is stored but starts no banner; the counter keeps its value.
    if (type < 1)
        return;
    mBannerCounter = 1;
    // A perfect banner holds 150 counter steps; every other type holds 100.
    mBannerLength = type == kPerfectBanner ? kPerfectBannerLength : kBannerLength;
}

void TransitionScreen::AddKillDialog(Dialog* dialog) {
    if (dialog == nullptr)
        return;
    // Before the switch frame the dialog is queued so it closes together with the switch; at or
    // after that frame it is killed at once.
    if (mUpdateCount < mSwitchFrame)
        mDialogsToClose.push_back(dialog);
    else
        mApp->KillDialog(dialog);
}

void TransitionScreen::KillDialogs() {
    std::list<Dialog*> dialogs;
    // The member list is emptied before any kill. A later call, such as the one from
    // RemovedFromManager after the switch, therefore finds nothing left to kill.
    dialogs.swap(mDialogsToClose);
    for (Dialog* dialog : dialogs)
        mApp->KillDialog(dialog);
}

void TransitionScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // Dialogs still queued when the transition is removed before its switch frame are closed here.
    KillDialogs();
}

void TransitionScreen::Update() {
    // The banner holds the wipe's frame still while it shows.
    if (mBannerCounter > 0 && mBannerCounter < mBannerLength) {
        // Widget::Update is skipped here, so the frame number stays put. A level-up banner
        // therefore holds for 99 updates, while the counter goes from 1 to 100.
        ++mBannerCounter;
        MarkDirty();
        return;
    }
    Widget::Update();
    MarkDirty();
    const int frame = mUpdateCount;
    if (frame == 1 && mSound)
        PlaySound(SOUND_TRANSITION_START);
    if (frame == mSwitchFrame) {
        // Clearing the counter at the switch frame makes the banner check in Draw fail from then
        // on.
        mBannerCounter = 0;
        KillDialogs();
        if (mSwitchFunction != nullptr) {
            // The switch runs between two redraws. Afterwards the update backlog is cleared and
            // the screen flags are synced for the transition.
            mApp->DrawDirtyStuff();
            (mApp->*mSwitchFunction)();
            mApp->DrawDirtyStuff();
            mApp->ClearUpdateBacklog(false);
            mApp->SyncScreenFlagsForTransition();
        }
    }
    // A switch may itself have started a newer transition, which then runs on in its place.
    if (frame >= mTotalFrames && mApp->mTransitionScreen == this)
        mApp->KillTransitionScreen();
}

bool TransitionScreen::DrawBanner(Graphics* g) {
    const int counter = mBannerCounter;
    // Veil alpha grows linearly to 128 over 20 counter steps; counter 5 gives 5 * 128 / 20 = 32. A
    // negative counter gives no veil.
    const int veil = counter < 0 ? 0 : std::min(counter, kBannerGrowFrames) * kVeilAlpha / kBannerGrowFrames;
    g->SetColor(Color(0, 0, 0, veil));
    g->FillRect(0, 0, mWidth, mHeight);
    // The banner phase lasts until the counter reaches mBannerLength; from then on the caller
    // draws its own wipe.
    const bool lasting = counter < mBannerLength;
    float scale = 1.0f;
    // For the first 20 steps the banner scales by counter / 20, so counter 10 draws it at half
    // size. At counter 0 only the veil is drawn, and true is returned.
    if (counter < kBannerGrowFrames) {
        scale = static_cast<float>(counter) / kBannerGrowFrames;
        if (scale <= 0.0f)
            return true;
    }
    // Type 2 picks the expert image and type 3 the perfect image; 1, 4 and every other type use
    // the level-up image.
    Image* banner = mBannerType == kExpertBanner    ? IMAGE_EXPERT
                    : mBannerType == kPerfectBanner ? IMAGE_PERFECT
                                                    : IMAGE_LEVELUP;
    // A missing image still returns whether the phase lasts, so the veil keeps the screen held.
    if (banner == nullptr)
        return lasting;
    Transform transform;
    transform.Scale(scale, scale);
    // The banner is drawn at the fixed point (400, 250) with the computed scale.
    g->DrawImageTransform(banner, transform, kBannerCentreX, kBannerCentreY);
    return lasting;
}

} // namespace Tolo
