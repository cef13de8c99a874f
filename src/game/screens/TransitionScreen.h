// The widget every change of screen runs through: it covers the window for 50 updates,
// switches the screen underneath at update 31 and may first show an award banner.
#pragma once

#include "ui/widgets/Widget.h"

#include <list>

namespace Tolo {

class Dialog;
class Graphics;
class MyApp;

class TransitionScreen : public Widget {
public:
    using SwitchFunction = void (MyApp::*)();

    static constexpr int kTotalFrames = 50;
    static constexpr int kCloseFrames = 19;
    static constexpr int kSwitchFrame = 31;
    static constexpr int kDrawPriority = 100;
    static constexpr int kZOrder = 1000;

    // fn may be null: the transition then only covers and uncovers.
    TransitionScreen(MyApp* app, SwitchFunction fn, bool sound);

    // 1 level up, 2 expert, 3 perfect, 4 mode round won; below 1 no banner.
    void SetBannerType(int type);
    // Closed at the switch frame, or at once when that has passed.
    void AddKillDialog(Dialog* dialog);
    void KillDialogs();
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    // True while the banner phase lasts (nothing else is then drawn).
    bool DrawBanner(Graphics* g);

    MyApp* mApp;
    SwitchFunction mSwitchFunction;
    int mTotalFrames = kTotalFrames;
    int mCloseFrames = kCloseFrames;
    int mSwitchFrame = kSwitchFrame;
    bool mSound;
    int mBannerType = 0;
    int mBannerCounter = 0;
    int mBannerLength = 0;
    std::list<Dialog*> mDialogsToClose;
};

} // namespace Tolo
