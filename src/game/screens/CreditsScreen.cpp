/*
 * Builds the credits as a flat list of CreditInfo entries and scrolls it upward. Reset rebuilds
 * the list from the top, and each Add helper appends entries at mCursor, a running page y, then
 * advances it. Update moves mScroll down the page at a fixed step until it reaches mEnd. Draw
 * shifts the page by the scroll, draws only entries inside the 600-pixel window, and covers a
 * black band at the top and bottom. Expert mode, read from the profile's current story, swaps the
 * intro text and the customer lines. Story pictures are cached by file name, and the "Story"
 * resource group is freed when the screen leaves its manager.
 */
#include "game/screens/CreditsScreen.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/CustomerAnim.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/screens/StoryFileName.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {
constexpr int kStrBack = 1065;
constexpr int kExpertStory = 1;
constexpr int kDarkRed = 0xc00000;
// The page is viewed through a 600-pixel window. Draw covers its top and bottom 60 pixels with
// black bands after drawing the entries.
constexpr int kWindowHeight = 600;
constexpr int kBandHeight = 60;
// Pixels added to mScroll on each focused, unpaused Update.
constexpr float kScrollStep = 0.2f;
constexpr float kKeyScroll = 200.0f;
constexpr int kDogAnimId = 333;
constexpr const char* kStoryFolder = "images/story/";
constexpr const char* kStoryGroup = "Story";

