// The map dialog: the tail from the oval to the selected pip and its cached picture, clicks
// through the clear surroundings of the oval, and the level's title, text, money and stars.
#include "MapTestSupport.h"

#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"

#include <cmath>

using namespace Tolo;

namespace {

class MapDialogTest : public test::MapFixture {
protected:
    // Images made while the application exists are on its list: they go first.
    void TearDown() override {
        mPicture.reset();
        MapFixture::TearDown();
    }
    // The dialog drawn alone on a clear picture; the texts go to the recording font.
    void DrawDialog() {
        mPicture = std::make_unique<MemoryImage>();
        mPicture->Create(800, 600);
        mFont.mDrawn.clear();
        Graphics g(mPicture.get());
        Dialog()->Draw(&g);
    }
    uint32_t AlphaAt(int x, int y) const { return mPicture->GetBits()[y * 800 + x] >> 24; }
    // The star's yellow at the middle of a star's place, over the pale oval (dialog's own
    // coordinates: the dialog is drawn untranslated).
    bool StarAt(int slotLeft) const {
        const uint32_t pixel = mPicture->GetBits()[107 * 800 + slotLeft + 7];
        return (pixel >> 24) > 0 && ((pixel >> 8) & 0xFF) < 220;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& drawn : mFont.mDrawn)
            texts.push_back(drawn.mText);
        return texts;
    }
    const test::RecordingFont::Drawn* Find(const std::string& text) const {
        for (const auto& drawn : mFont.mDrawn) {
            if (drawn.mText == text)
                return &drawn;
        }
        return nullptr;
    }
    void Select(int index) { mScreen->SetCurMapPoint(&mScreen->mMapPoints[static_cast<size_t>(index)]); }

    std::unique_ptr<MemoryImage> mPicture;
};

TEST_F(MapDialogTest, TheTailRunsFromThePipToTwoPointsOnTheOval) {
    Player(30);
    Open();
    for (int index : {0, 17, 30}) {
        SCOPED_TRACE(index);
        Select(index);
        const MapDialog& dialog = *Dialog();
        ASSERT_TRUE(dialog.mTriangleValid);
        const MapScreen::MapPoint& pip = mScreen->mMapPoints[static_cast<size_t>(index)];
        EXPECT_EQ(pip.mX, dialog.mTriangle[0].mX);
        EXPECT_EQ(pip.mY, dialog.mTriangle[0].mY);
        // Both base points lie on the inner oval: 5 px inside the picture's edge, about its
        // centre.
        const double a = dialog.mWidth / 2;
        const double b = dialog.mHeight / 2;
        for (int i = 1; i < 3; ++i) {
            const double dx = (dialog.mTriangle[i].mX - (dialog.mX + a)) / (a - 5);
            const double dy = (dialog.mTriangle[i].mY - (dialog.mY + b)) / (b - 5);
            EXPECT_NEAR(1.0, dx * dx + dy * dy, 0.03) << i;
        }
        EXPECT_NE(dialog.mTriangle[1], dialog.mTriangle[2]);
    }
}

TEST_F(MapDialogTest, APipUnderTheCentreFallsBackToThePerpendicularPoints) {
    Player(3);
    Open();
    MapDialog& dialog = *Dialog();
    MapScreen::MapPoint& pip = *mScreen->mCurMapPoint;
    pip.mX = dialog.mX + dialog.mWidth / 2;
    pip.mY = dialog.mY + dialog.mHeight / 2;
    dialog.CalcTriangle();
    ASSERT_TRUE(dialog.mTriangleValid);
    // theta is 0: the first guesses straight below and above the centre stay, on the inner
    // oval 5 px inside the picture's edge.
    const int inner = dialog.mHeight / 2 - 5;
    EXPECT_EQ(pip.mX, dialog.mTriangle[1].mX);
    EXPECT_EQ(pip.mY + inner, dialog.mTriangle[1].mY);
    EXPECT_EQ(pip.mX, dialog.mTriangle[2].mX);
    EXPECT_EQ(pip.mY - inner, dialog.mTriangle[2].mY);
}

