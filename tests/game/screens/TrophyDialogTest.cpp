// The trophy dialog: its size with and without trophies and a rank, the heading and columns
// of the trophies shown, the top rank's line, and the debug keys.
#include "ScreensTestSupport.h"

#include "game/items/InterfaceHelpers.h"
#include "game/levels/TrophyInfo.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/TrophyDialog.h"
#include "graphics/Graphics.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>

using namespace Tolo;

namespace {

// Swaps FONT_TINY for the fixture's recording font, so each test reads which texts the dialog drew
// and where; TearDown puts the font back and clears the cheat flag the key test sets.
class TrophyDialogTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        mSavedTiny = FONT_TINY;
        FONT_TINY = &mFont;
        mTrophies = std::make_unique<TrophyMgr>(mApp.get());
    }
    void TearDown() override {
        // The dialog is released before the trophy manager whose pointer it was built with.
        mDialog.reset();
        mTrophies.reset();
        FONT_TINY = mSavedTiny;
        gCheatAllowed = false;
        ScreensFixture::TearDown();
    }

    // n newly won trophies, each with a small picture and the description "dI".
    void WinTrophies(int n) {
        for (int i = 0; i < n; ++i) {
            SmartPtr<TrophyInfo> trophy = new TrophyInfo();
            trophy->mDesc = "d" + std::to_string(i);
            auto* image = new MemoryImage();
            image->Create(40, 60);
            trophy->mImage = image;
            trophy->mGraphicHeight = 60;
            mTrophies->mNewTrophies.push_back(trophy);
        }
    }

    // Replacing mDialog destroys any dialog an earlier case made.
    TrophyDialog* Make(int rankScore) {
        mDialog = std::make_unique<TrophyDialog>(0, rankScore, mTrophies.get());
        return mDialog.get();
    }

    // The record is cleared first so it holds only this draw's texts; the graphics has no image,
    // because only the font's record is checked.
    std::vector<test::RecordingFont::Drawn> DrawDialog() {
        mFont.mDrawn.clear();
        Graphics g(nullptr);
        mDialog->Draw(&g);
        return mFont.mDrawn;
    }

    // The first drawn text equal to the one asked for, or null when it was not drawn.
    static const test::RecordingFont::Drawn* Find(const std::vector<test::RecordingFont::Drawn>& drawn,
                                                  const std::string& text) {
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.mText == text; });
        return it == drawn.end() ? nullptr : &*it;
    }

    std::unique_ptr<TrophyMgr> mTrophies;
    std::unique_ptr<TrophyDialog> mDialog;
    Font* mSavedTiny = nullptr;
};

// The button is 165 wide and centred: at width 720 it sits at (720 - 165) / 2 = 277, and after
// Resize at x 40 it sits at 40 + 277 = 317. A rank alone leaves the size at 600 x 300.
TEST_F(TrophyDialogTest, SizeFollowsTrophiesAndRank) {
    const struct {
        int mTrophies;
        int mRankScore;
        int mWidth;
        int mHeight;
    } cases[] = {{0, 0, 600, 300}, {0, 5000, 600, 300}, {1, 0, 720, 490}, {2, 5000, 720, 570}};
    for (const auto& test : cases) {
        // Trophies from the previous case are dropped, or WinTrophies would add to them.
        mTrophies->mNewTrophies.clear();
        WinTrophies(test.mTrophies);
        TrophyDialog* dialog = Make(test.mRankScore);
        EXPECT_EQ(test.mWidth, dialog->mWidth) << test.mTrophies << " " << test.mRankScore;
        EXPECT_EQ(test.mHeight, dialog->mHeight) << test.mTrophies << " " << test.mRankScore;
        EXPECT_EQ(TrophyDialog::kDialogId, dialog->mId);
        ASSERT_NE(nullptr, dialog->mYesButton);
        EXPECT_EQ(165, dialog->mYesButton->mWidth);
        EXPECT_EQ((test.mWidth - 165) / 2, dialog->mYesButton->mX);
        // Placed on the screen, the button stays centred under the dialog.
        dialog->Resize(40, 20, test.mWidth, test.mHeight);
        EXPECT_EQ(40 + (test.mWidth - 165) / 2, dialog->mYesButton->mX) << test.mTrophies << " " << test.mRankScore;
        EXPECT_EQ(165, dialog->mYesButton->mWidth);
    }
}