// Splits a 0xRRGGBB value into its three bytes; for example, 0xeeeeee gives (238, 238, 238).
Color RGB(int rgb) { return Color((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

// A missing font yields height 0, so the layout still advances by the gaps alone.
int FontHeight(Font* font) { return font != nullptr ? font->GetHeight() : 0; }

// Measures wrapped text with a scratch Graphics; -1 is the default line spacing that CreditInfo
// also uses.
int WrappedHeight(Font* font, int width, const std::string& text, int* maxWidth = nullptr) {
    Graphics g;
    g.SetFont(font);
    return g.GetWordWrappedHeight(width, text, -1, maxWidth);
}

// The gallery's customer pictures are strips of animation cels: the first shows the customer.
TRect<int> PictureRect(Image* image) {
    // With no image, the rect is empty, so the picture takes no width in the layout.
    if (image == nullptr)
        return TRect<int>(0, 0, 0, 0);
    return image->GetNumCels() > 1 ? image->GetCelRect(0) : TRect<int>(0, 0, image->mWidth, image->mHeight);
}
} // namespace

// Precedence is an explicit crop with positive width, then the chosen cel, then the whole image.
// Without an image, the result is an empty rect.
TRect<int> CreditsScreen::CreditInfo::GetSourceRect() const {
    if (mImage == nullptr)
        return TRect<int>(0, 0, 0, 0);
    if (mSrcRect.mWidth > 0)
        return mSrcRect;
    if (mCel >= 0)
        return mImage->GetCelRect(mCel);
    return TRect<int>(0, 0, mImage->mWidth, mImage->mHeight);
}

// mFromMap is fixed at construction from the app's story flag. The back button is only made when a
// default dialog skin exists. Reset(true, true) builds the first page and reads the profile.
CreditsScreen::CreditsScreen(MyApp* app) : mApp(app), mFromMap(app->mStoryFlag) {
    const std::string label = StrLookup(kStrBack);
    if (DialogSkin::mDefSkin != nullptr) {
        mBackButton = DialogSkin::mDefSkin->CreateDialogButton(kBackId, this, label.c_str(), nullptr);
        Font* font = mBackButton->mFont;
        // The button is 50 pixels wider than its label and ends at x 780. For example, an 80-pixel
        // label gives width 130 at x 650.
        const int width = (font != nullptr ? font->StringWidth(label) : 0) + 50;
        mBackButton->Resize(780 - width, 550, width, mBackButton->mHeight);
        AddWidget(mBackButton);
    }
    LoadImageById(mApp->mResourceManager, IMAGE_STORYEND_CREDIT_ALIENS_ID);
    LoadImageById(mApp->mResourceManager, IMAGE_STORYEND_CREDIT_ALIENS_2_ID);
    Reset(true, true);
}

CreditsScreen::~CreditsScreen() { RemoveAllWidgets(true); }

// A title across the full 800 pixels, one title-font line high. The next entry starts 20 pixels
// below it.
void CreditsScreen::AddBigText(const std::string& text, bool underline) {
    CreditInfo info;
    info.mFont = FONT_TITLE;
    info.mColor = Color(255, 255, 255);
    info.mX = 0;
    info.mY = mCursor;
    info.mWidth = 800;
    info.mHeight = FontHeight(FONT_TITLE);
    info.mJustify = 0;
    info.mText = text;
    info.mUnderline = underline;
    mCredits.push_back(info);
    mCursor += info.mHeight + 20;
}

// A colour of -1 means dark red, and a null font means FONT_LABEL. The height comes from wrapping
// the text in the 720-pixel column at x 40, and the cursor then moves past it plus gap.
void CreditsScreen::AddText(const std::string& text, int justify, int gap, int color, Font* font) {
    CreditInfo info;
    info.mFont = font != nullptr ? font : FONT_LABEL;
    info.mColor = RGB(color == -1 ? kDarkRed : color);
    info.mX = 40;
    info.mY = mCursor;
    info.mWidth = 720;
    info.mHeight = WrappedHeight(info.mFont, info.mWidth, text);
    info.mJustify = justify;
    info.mText = text;
    mCredits.push_back(info);
    mCursor += info.mHeight + gap;
}

// A dark red label with no gap, so the names follow directly under it.
void CreditsScreen::AddCreditHeader(const std::string& text) { AddText(text, 0, 0, -1, FONT_LABEL); }

// Names are black in the medium font: 5 pixels apart, and 20 after the last name of a group.
void CreditsScreen::AddCreditName(const std::string& text, bool last) {
    AddText(text, 0, last ? 20 : 5, 0, FONT_MEDIUM);
}

void CreditsScreen::AddSingleCredit(const std::string& header, const std::string& name) {
    AddCreditHeader(header);
    AddText(name, 0, 20, 0, FONT_MEDIUM);
}

// Strings stringId, +1 and +2 give the name, the normal line and the expert line. With no image,
// the string's "image" parameter names a story file. Each file is loaded once and then reused from
// mImageMap.
void CreditsScreen::AddCustomer(Image* image, int stringId) {
    TRect<int> source(0, 0, 0, 0);
    if (image == nullptr) {
        const std::string file = StrGetParamByName(stringId, "image");
        // A name that IsStoryFileName rejects leaves the image null, so the entry shows only text.
        if (IsStoryFileName(file)) {
            auto found = mImageMap.find(file);
            if (found == mImageMap.end()) {
                bool isNew = false;
                found = mImageMap.emplace(file, mApp->GetSharedImage(kStoryFolder + file, "", &isNew)).first;
            }
            image = found->second;
        }
        if (image != nullptr) {
            // The crop origin is clamped into the image, and its size is cut at the image's edges.
            // For example, an image 300 wide with x 250 and width 100 gives a crop 50 wide. A crop
            // is used only when both width and height are positive.
            const int x = std::clamp(StrGetIntByName(stringId, "x", 0), 0, image->mWidth);
            const int y = std::clamp(StrGetIntByName(stringId, "y", 0), 0, image->mHeight);
            const int width = StrGetIntByName(stringId, "width", 0);
            const int height = StrGetIntByName(stringId, "height", 0);
            if (width > 0 && height > 0)
                source = TRect<int>(x, y, std::min(width, image->mWidth - x), std::min(height, image->mHeight - y));
        }
    }
    AddCustomer(image, StrLookup(stringId), StrLookup(stringId + 1), StrLookup(stringId + 2), source);
}

// Lays out one gallery customer. The picture sits at x 20, 20 pixels below the cursor. The text
// column starts 40 pixels past the picture but never left of 200, and it ends at 780.
void CreditsScreen::AddCustomer(Image* image, const std::string& name, const std::string& line,
                                const std::string& expertLine, const TRect<int>& source) {
    CreditInfo picture;
    picture.mImage = image;
    picture.mImageX = 20;
    picture.mImageY = mCursor + 20;
    picture.mSrcRect = source;
    // Without a crop, a multi-cel strip shows only its first cel.
    if (image != nullptr && source.mWidth <= 0 && image->GetNumCels() > 1)
        picture.mCel = 0;
    // The dog bag customer also gets an animation, drawn over its picture.
    if (image != nullptr && image == IMAGE_CUSTOMER_DOGBAG)
        picture.mCustomerAnim = std::make_shared<CustomerAnim>(kDogAnimId);
    const int pictureWidth = source.mWidth > 0 ? source.mWidth : PictureRect(image).mWidth;
    const int pictureHeight = picture.GetSourceRect().mHeight;
    int x = pictureWidth + 40;
    int width = 0;
    // For example, a 120-wide picture gives x 160, which becomes 200 with width 580; a 250-wide
    // picture gives x 290 with width 490.
    if (x <= 200) {
        x = 200;
        width = 580;
    } else {
        width = 780 - x;
    }
    picture.mFont = FONT_TITLE;
    picture.mColor = Color(255, 255, 255);
    picture.mJustify = -1;
    picture.mX = x;
    picture.mY = mCursor;
    picture.mWidth = width;
    picture.mHeight = FontHeight(FONT_TITLE);
    picture.mText = name;
    mCredits.push_back(picture);

    CreditInfo text;
    text.mFont = FONT_LABEL;
    text.mColor = RGB(kDarkRed);
    text.mJustify = -1;
    text.mX = x;
    // The description starts 10 pixels under the one-line name and is 20 pixels narrower than it.
    text.mWidth = width - 20;
    text.mY = picture.mY + picture.mHeight + 10;
    // The expert line is used only in expert mode, and only when it is not empty.
    text.mText = mExpert && !expertLine.empty() ? expertLine : line;
    text.mHeight = WrappedHeight(text.mFont, text.mWidth, text.mText);
    mCredits.push_back(text);
    // The next customer starts 50 pixels below whichever ends lower, the picture or the text.
    // Without an image, only the text counts.
    const int pictureBottom = image != nullptr ? picture.mImageY + pictureHeight : 0;
    mCursor = std::max(pictureBottom, text.mY + text.mHeight) + 50;
}

// Rebuilds every entry from cursor 0, which also restores entries that JumpToPeople removed. Only
// full moves the scroll back to the start, and only refreshExpert rereads the profile.
void CreditsScreen::Reset(bool full, bool refreshExpert) {
    if (full) {
        // At -540, the page's top lands at screen y 540, where the bottom band begins, so the
        // credits rise out from under it.
        mScroll = kStartScroll;
        mStart = static_cast<int>(kStartScroll);
    }
    if (refreshExpert) {
        FrittoProfile* profile = mApp->GetCurProfile();
        mExpert = profile != nullptr && profile->mCurStory == kExpertStory;
    }
    mCredits.clear();
    mCursor = 0;
    AddBigText(StrLookup(1066), false);
    // The normal intro is a dark red paragraph followed by five black ones. The expert intro is a
    // single dark red paragraph.
    if (!mExpert) {
        AddText(StrLookup(1067), -1, 20, -1);
        for (int id = 1068; id <= 1072; ++id)
            AddText(StrLookup(id), -1, 20, 0);
    } else {
        AddText(StrLookup(1073), -1, 20, -1);
    }
    mCursor += 50;
    AddBigText(StrLookup(1110), true);
    mCursor += 30;
    // Each customer's picture and its first string id, in display order.
    const struct {
        Image* image;
        int id;
    } gallery[] = {{IMAGE_CUSTOMER_RED, 1111},        {IMAGE_CUSTOMER_BIZCHICK, 1114},
                   {IMAGE_CUSTOMER_OLDCHAP, 1156},    {IMAGE_CUSTOMER_MIMIC, 1159},
                   {IMAGE_CUSTOMER_DOGBAG, 1162},     {IMAGE_CUSTOMER_SKATER, 1165},
                   {IMAGE_CUSTOMER_COWBOY, 1117},     {IMAGE_CUSTOMER_COWGIRL, 1120},
                   {IMAGE_CUSTOMER_BIZDUDE, 1123},    {IMAGE_CUSTOMER_PUNK, 1126},
                   {IMAGE_CUSTOMER_CLOWN, 1129},      {IMAGE_CUSTOMER_SCHOOLGIRLS, 1132},
                   {IMAGE_CUSTOMER_MOMANDKID, 1135},  {IMAGE_CUSTOMER_SPORTSFAN, 1138},
                   {IMAGE_CUSTOMER_SPORTSCHICK, 1141}, {IMAGE_CUSTOMER_ANNOYING, 1168},
                   {IMAGE_CUSTOMER_HIPPY, 1144},      {IMAGE_CUSTOMER_SURFER, 1147},
                   {IMAGE_CUSTOMER_SUMO, 1150},       {IMAGE_CUSTOMER_NINJA, 1171},
                   {IMAGE_STORYEND_CREDIT_ALIENS, 1153}};
    for (const auto& entry : gallery)
        AddCustomer(entry.image, entry.id);
    // These run only outside expert mode, so the expert line (id+2) never shows here; the ids step
    // by 2.
    if (!mExpert) {
        for (int id = 1174; id <= 1184; id += 2)
            AddCustomer(nullptr, id);
    }
    mCursor += 30;
    // Marks the start of the people section for JumpToPeople.
    mPeoplePos = mCursor + 10;
    AddText(StrLookup(1074), -1, 10, -1);
    mCursor += 20;
    AddSingleCredit(StrLookup(1076), StrLookup(1077));
    AddSingleCredit(StrLookup(1078), StrLookup(1079));
    AddCreditHeader(StrLookup(1080));
    for (int id = 1081; id <= 1093; ++id)
        AddCreditName(StrLookup(id), id == 1093);
    AddCreditHeader(StrLookup(1094));
    AddCreditName(StrLookup(1095), false);
    AddCreditName(StrLookup(1096), true);
    mCursor += 20;
    AddCreditHeader(StrLookup(1097));
    for (int id = 1098; id <= 1109; ++id)
        AddCreditName(StrLookup(id), false);
    mCursor += 200;
    AddBigText(StrLookup(1075), false);
    // Scrolling stops when the end of the page is 320 pixels below the window's top.
    mEnd = mCursor - 320;
    mApp->ClearUpdateBacklog(false);
}

// The people's heading starts just above their position and stays.
void CreditsScreen::JumpToPeople() {
    // Scrolls so mPeoplePos sits 500 pixels down the window, just above the bottom band. Entries
    // ending at or above it are removed, so they stay gone until the next Reset.
    mScroll = static_cast<float>(mPeoplePos - 500);
    mCredits.erase(std::remove_if(mCredits.begin(), mCredits.end(),
                                  [this](const CreditInfo& info) { return info.mY + info.mHeight <= mPeoplePos; }),
                   mCredits.end());
    mApp->ClearUpdateBacklog(false);
}

void CreditsScreen::ReparseModVal() { Reset(false, true); }

// A string reload rebuilds the page but keeps both the scroll and the expert flag. The automatic
// scroll is capped at mEnd.
void CreditsScreen::Update() {
    Widget::Update();
    if (gStringsReloaded)
        Reset(false, false);
    if (mApp->mHasFocus && !mPaused) {
        // For example, from the start at -540, reaching 0 takes 2700 updates.
        mScroll = std::min(mScroll + kScrollStep, static_cast<float>(mEnd));
        MarkDirty();
    }
}

// Cheat keys. Unrecognised keys return without a redraw. E rebuilds without rereading the profile,
// which would otherwise undo the toggle. M and N move 200 pixels within mStart and mEnd. R resets
// fully but keeps the current expert flag.
void CreditsScreen::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    switch (c) {
    case 'e':
    case 'E':
        mExpert = !mExpert;
        Reset(false, false);
        break;
    case 'm':
    case 'M':
        mScroll = std::max(mScroll - kKeyScroll, static_cast<float>(mStart));
        break;
    case 'n':
    case 'N':
        mScroll = std::min(mScroll + kKeyScroll, static_cast<float>(mEnd));
        break;
    case 'p':
    case 'P':
        mPaused = !mPaused;
        break;
    case 'q':
    case 'Q':
        mApp->ShowMainMenu();
        break;
    case 'r':
    case 'R':
        Reset(true, false);
        break;
    default:
        return;
    }
    MarkDirty();
}

void CreditsScreen::ButtonDepress(int id) {
    if (id != kBackId)
        return;
    // The back button returns to the map when the credits were opened from there, and to the main
    // menu otherwise.
    if (mFromMap)
        mApp->ShowMapScreen(false, -1);
    else
        mApp->ShowMainMenu();
}

void CreditsScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // Frees the story resource group along with the screen.
    mApp->mResourceManager->DeleteResources(kStoryGroup);
}

