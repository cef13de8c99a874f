// The comic of one story chapter: its panels, each a picture with captions and speech
// bubbles, paged with two arrows; a panel may show the office clock or the closing scene.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/app/DialogIds.h"
#include "game/app/StoryElement.h"
#include "game/items/AnimHelper.h"
#include "graphics/Color.h"
#include "resources/SharedImage.h"
#include "ui/dialogs/SimpleDialog.h"

#include <map>
#include <string>
#include <vector>

namespace Tolo {

class DialogButton;
class Graphics;
class Image;
class StoryScreen;

class StoryDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kStoryDialog;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 520;
    enum { LEFT_ARROW_ID = 0, RIGHT_ARROW_ID = 1 };

    // A caption.
    struct StoryInfo {
        StoryInfo() = default;
        explicit StoryInfo(const StoryElement& element);
        std::string mText;
        int mX = 0;
        int mY = 0;
        int mVAlign = 0;
        int mWidth = 0;
        int mColor = 0;
        int mShadowColor = 0;
        int mJustify = -1;
        bool mTint = false;
    };

    // A speech bubble, adjusted to its text once built.
    struct SpeechBubbleInfo {
        SpeechBubbleInfo() = default;
        explicit SpeechBubbleInfo(const StoryElement& element);
        void Draw(Graphics* g) const;
        std::string mText;
        int mX = 0;
        int mY = 0;
        int mWidth = 300;
        int mHeight = 0;
        int mJustify = 0;
        int mPx1 = -10;
        int mPx2 = 0;
        int mPx3 = 0;
        int mPy = 0;
        int mVAlign = -1;
    };

    explicit StoryDialog(StoryScreen* screen);
    ~StoryDialog() override;

    void SetStoryNum(int story, int panel);
    void InitStoryPanel(const std::vector<SmartPtr<StoryElement>>& elements);
    void Finish();
    void ReparseModVal();

    void Update() override;
    void Draw(Graphics* g) override;
    // Draw in two parts, for checks of what a caption's words are read against: everything
    // Draw draws before caption `index`'s words (its own shadow aside: the picture, the
    // bubbles, the captions before it and, for a tinted caption, its box), and then the
    // words alone, in their colour. False when the panel shows no such caption.
    bool DrawBehindCaption(Graphics* g, size_t index);
    bool DrawCaptionWords(Graphics* g, size_t index);
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void ButtonDepress(int id) override;
    void KeyChar(char c) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using SimpleDialog::MouseDown;

    StoryScreen* mScreen;
    int mStoryNum = 0;
    int mPanelNum = 0;
    int mNumPanels = 1;
    bool mExpert = false;
    DialogButton* mLeftButton = nullptr;
    DialogButton* mRightButton = nullptr;
    Image* mImage = nullptr;
    std::map<std::string, SharedImageRef> mImageMap;
    std::vector<StoryInfo> mStoryInfo;
    std::vector<SpeechBubbleInfo> mBubbles;
    float mClockTime = 1300.0f;
    bool mShowClock = false;
    bool mShowAliens = false;
    bool mAliensLoaded = false;
    AnimHelper mEyes[3];
    float mAlienScroll = 0.0f;

private:
    void SetupAliens();
    void UpdateAliens();
    void DrawAliens(Graphics* g);
    void DrawPictureFrame(Graphics* g, int x, int width, int height);
    // The picture with its clock and frame, and the speech bubbles.
    void DrawPanel(Graphics* g);
    // Where a caption's words go (their wrapped box), its tinted box and its colour.
    struct CaptionPlace {
        TRect<int> mText;
        TRect<int> mBox;
        Color mColor;
    };
    CaptionPlace PlaceCaption(Graphics* g, const StoryInfo& info) const;
    void DrawCaptionBack(Graphics* g, const StoryInfo& info, const CaptionPlace& place, bool shadow);
    void DrawCaption(Graphics* g, const StoryInfo& info);
};

} // namespace Tolo
