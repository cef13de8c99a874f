// The customer intro (its panel on the level intro and the dialog) and the mode intro.
#include "ScreensTestSupport.h"

#include "game/items/CustomerAnim.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ModeIntroDialog.h"
#include "graphics/Graphics.h"

#include <cstdint>

using namespace Tolo;

namespace {

// The strip stacks twelve 90 by 110 cels vertically, and every pixel holds kPortraitPixel, so
// IsPortrait can recognise any pixel the panel copies from any cel.
constexpr int kPortraitCelWidth = 90;
constexpr int kPortraitCelHeight = 110;
constexpr int kPortraitCels = 12;
constexpr std::uint32_t kPortraitPixel = 0xFF2050A0u;

// Blending may round a channel by one.
bool IsPortrait(std::uint32_t pixel) {
    // Only the three low bytes are compared, each allowed to differ by up to 2 from
    // kPortraitPixel's; the top byte is never checked.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((kPortraitPixel >> shift) & 0xFF);
        if (a < b - 2 || a > b + 2)
            return false;
    }
    return true;
}

// A font three times as wide as the recording one, for headers that outgrow the dialog.
class WideFont : public test::RecordingFont {
public:
    int StringWidth(const std::string& text) override { return 30 * static_cast<int>(text.size()); }
    Font* Duplicate() override { return new WideFont(*this); }
};

class CustomerIntroTest : public test::ScreensFixture {
protected:
    // The strip gets mCelRows = 12 so that GetCelRect(cel) picks one 90 by 110 band of it; the
    // intro image is a separate 120 by 130 image.
    void SetUp() override {
        ScreensFixture::SetUp();
        mPortraitStrip = std::make_unique<MemoryImage>();
        MemoryImage& strip = *mPortraitStrip;
        strip.Create(kPortraitCelWidth, kPortraitCelHeight * kPortraitCels);
        std::fill_n(strip.GetBits(), kPortraitCelWidth * kPortraitCelHeight * kPortraitCels, kPortraitPixel);
        strip.BitsChanged();
        strip.CommitBits();
        strip.mCelRows = kPortraitCels;
        mIntro = std::make_unique<MemoryImage>();
        mIntro->Create(120, 130);
        mPortraits = mPortraitStrip.get();
        mIntroImage = mIntro.get();
        // Every kind's picture slot points at the same strip, while the annoying intro slot holds
        // the other image, so a test can tell by pointer which of the two the dialog chose.
        for (int kind = 0; kind < CustomerIntroDialog::kNumKinds; ++kind)
            *GetImageRefById(IMAGE_CUSTOMER_ALIEN_ID + kind) = mPortraits;
        IMAGE_CUSTOMER_ANNOYING_INTRO = mIntroImage;
    }
    // The global image slots are cleared before the owning pointers free the images, so no slot is
    // left pointing at freed memory when the next test starts.
    void TearDown() override {
        for (int kind = 0; kind < CustomerIntroDialog::kNumKinds; ++kind)
            *GetImageRefById(IMAGE_CUSTOMER_ALIEN_ID + kind) = nullptr;
        IMAGE_CUSTOMER_ANNOYING_INTRO = nullptr;
        mPortraitStrip.reset();
        mIntro.reset();
        ScreensFixture::TearDown();
    }

    // Returns the first recorded draw with exactly this text, or null; the pointer points into
    // mFont.mDrawn and is invalid once that vector is cleared or grows.
    const test::RecordingFont::Drawn* Find(const std::string& text) {
        for (const auto& drawn : mFont.mDrawn)
            if (drawn.mText == text)
                return &drawn;
        return nullptr;
    }

    // The unique_ptrs own the two images; mPortraits and mIntroImage are plain aliases used as
    // expected values in the case tables.
    std::unique_ptr<MemoryImage> mPortraitStrip;
    std::unique_ptr<MemoryImage> mIntro;
    MemoryImage* mPortraits = nullptr;
    MemoryImage* mIntroImage = nullptr;
};