// top and bottom are the visible window in page coordinates. The picture and the text are culled
// separately, since they occupy different rects.
void CreditsScreen::DrawEntry(Graphics* g, const CreditInfo& info, int top, int bottom) {
    if (info.mImage != nullptr) {
        const TRect<int> src = info.GetSourceRect();
        if (info.mImageY < bottom && info.mImageY + src.mHeight > top) {
            // A white backing shows through transparent parts of the picture.
            g->SetColor(Color(255, 255, 255));
            g->FillRect(info.mImageX, info.mImageY, src.mWidth, src.mHeight);
            g->DrawImage(info.mImage, info.mImageX, info.mImageY, src);
            if (info.mCustomerAnim != nullptr)
                info.mCustomerAnim->DrawNormalFrame(g, info.mImageX, info.mImageY);
            // The frame reaches 9 pixels out on the left and top and 12 on the right and bottom.
            if (IMAGE_DIALOG_INNER_WINDOW != nullptr)
                g->DrawImageBox(TRect<int>(info.mImageX - 9, info.mImageY - 9, src.mWidth + 21, src.mHeight + 21),
                                IMAGE_DIALOG_INNER_WINDOW);
        }
    }
    if (info.mFont == nullptr || info.mText.empty())
        return;
    if (info.mY >= bottom || info.mY + info.mHeight <= top)
        return;
    g->SetFont(info.mFont);
    g->SetColor(info.mColor);
    int widest = 0;
    g->WriteWordWrapped(TRect<int>(info.mX, info.mY, info.mWidth, info.mHeight), info.mText, info.mLineSpacing,
                        info.mJustify, &widest);
    if (info.mUnderline) {
        g->SetColor(RGB(kDarkRed));
        // The underline is centred under the widest wrapped line, 4 pixels thick, ending 1 pixel
        // above the entry's bottom.
        g->FillRect(info.mX + (info.mWidth - widest) / 2, info.mY + info.mHeight - 5, widest, 4);
    }
}

void CreditsScreen::Draw(Graphics* g) {
    g->SetColor(RGB(0xeeeeee));
    g->FillRect(0, 0, mWidth, mHeight);
    // Flooring turns the fractional scroll into whole-pixel steps; the same value drives both the
    // translation and the culling window.
    const int scroll = static_cast<int>(std::floor(mScroll));
    g->PushState();
    g->Translate(0, -scroll);
    for (const CreditInfo& info : mCredits)
        DrawEntry(g, info, scroll, scroll + kWindowHeight);
    g->PopState();
    // The bands are drawn after the page so that entries pass under them.
    g->SetColor(Color(0, 0, 0));
    g->FillRect(0, 0, mWidth, kBandHeight);
    g->FillRect(0, kWindowHeight - kBandHeight, mWidth, kBandHeight);
}

} // namespace Tolo
