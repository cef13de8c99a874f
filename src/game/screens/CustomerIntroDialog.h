// Presents one customer kind: portrait, name, two descriptions and a tag line. The level
// intro draws it as a panel under its portraits; the debug keys open it as a dialog.
#pragma once

#include "core/TRect.h"
#include "game/app/DialogIds.h"
#include "ui/dialogs/SimpleDialog.h"

#include <memory>
#include <string>

namespace Tolo {

class BeginLevelCharWidget;
class CustomerAnim;
class Graphics;
class Image;

class CustomerIntroDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kCustomerIntroDialog;
    static constexpr int kNumKinds = 21;
    static constexpr int kDogBagKind = 20;
    static constexpr int kNewMarkOffset = 23;

    explicit CustomerIntroDialog(int kind);
    ~CustomerIntroDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;

    // Every field for the kind (clamped to the known kinds), then the dialog's size.
    void Init(int kind);
    void SetCharWidget(BeginLevelCharWidget* widget);
    // Draws the panel at (x, y) and returns the height it needs; without a portrait widget
    // nothing is drawn and the height passed in comes back.
    int DrawBeginLevel(Graphics* g, int x, int y, int width, int height);
    // What the panel shows behind the portrait: the part src of the picture, drawn 1:1 in the
    // portrait's window (a plain grey when there is none).
    void SetPortraitBackdrop(Image* picture, const TRect<int>& src);

    BeginLevelCharWidget* mCharWidget = nullptr;
    int mKind = 0;
    Image* mImage = nullptr;
    int mCel = 0;
    TRect<int> mCelRect;
    std::string mName;
    std::string mText1;
    std::string mText2;
    std::string mTag;
    int mNewMarkOffset = 0;
    std::unique_ptr<CustomerAnim> mOverlayAnim;
    int mContentHeight = 0;
    Image* mBackdrop = nullptr;
    TRect<int> mBackdropSrc;

private:
    // Init without the sizing step.
    void InitFields(int kind);
    bool HasNewMark() const;
};

} // namespace Tolo