// The asked kind is clamped into 0..20 (-3 gives 0, 25 gives 20), and the three texts are strings
// 48, 49 and 50 plus 3 times the kind, so kind 20 reads 108, 109 and 110; with the 90-wide strip
// the dialog is 90 + 480 = 570 wide.
TEST_F(CustomerIntroTest, EachKindShowsItsPictureCelTextsAndTag) {
    struct Case {
        int mAsked;
        int mKind;
        Image* mImage;
        int mCel;
        int mTag;
        bool mDog;
    };
    // Kind 0 shows cel 3 and kind 19 cel 10, kind 18 uses the intro image instead of the strip,
    // and only kind 20 has the overlay and the 23-pixel offset for the new mark.
    const Case cases[] = {
        {-3, 0, mPortraits, 3, 44, false}, // below the kinds: the first
        {0, 0, mPortraits, 3, 44, false},    {1, 1, mPortraits, 0, 45, false},    {2, 2, mPortraits, 0, 46, false},
        {8, 8, mPortraits, 0, 47, false},    {9, 9, mPortraits, 0, 43, false},    {16, 16, mPortraits, 0, 44, false},
        {18, 18, mIntroImage, 0, 44, false}, {19, 19, mPortraits, 10, 44, false}, {20, 20, mPortraits, 0, 111, true},
        {25, 20, mPortraits, 0, 111, true}, // above: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAsked);
        CustomerIntroDialog dialog(c.mAsked);
        EXPECT_EQ(c.mKind, dialog.mKind);
        EXPECT_EQ(c.mImage, dialog.mImage);
        EXPECT_EQ(c.mCel, dialog.mCel);
        EXPECT_EQ(c.mImage->GetCelRect(c.mCel), dialog.mCelRect);
        EXPECT_EQ(StrLookup(48 + 3 * c.mKind), dialog.mName);
        EXPECT_EQ(StrLookup(49 + 3 * c.mKind), dialog.mText1);
        EXPECT_EQ(StrLookup(50 + 3 * c.mKind), dialog.mText2);
        EXPECT_EQ(StrLookup(c.mTag), dialog.mTag);
        EXPECT_EQ(c.mDog, dialog.mOverlayAnim != nullptr);
        EXPECT_EQ(c.mDog ? 23 : 0, dialog.mNewMarkOffset);
        EXPECT_EQ(dialog.mCelRect.mWidth + 480, dialog.mWidth);
        EXPECT_EQ(dialog.mContentHeight + 100, dialog.mHeight);
    }
    // The dog is the dog-bag customer's companion picture.
    CustomerIntroDialog dog(20);
    // The overlay's mKind is an image id counted from CustomerAnim::kFirstImageId.
    EXPECT_EQ(IMAGE_CUSTOMER_DOGBAG_DOG_ID - CustomerAnim::kFirstImageId, dog.mOverlayAnim->mKind);
}

TEST_F(CustomerIntroTest, ThePanelDrawsOnlyForAPortraitAndGrowsWithItsTexts) {
    CustomerIntroDialog intro(0);
    mFont.mDrawn.clear();
    Graphics measure;
    // Without a portrait nothing is drawn and the height comes back as given.
    EXPECT_EQ(225, intro.DrawBeginLevel(&measure, 0, 0, 595, 225));
    EXPECT_TRUE(mFont.mDrawn.empty());

    // SetCharWidget takes over the widget's kind, 9 here, replacing the 0 the dialog was built
    // with.
    BeginLevelCharWidget portrait(nullptr, 9);
    intro.SetCharWidget(&portrait);
    EXPECT_EQ(9, intro.mKind);
    EXPECT_EQ(225, intro.DrawBeginLevel(&measure, 0, 0, 595, 225));
    // The name centred in the band right of the picture, 12 px clear of its frame and 32 of the
    // panel's right edge.
    ASSERT_NE(nullptr, Find(intro.mName));
    // With the recording font's 10 pixels per character, mX plus 5 per character is the text's
    // centre; the band runs from 247 to 595 - 32 = 563, so the centre is 247 + 316 / 2 = 405.
    EXPECT_EQ(247 + (595 - 247 - 32) / 2, Find(intro.mName)->mX + 5 * static_cast<int>(intro.mName.size()));
    EXPECT_EQ(40, Find(intro.mName)->mY);

    // A narrow panel wraps its texts into many lines: then it is the texts that decide.
    mFont.mDrawn.clear();
    // At 330 wide the band right of the picture is only 330 - 247 - 32 = 51 pixels, so the texts
    // wrap and the returned height exceeds the 225 passed in.
    const int height = intro.DrawBeginLevel(&measure, 0, 0, 330, 225);
    const auto* tag = Find(intro.mTag);
    ASSERT_NE(nullptr, tag);
    EXPECT_GT(height, 225);
    // The tag on its label's line, 9 px after it; the label 12 px clear of the portrait's frame.
    const auto* label = Find(StrLookup(42));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(label->mY, tag->mY);
    EXPECT_EQ(247, label->mX);
    // The tag starts after the label's width (10 per character) plus 9, e.g. 247 + 10 * 6 + 9 =
    // 316 for a six-letter label.
    EXPECT_EQ(247 + 9 + 10 * static_cast<int>(StrLookup(42).size()), tag->mX);
    // The returned height ends 40 below the tag's line, the last line drawn.
    EXPECT_EQ(tag->mY + 40, height);
}