TEST_F(TrophyDialogTest, OneTrophyHasTheSingularHeadingAndOneCentredColumn) {
    WinTrophies(1);
    Make(0);
    const auto drawn = DrawDialog();
    EXPECT_NE(nullptr, Find(drawn, StrLookup(717)));
    EXPECT_EQ(nullptr, Find(drawn, StrLookup(718)));
    // A single column is centred on the 720-wide dialog at 360, and "d0", two characters, is drawn
    // from 350.
    EXPECT_EQ(200, mDialog->GetColumnWidth());
    EXPECT_EQ(360, mDialog->GetColumnCentre(0));
    // The description is centred on its column: "d0" is 20 wide.
    const auto* desc = Find(drawn, "d0");
    ASSERT_NE(nullptr, desc);
    EXPECT_EQ(360 - 10, desc->mX);
}

TEST_F(TrophyDialogTest, SixTrophiesShowTheFirstFourInNarrowColumnsOnTheDialog) {
    WinTrophies(6);
    Make(0);
    const auto drawn = DrawDialog();
    EXPECT_NE(nullptr, Find(drawn, StrLookup(718)));
    // Four 160-wide columns fill 640 of the 720, leaving 40 on the left, so the centres are 40 +
    // 80 + 160 * i.
    EXPECT_EQ(160, mDialog->GetColumnWidth());
    const int centres[] = {120, 280, 440, 600};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(centres[i], mDialog->GetColumnCentre(i));
        const auto* desc = Find(drawn, "d" + std::to_string(i));
        ASSERT_NE(nullptr, desc) << i;
        EXPECT_EQ(centres[i] - 10, desc->mX);
    }
    // The fifth and sixth trophies are not drawn.
    EXPECT_EQ(nullptr, Find(drawn, "d4"));
    EXPECT_EQ(nullptr, Find(drawn, "d5"));
}

TEST_F(TrophyDialogTest, TheRankSection) {
    int first = 0;
    // first is the score GetFrittoRankEx writes for a start of 0; with that score the dialog draws
    // strings 711 and 715 but not 714.
    GetFrittoRankEx(0, 0, &first, nullptr, nullptr, nullptr);
    Make(first);
    auto drawn = DrawDialog();
    EXPECT_NE(nullptr, Find(drawn, StrLookup(711)));
    EXPECT_NE(nullptr, Find(drawn, StrSub(715, GetMoneyString(first, true))));
    EXPECT_EQ(nullptr, Find(drawn, StrLookup(714)));

    // A score this large draws string 714, placed 230 left of the dialog's 600 width.
    Make(100000000);
    drawn = DrawDialog();
    const auto* top = Find(drawn, StrLookup(714));
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(600 - 230, top->mX);
}

TEST_F(TrophyDialogTest, KeysOnlyWithCheatsAndNeverPassedOn) {
    struct Target : Widget {
        void KeyChar(char c) override { mKeys += c; }
        std::string mKeys;
    } target;
    int first = 0;
    GetFrittoRankEx(0, 0, &first, nullptr, nullptr, nullptr);
    int second = 0;
    // second is the score GetFrittoRankEx writes when it starts from first, so 'n' and 'm' can be
    // checked as moving between first and second.
    GetFrittoRankEx(0, first, &second, nullptr, nullptr, nullptr);
    Make(first);
    mDialog->mKeyCharTarget = &target;
    // Without cheats, 'm', 'n', 'e' and Enter change neither the score nor the expert flag, and
    // none reach the target.
    gCheatAllowed = false;
    for (char c : std::string("mne\r"))
        mDialog->KeyChar(c);
    EXPECT_EQ(first, mDialog->mRankScore);
    EXPECT_EQ(0, mDialog->mExpert);
    EXPECT_TRUE(target.mKeys.empty());

    // Cheats need both flags; 'n' moves to second, 'm' back to first, 'e' sets expert, and the
    // keys are still not passed on.
    gCheatAllowed = true;
    mApp->mDebugKeysEnabled = true;
    mDialog->KeyChar('n');
    EXPECT_EQ(second, mDialog->mRankScore);
    mDialog->KeyChar('m');
    EXPECT_EQ(first, mDialog->mRankScore);
    mDialog->KeyChar('e');
    EXPECT_EQ(1, mDialog->mExpert);
    EXPECT_TRUE(target.mKeys.empty());
    // The target is a local that goes at the end of the test, while the dialog lives on until
    // TearDown.
    mDialog->mKeyCharTarget = nullptr;
}

} // namespace