TEST_F(MapDialogTest, TheTailPictureIsPaleAndRemadeOnlyWhenAPointMoves) {
    Player(3);
    Open();
    MapDialog& dialog = *Dialog();
    dialog.mTriangle[0] = {100, 100};
    dialog.mTriangle[1] = {160, 100};
    dialog.mTriangle[2] = {100, 160};
    dialog.mTriangleValid = true;
    auto picture = std::make_unique<MemoryImage>();
    picture->Create(800, 600);
    Graphics g(picture.get());
    dialog.DrawTriangle(&g);
    ASSERT_NE(nullptr, dialog.mTriangleImage);
    EXPECT_EQ(61, dialog.mTriangleImage->mWidth);
    EXPECT_EQ(100, dialog.mTriangleImagePos.mX);
    const uint32_t inside = picture->GetBits()[110 * 800 + 110];
    EXPECT_NEAR(0x60, static_cast<int>(inside >> 24), 2);
    EXPECT_EQ(0u, picture->GetBits()[150 * 800 + 150] >> 24);

    MemoryImage* cached = dialog.mTriangleImage;
    dialog.DrawTriangle(&g);
    EXPECT_EQ(cached, dialog.mTriangleImage);
    dialog.mTriangle[1] = {170, 100};
    dialog.DrawTriangle(&g);
    ASSERT_NE(nullptr, dialog.mTriangleImage);
    EXPECT_EQ(71, dialog.mTriangleImage->mWidth);

    // One pixel wide or high: nothing is made or drawn.
    for (const auto& flat : {std::vector<MapDialog::TailPoint>{{50, 10}, {50, 90}, {50, 40}},
                             std::vector<MapDialog::TailPoint>{{10, 50}, {90, 50}, {40, 50}}}) {
        std::copy(flat.begin(), flat.end(), dialog.mTriangle);
        dialog.DrawTriangle(&g);
        EXPECT_EQ(nullptr, dialog.mTriangleImage);
    }
}

TEST_F(MapDialogTest, ClicksPassWhereTheOvalIsClear) {
    Player(3);
    Open();
    MapDialog& dialog = *Dialog();
    const int w = dialog.mWidth;
    const int h = dialog.mHeight;
    EXPECT_TRUE(dialog.IsPointVisible(w / 2, h / 2));
    EXPECT_FALSE(dialog.IsPointVisible(0, 0));
    EXPECT_FALSE(dialog.IsPointVisible(w - 1, h - 1));
    EXPECT_FALSE(dialog.IsPointVisible(-1, h / 2));
    EXPECT_FALSE(dialog.IsPointVisible(w, h / 2));
}

TEST_F(MapDialogTest, TheLevelShowsItsTitleTextMoneyAndStars) {
    Player(40);
    Open();
    // Stage 2, level 4: index 18.
    Select(18);
    DrawDialog();
    const std::string text = StrSub(570, StrLookup(1186 + 15 + 3));
    std::vector<std::string> texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ("Level 19", texts[0]);
    const auto* title = Find("Level 19");
    EXPECT_EQ(40, title->mY);
    EXPECT_EQ(0, text.find(texts[1])) << texts[1];
    const int textYWithout = mFont.mDrawn[1].mY;
    // No money: no stars.
    for (int left = (Dialog()->mWidth - 80) / 2 - 8; left < (Dialog()->mWidth + 80) / 2 + 10; left += 8)
        EXPECT_FALSE(StarAt(left)) << left;

    mProfile->SetLevelMoney(18, 1234);
    mProfile->SetLevelService(18, 5.0f);
    DrawDialog();
    EXPECT_EQ(30, Find("Level 19")->mY);
    EXPECT_EQ(textYWithout - 25, mFont.mDrawn[1].mY);
    const std::string money = StrSub(571, GetMoneyString(1234, true));
    ASSERT_NE(nullptr, Find(money));
    EXPECT_EQ(96, Find(money)->mY);
    // Five stars 16 apart, centred as a row of 80 in the dialog's width.
    const int first = (Dialog()->mWidth - 80) / 2;
    for (int i = -1; i < 6; ++i)
        EXPECT_EQ(i >= 0 && i < 5, StarAt(first + 16 * i)) << i;
}

TEST_F(MapDialogTest, RatingsAboveFiveShowTheSpecialTextAndTheExpertStoryItsOwnTexts) {
    Player(40);
    Open();
    Select(18);
    mProfile->SetLevelMoney(18, 500);
    mProfile->DebugSetLevelService(18, 6.5f);
    DrawDialog();
    ASSERT_NE(nullptr, Find(StrLookup(572)));
    EXPECT_EQ(100, Find(StrLookup(572))->mY);
    for (int left = (Dialog()->mWidth - 80) / 2 - 8; left < (Dialog()->mWidth + 80) / 2 + 10; left += 8)
        EXPECT_FALSE(StarAt(left)) << left;

    mApp->mWidgetManager->RemoveWidget(mScreen);
    delete mScreen;
    mScreen = nullptr;
    Player(40, 1);
    Open();
    Select(18);
    DrawDialog();
    const std::string expertText = StrSub(570, StrLookup(1306 + 15 + 3));
    ASSERT_GE(mFont.mDrawn.size(), 2u);
    EXPECT_EQ(0, expertText.find(mFont.mDrawn[1].mText)) << mFont.mDrawn[1].mText;
    EXPECT_NE(StrSub(570, StrLookup(1186 + 15 + 3)), expertText);
}

TEST_F(MapDialogTest, NothingIsDrawnWhileABuildingAppears) {
    Player(15);
    Open();
    mScreen->DoAppear(2);
    DrawDialog();
    EXPECT_TRUE(mFont.mDrawn.empty());
    for (int x = 0; x < Dialog()->mWidth; x += 10)
        ASSERT_EQ(0u, AlphaAt(x, Dialog()->mHeight / 2));
}

} // namespace