TEST_F(CustomerIntroTest, TheNewMarkMovesOnlyTheDogBagPictureRight) {
    // Each picture is 90 wide and starts at (188 - 90) / 2 + 32 = 81, or 23 further right.
    struct Case {
        int mKind;
        bool mNew;
        bool mShifted;
    };
    const Case cases[] = {{20, true, true}, {20, false, false}, {19, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        CustomerIntroDialog intro(0);
        BeginLevelCharWidget portrait(nullptr, c.mKind);
        portrait.mIsNew = c.mNew;
        intro.SetCharWidget(&portrait);
        // A 595 by 260 target is large enough for a 225-high panel, and row 120 crosses the
        // picture whichever kind is drawn.
        MemoryImage target;
        target.Create(595, 260);
        Graphics g(&target);
        intro.DrawBeginLevel(&g, 0, 0, 595, 225);
        const std::uint32_t* bits = target.GetBits();
        const int y = 120;
        // Only kind 20 with the new mark shifts by mNewMarkOffset (81 + 23 = 104); kind 19 stays
        // at 81 even when marked new.
        EXPECT_TRUE(IsPortrait(bits[y * 595 + (c.mShifted ? 104 : 81)]));
        EXPECT_FALSE(IsPortrait(bits[y * 595 + (c.mShifted ? 103 : 80)]));
    }
}

// Debug keys alone leave the kind unchanged; cheats must also be on.
TEST_F(CustomerIntroTest, DebugKeysShowOtherKindsOnlyWithCheats) {
    CustomerIntroDialog dialog(5);
    mApp->mDebugKeysEnabled = true;
    dialog.KeyChar('1');
    EXPECT_EQ(5, dialog.mKind);
    gCheatAllowed = true;
    // Digits '1' to '9' choose kinds 0 to 8 and '0' chooses 9, letters count on from 'a' as 10 so
    // 'k' is 20, and later letters such as 'r' and 'z' clamp to the last kind 20.
    const std::pair<char, int> keys[] = {{'1', 0}, {'9', 8}, {'0', 9}, {'a', 10}, {'k', 20}, {'z', 20}, {'r', 20}};
    for (const auto& [key, kind] : keys) {
        dialog.KeyChar(key);
        EXPECT_EQ(kind, dialog.mKind) << key;
        // Each change of kind recentres the dialog on x 400, so a wider picture moves mX left by
        // half the added width.
        EXPECT_EQ(400 - dialog.mWidth / 2, dialog.mX) << key;
    }
    gCheatAllowed = false;
}

class ModeIntroTest : public test::ScreensFixture {
protected:
    // The thresholds 1000, 2000 and 3000 and the money-bag amount 75 are the values the later
    // tests look for among the drawn texts.
    LevelSettings Level(GameMode mode) {
        LevelSettings settings;
        settings.mMode = mode;
        settings.mLevelInStage = 2;
        settings.mMedalScore[Medal_Bronze] = 1000;
        settings.mMedalScore[Medal_Silver] = 2000;
        settings.mMedalScore[Medal_Gold] = 3000;
        settings.mPowerupLevel[Powerup_Money] = 75;
        return settings;
    }
};

TEST_F(ModeIntroTest, TextsSizeAndRoomForTheRowsBelow) {
    // With the recording font as header font, header widths are 10 per character and fit inside
    // the 575-wide dialog.
    DialogSkin::mDefSkin->mHeaderFont.Set(&mFont, false);
    const std::string diner = GetDinerName(1);
    struct Case {
        GameMode mMode;
        int mHeader;
        int mText;
        int mRules;
        int mExtra;
    };
    // Each case lists the string ids of header, text and rules, and how much taller the dialog is
    // than its text: 200 for Challenge, 80 for Relax.
    const Case cases[] = {{GameMode_Challenge, 584, 585, 586, 200}, {GameMode_Relax, 587, 588, 589, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mMode);
        ModeIntroDialog dialog(Level(c.mMode));
        EXPECT_EQ(StrSub(c.mHeader, diner), dialog.mHeader);
        // The rules string is appended straight after the substituted text, with no separator
        // between them.
        EXPECT_EQ(StrSub(c.mText, diner) + StrLookup(c.mRules), dialog.mLines);
        EXPECT_EQ(575, dialog.mWidth);
        EXPECT_EQ(dialog.GetPreferredHeight(575), dialog.mTextHeight);
        EXPECT_EQ(dialog.mTextHeight + c.mExtra, dialog.mHeight);
    }
    // A header wider than the dialog leaves 100 on each side.
    WideFont wide;
    DialogSkin::mDefSkin->mHeaderFont.Set(&wide, false);
    ModeIntroDialog dialog(Level(GameMode_Challenge));
    // A header of 20 characters gives 30 * 20 + 200 = 800.
    EXPECT_EQ(30 * static_cast<int>(dialog.mHeader.size()) + 200, dialog.mWidth);
    // The header font is reset because wide is destroyed at the end of this test while the skin is
    // shared with later ones.
    DialogSkin::mDefSkin->mHeaderFont.Set(nullptr, false);
}

TEST_F(ModeIntroTest, MedalRowsListGoldFirstSixtyApart) {
    // The rows are written in the dialog's text font, a copy of the skin's.
    DialogSkin::mDefSkin->mLinesFont.Set(&mFont, false);
    ModeIntroDialog dialog(Level(GameMode_Challenge));
    // Resetting the skin's font right after construction shows the dialog draws with a copy of its
    // own, which is why the font is fetched back from the Graphics.
    DialogSkin::mDefSkin->mLinesFont.Set(nullptr, false);
    // Wrapped lines are written only where they can be seen.
    MemoryImage target;
    target.Create(dialog.mWidth, dialog.mHeight);
    Graphics g(&target);
    dialog.Draw(&g);
    // The cast fails, and the test stops, if the font drawing the rows is not a RecordingFont
    // copy.
    auto* used = dynamic_cast<test::RecordingFont*>(g.GetFont());
    ASSERT_NE(nullptr, used);
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& drawn : used->mDrawn) {
        for (int medal : {Medal_Gold, Medal_Silver, Medal_Bronze})
            if (drawn.mText == StrLookup(592 + medal))
                rows.emplace_back(drawn.mText, drawn.mY);
    }
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(StrLookup(594), rows[0].first);
    EXPECT_EQ(StrLookup(593), rows[1].first);
    EXPECT_EQ(StrLookup(592), rows[2].first);
    // Rows are collected in drawing order, so the checks above fix both the order gold, silver,
    // bronze and the 60-pixel step.
    EXPECT_EQ(60, rows[1].second - rows[0].second);
    EXPECT_EQ(60, rows[2].second - rows[1].second);
    // Each medal's threshold follows its name.
    for (int medal : {Medal_Bronze, Medal_Silver, Medal_Gold}) {
        bool found = false;
        for (const auto& drawn : used->mDrawn)
            found = found || drawn.mText == StrSub(595, GetMoneyString(1000 * (medal + 1), true));
        EXPECT_TRUE(found) << medal;
    }
}

TEST_F(ModeIntroTest, RelaxShowsTheMoneyBagAmountAndAnimatesWhileFocused) {
    ModeIntroDialog dialog(Level(GameMode_Relax));
    Graphics g;
    dialog.Draw(&g);
    EXPECT_NE(nullptr, [&]() -> const test::RecordingFont::Drawn* {
        for (const auto& drawn : mFont.mDrawn)
            if (drawn.mText == StrSub(590, GetMoneyString(75, true)))
                return &drawn;
        return nullptr;
    }());
    dialog.Update();
    mApp->mHasFocus = false;
    dialog.Update();
    // Of the two updates only the focused one advances mCounter; the one made after focus is lost
    // does not.
    EXPECT_EQ(1, dialog.mCounter);
}

} // namespace
