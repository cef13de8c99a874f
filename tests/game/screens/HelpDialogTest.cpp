// The help pages: turning wraps round at both ends, the arrows stand over the OK button as
// the string table says, the page line and the picture in its frame are drawn, and closing
// frees the pictures, which the next opening loads again.
#include "../app/GameDialogHarness.h"

#include "core/ToloCommon.h"
#include "game/screens/HelpDialog.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kHelp = 10;

class HelpDialogTest : public GameDialogHarness {
protected:
    void SetUp() override {
        GameDialogHarness::SetUp();
        LoadStrings({{11, {"<", ""}},
                     {12, {">", ""}},
                     {129, {"Help", ""}},
                     {130, {"Done", ""}},
                     {131, {"Page %s1 of %s2", "arrowReach=\"30\""}}});
        // A frame with a see-through middle, so the picture shows inside it.
        mImages.push_back(Painted(30, 30, [](int x, int y) {
            const bool middle = x >= 10 && x < 20 && y >= 10 && y < 20;
            return middle ? 0u : static_cast<std::uint32_t>(kFrameColor.ToInt());
        }));
        IMAGE_DIALOG_INNER_WINDOW = mImages.back().get();
    }
    void TearDown() override {
        GameDialogHarness::TearDown();
        if (!mSavedWorkingDir.empty())
            gToloWorkingDir = mSavedWorkingDir;
    }

    // Page 1's picture, 200 x 100 red, in the "Help" group; the other pages have no file.
    void DeclarePictures() {
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(200, 100));
        std::fill(picture.mBits, picture.mBits + 200 * 100, 0xFFD02020u);
        ASSERT_TRUE(ImageLib::WritePNGImage(mFolder + "help1.png", &picture));
        std::ofstream out(mFolder + "resources.xml", std::ios::binary);
        out << "<ResourceManifest><Resources id=\"Help\">";
        for (int page = 1; page <= 10; ++page)
            out << "<Image id=\"IMAGE_HELP_PAGE" << page << "\" path=\"help" << page << ".png\"/>";
        out << "</Resources></ResourceManifest>";
        out.close();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = mFolder;
        ASSERT_TRUE(mApp->mResourceManager->ParseResourcesFile("resources.xml"))
            << mApp->mResourceManager->GetErrorText();
    }

    HelpDialog* Open() {
        App()->DoHelpDialog();
        SettleScrolling();
        return dynamic_cast<HelpDialog*>(mApp->GetDialog(kHelp));
    }
    bool PageOneLoaded() {
        Image* image = mApp->mResourceManager->GetImage("IMAGE_HELP_PAGE1");
        return image != nullptr;
    }

    std::string mSavedWorkingDir;
};

TEST_F(HelpDialogTest, TurningWrapsRoundAtBothEnds) {
    struct Case {
        int from, step, to;
    };
    const Case cases[] = {{0, -1, 9},  {9, 1, 0},  {3, 1, 4},  {4, -1, 3}, {0, -10, 0},
                          {0, -11, 9}, {3, 25, 8}, {5, -5, 0}, {2, -13, 9}};
    HelpDialog dialog;
    for (const Case& c : cases) {
        dialog.mPage = c.from;
        dialog.IncPage(c.step);
        EXPECT_EQ(dialog.mPage, c.to) << c.from << " " << c.step;
    }
}

// The dialog at (100, 20), 600 x 520: OK (165 wide) at x 100 + 217, its top at
// 20 + 520 - 36 - 30 = 474. The arrows (100 x 30) reach 30 pixels over OK's edges.
TEST_F(HelpDialogTest, TheArrowsStandOverTheOkButton) {
    HelpDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRect(), TRect<int>(100, 20, 600, 520));
    EXPECT_EQ(dialog->mYesButton->GetRect(), TRect<int>(317, 474, 165, 30));
    EXPECT_EQ(dialog->mLeftButton->GetRect(), TRect<int>(217 + 30 - 100, 424, 100, 30));
    EXPECT_EQ(dialog->mRightButton->GetRect(), TRect<int>(217 + 165 - 30, 424, 100, 30));
    EXPECT_EQ(mApp->mDialogList.back(), dialog);
}

TEST_F(HelpDialogTest, TheArrowButtonsTurnThePages) {
    HelpDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, dialog->mLeftButton);
    EXPECT_EQ(dialog->mPage, 9);
    ClickChild(dialog, dialog->mRightButton);
    ClickChild(dialog, dialog->mRightButton);
    EXPECT_EQ(dialog->mPage, 1);
}

// "Page 1 of 10" is 96 pixels wide, centred between the arrows' inner edges (247 and 352, so
// from x 251), its baseline 12 above the arrows' bottom (442).
TEST_F(HelpDialogTest, APageWithoutAPictureShowsOnlyThePageLine) {
    DeclarePictures();
    HelpDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->mPage = 1; // page 2 has no file
    DrawAll();
    EXPECT_TRUE(Near(100 + 251, 20 + 441, "73,71,68"));
    EXPECT_TRUE(Near(100 + 250, 20 + 441, "40,40,90"));
    EXPECT_TRUE(Near(100 + 251, 20 + 442, "40,40,90"));
    // No frame where page 1's would be.
    EXPECT_TRUE(Near(100 + 192, 20 + 102, "40,40,90"));
}

// The picture at ((600 - 200) / 2, 110) = (200, 110); its frame from (191, 101), 221 x 121.
TEST_F(HelpDialogTest, ThePictureIsCentredInItsFrame) {
    DeclarePictures();
    HelpDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DrawAll();
    EXPECT_TRUE(Near(100 + 191, 20 + 101, "120,60,0"));
    EXPECT_TRUE(Near(100 + 411, 20 + 221, "120,60,0"));
    EXPECT_TRUE(Near(100 + 412, 20 + 222, "40,40,90"));
    EXPECT_TRUE(Near(100 + 300, 20 + 160, "208,32,32"));
}

TEST_F(HelpDialogTest, ClosingFreesThePicturesAndOpeningLoadsThemAgain) {
    DeclarePictures();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(PageOneLoaded()) << "nothing is loaded before the page is shown";
    DrawAll();
    EXPECT_TRUE(PageOneLoaded());
    mApp->KillDialog(kHelp);
    mApp->ProcessSafeDeleteList();
    EXPECT_FALSE(PageOneLoaded());
    EXPECT_EQ(IMAGE_HELP_PAGE1, nullptr);
    ASSERT_NE(Open(), nullptr);
    DrawAll();
    EXPECT_TRUE(PageOneLoaded());
}

TEST_F(HelpDialogTest, ReloadedStringsRebuildTheArrows) {
    HelpDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    gStringsReloaded = true;
    dialog->Update();
    gStringsReloaded = false;
    EXPECT_NE(dialog->mLeftButton, nullptr);
    EXPECT_EQ(dialog->mLeftButton->mParent, dialog);
    EXPECT_EQ(dialog->mLeftButton->GetRect(), TRect<int>(147, 424, 100, 30));
}

} // namespace
