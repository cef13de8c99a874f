// The dialog the rest of the system builds on: a Dialog dressed by the default skin, with an
// optional third button, and entrance and exit animations that slide in from or out through
// an edge of the screen, or zoom out of or into a point from a snapshot of itself.
#pragma once

#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/DialogSkinInst.h"

namespace Tolo {

class MemoryImage;
class ToloAppBase;

class SimpleDialog : public Dialog {
public:
    static constexpr int ID_THIRD = 1002;
    // mZoomFromX meaning "no origin point": the dialog zooms about its own centre.
    static constexpr float kNoZoomOrigin = -1000.0f;

    // Needs DialogSkin::mDefSkin; building without one is a fatal error.
    SimpleDialog(int id, bool isModal, const std::string& header, const std::string& lines, const std::string& footer,
                 int buttonMode);
    ~SimpleDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void OrderInManagerChanged() override;
    using Dialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;

    static void StaticInit();
    static void StaticDestroy();

    void SetupBaseButtons();
    // Only with both base buttons and no third one yet; the caller lays the dialog out again.
    void DoThirdButton(const std::string& label, bool below);
    // The mouse no longer reaches the dialog's children or its buttons.
    void PreventInteraction();

    void ScrollOn();
    void ScrollOff();
    void ScrollOffHorz(int direction);
    // A speed that covers the rest of the slide in about that many updates.
    void SetScrollTime(int ticks);
    bool IsScrolling();
    void UpdateScroll();

    void ZoomOn();
    void ZoomOff();
    void CreateZoomImage();
    void AddZoomWidget(Graphics* g, Widget* widget);
    void UpdateZoom();
    void EndZoom();
    void DrawZoom(Graphics* g);

    SmartPtr<DialogSkin> mSkin;
    SmartPtr<DialogSkinInst> mSkinInst;
    MemoryImage* mZoomImage = nullptr;
    int mScrollTarget = 0;
    int mScrollDir = 0;
    int mScrollSpeed = 20;
    bool mScrollVertical = true;
    int mZoomTick = 0;
    int mZoomTicks = 15;
    int mZoomState = 0;
    float mZoomFromX = kNoZoomOrigin;
    float mZoomFromY = 0.0f;
    float mZoomCenterX = 0.0f;
    float mZoomCenterY = 0.0f;
    float mZoomScale = 1.0f;
    bool mBuildingZoomImage = false;
    std::vector<Widget*> mZoomHiddenWidgets;
    bool mRemoveWhenScrolled = false;
    DialogButton* mThirdButton = nullptr;
    bool mThirdButtonBelow = false;

private:
    ToloAppBase* App();
    // Ends the dialog's modality and frees its id while it stays on screen for the exit.
    void UnregisterForExit();
    bool ExitRunning() const;
    // An exit slide and an exit zoom may both end, or the dialog may be taken out of the
    // manager first; whichever comes first removes it and queues it for deletion, once.
    void FinishExit();

    bool mExitFinished = false;
};

} // namespace Tolo
