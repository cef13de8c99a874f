// The first screen: a black start-up delay, the partner logos of the properties (one may be
// the maker's animated logo), then the loading bar while the loading thread runs; it hands
// over to the main menu once loading has finished.
#pragma once

#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class Graphics;
class Image;
class MemoryImage;
class MyApp;

class LoadingScreen : public Widget, public ButtonListener {
public:
    static constexpr int kThreadStartCounter = 40;
    static constexpr int kDefaultPartnerLength = 200;
    static constexpr int kFinishFrames = 10;

    explicit LoadingScreen(MyApp* app);
    ~LoadingScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;

    // Moves to the next partner logo; when there is none, the music starts.
    bool CheckNextPartnerImage();
    // Reads the next "PartnerImage%d" entry; false when it is missing or empty.
    bool DoCheckNextPartnerImage();
    void UpdatePartnerLogo();
    void UpdateLogoAnim();
    void DrawPartner(Graphics* g);
    void DrawLogo(Graphics* g);
    void CreateBackgroundImage();

    MyApp* mApp;
    int mStartDelay;
    int mFinishCounter = 0;
    int mLoadingCounter = 0;
    Image* mPartnerImage = nullptr;
    int mPartnerLength = 0;
    int mPartnerFrame = 0;
    int mPartnerIndex = 0;
    bool mMakerLogo = false;
    MemoryImage* mBackground = nullptr;
};

} // namespace Tolo
