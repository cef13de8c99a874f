// The credits: a slowly scrolling page of titles, an introduction, a gallery of the
// customers and the people who made the game, with a button back.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "resources/SharedImage.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {

class CustomerAnim;
class DialogButton;
class Font;
class Image;
class MyApp;

class CreditsScreen : public Widget, public ButtonListener {
public:
    static constexpr int kBackId = 0;
    static constexpr float kStartScroll = -540.0f;

    // One entry of the page: a text, a picture, or both.
    struct CreditInfo {
        int mX = 0;
        int mY = 0;
        int mWidth = 0;
        int mHeight = 0;
        int mLineSpacing = -1;
        int mJustify = -1;
        int mCel = -1;
        Color mColor;
        Font* mFont = nullptr;
        Image* mImage = nullptr;
        std::shared_ptr<CustomerAnim> mCustomerAnim;
        int mImageX = 0;
        int mImageY = 0;
        TRect<int> mSrcRect;
        std::string mText;
        bool mUnderline = false;
        // The part of the picture shown.
        TRect<int> GetSourceRect() const;
    };

    explicit CreditsScreen(MyApp* app);
    ~CreditsScreen() override;

    void Reset(bool full, bool refreshExpert);
    void AddBigText(const std::string& text, bool underline);
    void AddText(const std::string& text, int justify, int gap, int color, Font* font = nullptr);
    void AddCreditHeader(const std::string& text);
    void AddCreditName(const std::string& text, bool last);
    void AddSingleCredit(const std::string& header, const std::string& name);
    void AddCustomer(Image* image, int stringId);
    void AddCustomer(Image* image, const std::string& name, const std::string& line, const std::string& expertLine,
                     const TRect<int>& source);
    void JumpToPeople();
    void ReparseModVal();

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonDepress(int id) override;
    void RemovedFromManager(WidgetManager* manager) override;

    MyApp* mApp;
    float mScroll = kStartScroll;
    int mCursor = 0;
    int mStart = static_cast<int>(kStartScroll);
    int mEnd = 0;
    int mPeoplePos = 0;
    bool mExpert = false;
    bool mPaused = false;
    // Set when the credits were opened from the map, where the button then leads back.
    bool mFromMap = false;
    std::map<std::string, SharedImageRef> mImageMap;
    std::vector<CreditInfo> mCredits;
    DialogButton* mBackButton = nullptr;

private:
    void DrawEntry(Graphics* g, const CreditInfo& info, int top, int bottom);
};

} // namespace Tolo
