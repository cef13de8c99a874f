// The trophy and badge pictures on the software renderer: their sizes, the one coloured copy
// of each art, the flair behind and in front of the art, the caption, the zero badge, the
// blank that stands in for missing art, and what DeleteTrophyImages frees; then a silver
// trophy with flair and the zero badge from the generated art and fonts against golden
// pictures.
#include "TrophyTestSupport.h"

#include "../GoldenPicture.h"
#include "TestDataDir.h"
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/fonts/Font.h"

#include <cstdlib>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kFirstArt = 813;
constexpr int kLastArt = 840;
constexpr int kMissingArt = 819; // declared, never given a picture

// Every character 10 wide; ascent 10, height 14. Writes down each text drawn, with its place,
// its colour and the "Outline" layer colour in force.
class TestFont : public Font {
public:
    struct Drawn {
        std::string mText;
        int mX, mY;
        Color mColor;
        Color mOutline;
    };
    TestFont() {
        mAscent = 10;
        mHeight = 14;
    }
    int StringWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color, const TRect<int>&) override {
        mDrawn.push_back(Drawn{text, x, y, color, mOutline});
    }
    void SetLayerColor(const char* layer, const Color& color) override {
        if (std::string(layer) == "Outline")
            mOutline = color;
    }
    Font* Duplicate() override { return new TestFont(*this); }

    std::vector<Drawn> mDrawn;
    Color mOutline = Color(0, 0, 0, 0);
};

void WriteFilled(const std::string& path, int width, int height, std::uint32_t argb) {
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(width, height));
    std::fill(picture.mBits, picture.mBits + width * height, argb);
    ASSERT_TRUE(ImageLib::WritePNGImage(path, &picture)) << path;
}

std::uint32_t PixelAt(MemoryImage* image, int x, int y) { return image->GetBits()[y * image->mWidth + x]; }

// Drawing onto a transparent picture loses a unit or so of a channel in the blending.
::testing::AssertionResult NearColor(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (a < e - 4 || a > e + 4)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

bool SamePixels(MemoryImage* a, MemoryImage* b) {
    return a->mWidth == b->mWidth && a->mHeight == b->mHeight &&
           std::equal(a->GetBits(), a->GetBits() + a->mWidth * a->mHeight, b->GetBits());
}

constexpr std::uint32_t kArtRed = 0xFFC02020u;
constexpr std::uint32_t kLaurelGreen = 0xFF20C020u;
constexpr std::uint32_t kStarBlue = 0xFF2020C0u;
constexpr std::uint32_t kBadgeYellow = 0xFFD0B040u;

// The art, badges and flair: art 40 x 60 red, badges 30 x 30 yellow, flair 20 x 20 green but
// the front ones (big star, crown, three stars) 10 x 10 blue. Art 819's file is missing.
class TrophyImagesTest : public TrophyFixture {
protected:
    void SetUp() override {
        TrophyFixture::SetUp();
        mManager = mApp->mResourceManager;
        // The art as files the manager reads when it is first asked for, as the game's is.
        const std::filesystem::path manifest = mFolder / "resources.xml";
        std::ofstream out(manifest, std::ios::binary);
        out << "<ResourceManifest><Resources id=\"Trophy\">";
        for (int id = kFirstArt; id <= kLastArt; ++id) {
            const std::string file = (mFolder / (std::to_string(id) + ".png")).string();
            out << "<Image id=\"" << GetStringIdById(id) << "\" path=\"" << id << ".png\"/>";
            if (id == kMissingArt)
                continue;
            if (id < 820)
                WriteFilled(file, 40, 60, kArtRed);
            else if (id < 830)
                WriteFilled(file, 30, 30, kBadgeYellow);
            else if (id == 831 || id == 835 || id == 840)
                WriteFilled(file, 10, 10, kStarBlue);
            else
                WriteFilled(file, 20, 20, kLaurelGreen);
        }
        out << "</Resources></ResourceManifest>";
        out.close();
        // The manager reads from the working folder, which the test's folder stands for.
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = mFolder.string() + "/";
        ASSERT_TRUE(mManager->ParseResourcesFile("resources.xml")) << mManager->GetErrorText();
        mSavedFonts[0] = FONT_MEDIUM_OUTLINE;
        mSavedFonts[1] = FONT_MEDIUM_OUTLINE2;
        FONT_MEDIUM_OUTLINE = &mCaptionFont;
        FONT_MEDIUM_OUTLINE2 = &mBadgeFont;
    }

    void TearDown() override {
        Trophies()->DeleteTrophyImages();
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        for (int id = kFirstArt; id <= kLastArt; ++id)
            *GetImageRefById(id) = nullptr;
        FONT_MEDIUM_OUTLINE = mSavedFonts[0];
        FONT_MEDIUM_OUTLINE2 = mSavedFonts[1];
        gToloWorkingDir = mSavedWorkingDir;
        TrophyFixture::TearDown();
    }

    // A trophy of the catalogue's customer-service group (every customer, so the catalogue's
    // colour holds) with the given shape, colour, flair and title.
    TrophyInfo* MakeTrophy(int shape, TrophyColor color, int flair, const std::string& title) {
        SmartPtr<TrophyInfo> trophy(new TrophyInfo());
        trophy->mShape = shape;
        trophy->mColor = color;
        trophy->mFlair = flair;
        trophy->mTitle = title;
        trophy->mId = static_cast<int>(Trophies()->mTrophies.size());
        Trophies()->mTrophies.push_back(trophy);
        return trophy;
    }

    MemoryImage* Composed(TrophyInfo* trophy) {
        Trophies()->CheckCreateTrophyImage(trophy);
        return dynamic_cast<MemoryImage*>(trophy->mImage);
    }

    ResourceManager* mManager = nullptr;
    TestFont mCaptionFont;
    TestFont mBadgeFont;
    Font* mSavedFonts[2] = {};
    std::string mSavedWorkingDir;
};

TEST_F(TrophyImagesTest, AGoldTrophyIsItsArtWithItsTitleBelow) {
    struct Row {
        const char* mTitle;
        int mWidth;
        int mHeight;
    };
    // The wider of the art and the title with 5 on each side; the art, 4 of clearance, 8 and the
    // title's height.
    const Row rows[] = {{"ABCDEFG", 80, 60 + 4 + 8 + 14}, {"AB", 40, 60 + 4 + 8 + 14}, {"", 40, 60 + 4 + 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mTitle);
        mCaptionFont.mDrawn.clear();
        TrophyInfo* trophy = MakeTrophy(1, TROPHY_GOLD, 0, row.mTitle);
        MemoryImage* image = Composed(trophy);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mWidth, row.mWidth);
        EXPECT_EQ(image->mHeight, row.mHeight);
        EXPECT_EQ(trophy->mGraphicHeight, 60);
        // The art in gold is the resource itself, at the top, centred under a wide title.
        const int artLeft = (row.mWidth - 40) / 2;
        EXPECT_TRUE(NearColor(PixelAt(image, artLeft + 1, 1), kArtRed));
        EXPECT_TRUE(NearColor(PixelAt(image, artLeft + 38, 58), kArtRed));
        if (artLeft > 0) {
            EXPECT_EQ(PixelAt(image, artLeft - 1, 1) >> 24, 0u);
        }
        if (*row.mTitle != '\0') {
            // The last text is the caption; measuring it went before.
            ASSERT_FALSE(mCaptionFont.mDrawn.empty());
            const TestFont::Drawn& drawn = mCaptionFont.mDrawn.back();
            EXPECT_EQ(drawn.mText, row.mTitle);
            // Centred on the art (the font is given the art's own coordinates), its baseline an
            // ascent below a line 4 under the art's foot.
            EXPECT_EQ(drawn.mX, 20 - 5 * static_cast<int>(drawn.mText.size()));
            EXPECT_EQ(drawn.mY, 60 + 4 + 10);
            EXPECT_EQ(drawn.mColor, Color(255, 255, 255));
            EXPECT_EQ(drawn.mOutline, Color(160, 16, 16));
        }
    }
    // The caption is not wrapped, however long; only its own line breaks count.
    MemoryImage* image = Composed(MakeTrophy(1, TROPHY_GOLD, 0, std::string(150, 'W')));
    EXPECT_EQ(image->mWidth, 1510);
    EXPECT_EQ(image->mHeight, 60 + 4 + 8 + 14);
    image = Composed(MakeTrophy(1, TROPHY_GOLD, 0, "AB\nC"));
    EXPECT_EQ(image->mHeight, 60 + 4 + 8 + 14 + 14);
}

// Flair hanging below the art (shape 5 moves the big ribbon's place to (-33, 45): its 20 px
// reach 65) keeps the caption under it, not printed over the ribbon or the base.
TEST_F(TrophyImagesTest, TheCaptionStandsUnderFlairHangingBelowTheArt) {
    mCaptionFont.mDrawn.clear();
    TrophyInfo* trophy = MakeTrophy(5, TROPHY_GOLD, FLAIR_BIG_RIBBON, "AB");
    MemoryImage* image = Composed(trophy);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(trophy->mGraphicHeight, 65);
    ASSERT_FALSE(mCaptionFont.mDrawn.empty());
    EXPECT_EQ(mCaptionFont.mDrawn.back().mY, 65 + 4 + 10);
    EXPECT_EQ(image->mHeight, 65 + 4 + 8 + 14);
}

TEST_F(TrophyImagesTest, SilverAndBronzeAreShiftedOnceAndCached) {
    TrophyMgr* trophies = Trophies();
    Image* gold = LoadImageById(mManager, kFirstArt);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(trophies->GetTrophyImage(kFirstArt, TROPHY_GOLD), gold);
    EXPECT_EQ(trophies->GetTrophyImage(kFirstArt, TROPHY_COLOR_NONE), gold);

    struct Row {
        int mId;
        TrophyColor mColor;
        int mHue, mSat, mLum; // the shift the colour and the kind of art call for
    };
    const Row rows[] = {
        {813, TROPHY_SILVER, -3, -229, 35},  {818, TROPHY_BRONZE, -17, -43, -15}, {820, TROPHY_SILVER, -3, -229, 22},
        {829, TROPHY_BRONZE, -19, -48, -15}, {835, TROPHY_SILVER, -3, -229, 22},  {840, TROPHY_BRONZE, -19, -48, -15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mId);
        Image* shifted = trophies->GetTrophyImage(row.mId, row.mColor);
        ASSERT_NE(shifted, GetImageById(row.mId));
        EXPECT_EQ(trophies->GetTrophyImage(row.mId, row.mColor), shifted);
        Image* const* cache = row.mColor == TROPHY_SILVER ? trophies->mSilverImages : trophies->mBronzeImages;
        EXPECT_EQ(cache[row.mId - kFirstArt], shifted);
        std::unique_ptr<MemoryImage> expected(HSLShiftImage(GetImageById(row.mId), row.mHue, row.mSat, row.mLum));
        EXPECT_TRUE(SamePixels(dynamic_cast<MemoryImage*>(shifted), expected.get()));
    }

    // Two silver trophies share the one copy of their art.
    TrophyInfo* first = MakeTrophy(2, TROPHY_SILVER, 0, "A");
    MemoryImage* firstImage = Composed(first);
    Image* cached = trophies->mSilverImages[814 - kFirstArt];
    ASSERT_NE(cached, nullptr);
    TrophyInfo* second = MakeTrophy(2, TROPHY_SILVER, 0, "B");
    Composed(second);
    EXPECT_EQ(trophies->mSilverImages[814 - kFirstArt], cached);
    EXPECT_EQ(trophies->mBronzeImages[814 - kFirstArt], nullptr);
    EXPECT_TRUE(NearColor(PixelAt(firstImage, 5, 5), dynamic_cast<MemoryImage*>(cached)->GetBits()[0]));
}

TEST_F(TrophyImagesTest, FlairSitsBehindOrInFrontOfTheArt) {
    // Laurel behind at (-7, 13), big star in front at (20, -5), on shape 1.
    TrophyInfo* trophy = MakeTrophy(1, TROPHY_GOLD, FLAIR_LAUREL | FLAIR_BIG_STAR, "");
    MemoryImage* image = Composed(trophy);
    ASSERT_NE(image, nullptr);
    // The box runs from (-7, -5) to (40, 60).
    EXPECT_EQ(image->mWidth, 47);
    EXPECT_EQ(image->mHeight, 65 + 4 + 8);
    EXPECT_EQ(trophy->mGraphicHeight, 65);
    const auto at = [&](int x, int y) { return PixelAt(image, x + 7, y + 5); };
    EXPECT_TRUE(NearColor(at(5, 20), kArtRed));       // the art over the laurel
    EXPECT_TRUE(NearColor(at(-5, 20), kLaurelGreen)); // the laurel beside it
    EXPECT_TRUE(NearColor(at(25, 2), kStarBlue));     // the star over the art
    EXPECT_TRUE(NearColor(at(25, -3), kStarBlue));
    EXPECT_EQ(at(5, -3) >> 24, 0u);

    // Flair bits that are not set draw nothing.
    TrophyInfo* plain = MakeTrophy(1, TROPHY_GOLD, 0, "");
    EXPECT_EQ(Composed(plain)->mWidth, 40);
}

TEST_F(TrophyImagesTest, FlairPlacesFollowTheShape) {
    struct Row {
        int mShape;
        int mBit;
        int mLayer;
        bool mFound;
        int mX, mY;
    };
    const Row rows[] = {
        {4, FLAIR_CROWN, 0, true, 10, 7},
        {4, FLAIR_CROWN, 1, true, 10, 7},
        {4, FLAIR_CROWN, -1, false, 0, 0},
        {1, FLAIR_LAUREL, -1, true, -7, 13},
        {1, FLAIR_LAUREL, 1, false, 0, 0},
        {7, FLAIR_RIBBON, 0, true, -25, 26},
        {2, FLAIR_BUTTERFLY_WINGS, 0, true, -13, 46},
        {3, FLAIR_THREE_STARS, 1, true, 4, 16},
        {5, FLAIR_BIG_RIBBON, -1, true, -33, 45},
        {6, FLAIR_HORSESHOE, 0, true, 11, 10},
        {1, FLAIR_RING, 0, false, 0, 0}, // not in the trophy's flair
        {0, FLAIR_CROWN, 0, false, -1000, -1000},
        {8, FLAIR_CROWN, 0, false, -1000, -1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("shape " + std::to_string(row.mShape) + " bit " + std::to_string(row.mBit) + " layer " +
                     std::to_string(row.mLayer));
        TrophyInfo* trophy = MakeTrophy(row.mShape, TROPHY_GOLD, 2047 & ~(row.mBit == FLAIR_RING ? FLAIR_RING : 0), "");
        TPoint<int> pos(0, 0);
        Image* flair = Trophies()->GetTrophyFlairPosAndImage(trophy, row.mBit, pos, row.mLayer);
        EXPECT_EQ(flair != nullptr, row.mFound);
        EXPECT_EQ(pos, TPoint<int>(row.mX, row.mY));
    }
}

TEST_F(TrophyImagesTest, AShapeOutsideTheArtDrawsTheNearestArtWithoutFlair) {
    WriteFilled((mFolder / (std::to_string(kMissingArt) + ".png")).string(), 50, 70, kArtRed);
    for (int shape : {0, -3, 8}) {
        SCOPED_TRACE(shape);
        TrophyInfo* trophy = MakeTrophy(shape, TROPHY_GOLD, FLAIR_CROWN | FLAIR_LAUREL, "");
        MemoryImage* image = Composed(trophy);
        // Art 813 (40 x 60) below shape 1, art 819 (50 x 70) above 7; no flair widens the box.
        EXPECT_EQ(image->mWidth, shape > 7 ? 50 : 40);
        EXPECT_EQ(trophy->mGraphicHeight, shape > 7 ? 70 : 60);
    }
}

TEST_F(TrophyImagesTest, MissingArtIsOneBlankOwnedByTheManager) {
    TrophyMgr* trophies = Trophies();
    Image* blank = trophies->GetTrophyImage(kMissingArt, TROPHY_GOLD);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->mWidth, 10);
    EXPECT_EQ(blank->mHeight, 10);
    EXPECT_EQ(trophies->GetTrophyImage(kMissingArt, TROPHY_SILVER), blank);
    EXPECT_EQ(trophies->GetTrophyImage(999, TROPHY_BRONZE), blank);
    EXPECT_EQ(trophies->mBlankImage, blank);
    TrophyInfo* trophy = MakeTrophy(7, TROPHY_GOLD, 0, "");
    EXPECT_EQ(Composed(trophy)->mWidth, 10);
    trophies->DeleteTrophyImages();
    EXPECT_EQ(trophies->mBlankImage, nullptr);
}

TEST_F(TrophyImagesTest, BadgesShowTheirArtInTheirColourAndTheMoneyBelow) {
    Build();
    TrophyMgr* trophies = Trophies();
    struct Row {
        int mScore;
        int mThreshold;
        int mArt;
        TrophyColor mColor;
    };
    const Row rows[] = {
        {1200, 1000, 820, TROPHY_GOLD},           {500, 500, 820, TROPHY_SILVER},
        {2500, 2500, 821, TROPHY_SILVER},         {7499, 5000, 821, TROPHY_GOLD},
        {750000, 750000, 828, TROPHY_SILVER},     {1000000, 1000000, 828, TROPHY_GOLD},
        {2000000000, 10000000, 829, TROPHY_GOLD},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mScore);
        RelaxBadgeInfo* badge = trophies->GetRelaxBadge(row.mScore);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->mScore, row.mThreshold);
        EXPECT_EQ(badge->mColor, row.mColor);
        EXPECT_EQ(badge->mImage, trophies->GetTrophyImage(row.mArt, row.mColor));
        EXPECT_FALSE(badge->mOwnsImage);
        EXPECT_EQ(badge->GetImageHeight(), 30);
        EXPECT_EQ(badge->GetTextHeight(), 14);
    }
    EXPECT_EQ(trophies->GetRelaxBadge(-5), nullptr);

    // Drawn centred on x; the money centred 2 left of it, an ascent below the text top.
    RelaxBadgeInfo* gold = trophies->GetRelaxBadge(1200);
    RelaxBadgeInfo* silver = trophies->GetRelaxBadge(500);
    MemoryImage target;
    target.Create(100, 100);
    Graphics g(&target);
    mBadgeFont.mDrawn.clear();
    gold->Draw(&g, 50, 10, 45);
    EXPECT_TRUE(NearColor(PixelAt(&target, 35, 10), kBadgeYellow));
    EXPECT_TRUE(NearColor(PixelAt(&target, 64, 39), kBadgeYellow));
    EXPECT_EQ(PixelAt(&target, 34, 10) >> 24, 0u);
    EXPECT_EQ(PixelAt(&target, 35, 9) >> 24, 0u);
    silver->Draw(&g, 50, 10, 45);
    ASSERT_EQ(mBadgeFont.mDrawn.size(), 2u);
    EXPECT_EQ(mBadgeFont.mDrawn[0].mText, "$1,000");
    EXPECT_EQ(mBadgeFont.mDrawn[0].mX, 48 - 30);
    EXPECT_EQ(mBadgeFont.mDrawn[0].mY, 55);
    EXPECT_EQ(mBadgeFont.mDrawn[0].mColor, Color(244, 237, 210));
    EXPECT_EQ(mBadgeFont.mDrawn[0].mOutline, Color(110, 90, 13));
    EXPECT_EQ(mBadgeFont.mDrawn[1].mText, "$500");
    EXPECT_EQ(mBadgeFont.mDrawn[1].mColor, Color(239, 238, 237));
    EXPECT_EQ(mBadgeFont.mDrawn[1].mOutline, Color(70, 67, 60));
}

TEST_F(TrophyImagesTest, TheZeroBadgeIsItsTextWithoutMoney) {
    Build();
    mBadgeFont.mDrawn.clear();
    RelaxBadgeInfo* badge = Trophies()->GetRelaxBadge(499);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->mScore, 0);
    EXPECT_TRUE(badge->mOwnsImage);
    // "Nothing yet": 110 wide and 14 high, with 10 and 5 more.
    ASSERT_NE(badge->mImage, nullptr);
    EXPECT_EQ(badge->mImage->mWidth, 120);
    EXPECT_EQ(badge->mImage->mHeight, 19);
    EXPECT_EQ(badge->GetTextHeight(), 0);
    ASSERT_FALSE(mBadgeFont.mDrawn.empty());
    const TestFont::Drawn& text = mBadgeFont.mDrawn.back();
    EXPECT_EQ(text.mText, "Nothing yet");
    EXPECT_EQ(text.mX, 5);
    EXPECT_EQ(text.mY, 10);
    EXPECT_EQ(text.mColor, Color(239, 238, 237));
    EXPECT_EQ(text.mOutline, Color(70, 67, 60));
    EXPECT_EQ(Trophies()->GetRelaxBadge(0), badge);

    // Drawing it writes no money.
    MemoryImage target;
    target.Create(200, 50);
    Graphics g(&target);
    const size_t written = mBadgeFont.mDrawn.size();
    badge->Draw(&g, 100, 0, 19);
    EXPECT_EQ(mBadgeFont.mDrawn.size(), written);
}

TEST_F(TrophyImagesTest, DeletingFreesThePicturesAndTheNextRequestMakesThemAgain) {
    Build();
    TrophyMgr* trophies = Trophies();
    TrophyInfo* trophy = trophies->GetTrophyByIndex(3, true); // silver
    ASSERT_NE(trophy->mImage, nullptr);
    EXPECT_EQ(trophies->GetTrophyByIndex(3, true)->mImage, trophy->mImage);
    ASSERT_NE(trophies->mSilverImages[815 - kFirstArt], nullptr);
    ASSERT_NE(trophies->GetRelaxBadge(0), nullptr);
    TrophyInfo* badge = trophies->GetTrophyBadge();
    ASSERT_NE(badge->mImage, nullptr);
    Image* badgeImage = badge->mImage;

    trophies->DeleteTrophyImages();
    EXPECT_EQ(trophy->mImage, nullptr);
    for (int i = 0; i < TrophyMgr::kNumTrophyArt; ++i) {
        EXPECT_EQ(trophies->mSilverImages[i], nullptr) << i;
        EXPECT_EQ(trophies->mBronzeImages[i], nullptr) << i;
    }
    EXPECT_TRUE(trophies->mRelaxBadges.empty());
    EXPECT_EQ(trophies->GetRelaxBadge(1000), nullptr);
    // The trophy badge keeps its picture.
    EXPECT_EQ(badge->mImage, badgeImage);

    EXPECT_EQ(trophies->GetTrophyByIndex(3, false)->mImage, nullptr);
    EXPECT_NE(trophies->GetTrophyByIndex(3, true)->mImage, nullptr);
    EXPECT_NE(trophies->mSilverImages[815 - kFirstArt], nullptr);

    // A string reload renames the badge: its picture is made again at once.
    mStrings[464].mText = "Cup";
    Build();
    EXPECT_EQ(trophies->mBadge, badge);
    EXPECT_EQ(badge->mTitle, "Cup");
    ASSERT_NE(badge->mImage, nullptr);
    EXPECT_EQ(badge->mImage->mWidth, 40); // "Cup" is narrower than the art
    EXPECT_NE(trophies->GetRelaxBadge(1000), nullptr);
}

// ---- Golden pictures from the generated art and fonts ----

// Compares with tests/data/golden/<name>.png, alpha included; with TOLO_UPDATE_GOLDEN set it
// is written instead, to be looked at before it is committed.
void MatchesGolden(MemoryImage* image, const std::string& name) {
    ASSERT_NE(image, nullptr);
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(image->mWidth, image->mHeight));
    const std::uint32_t* bits = image->GetBits();
    std::copy(bits, bits + image->mWidth * image->mHeight, picture.mBits);
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/golden/" + name + ".png";
    if (UpdatingGoldens()) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(expected, nullptr) << golden;
    if (!SameSizeAsGolden(*expected, image->mWidth, image->mHeight, golden))
        return;
    int differing = 0;
    for (int i = 0; i < image->mWidth * image->mHeight; ++i)
        differing += expected->mBits[i] != picture.mBits[i];
    ExpectSameAsGolden(differing, golden);
}

class GeneratedTrophyArtTest : public TrophyFixture {
protected:
    void SetUp() override {
        TrophyFixture::SetUp();
        mSavedFolder = std::filesystem::current_path();
        // The manifest names its files from the resource folder, as the game runs in it.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        mManager = mApp->mResourceManager;
        ASSERT_TRUE(mManager->ParseResourcesFile("properties/resources.xml")) << mManager->GetErrorText();
        FONT_MEDIUM_OUTLINE = mManager->LoadFont(GetStringIdById(FONT_MEDIUM_OUTLINE_ID));
        FONT_MEDIUM_OUTLINE2 = mManager->LoadFont(GetStringIdById(FONT_MEDIUM_OUTLINE2_ID));
        ASSERT_NE(FONT_MEDIUM_OUTLINE, nullptr) << mManager->GetErrorText();
        ASSERT_NE(FONT_MEDIUM_OUTLINE2, nullptr) << mManager->GetErrorText();
    }
    void TearDown() override {
        Trophies()->DeleteTrophyImages();
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        for (int id = kFirstArt; id <= kLastArt; ++id)
            *GetImageRefById(id) = nullptr;
        FONT_MEDIUM_OUTLINE = nullptr;
        FONT_MEDIUM_OUTLINE2 = nullptr;
        std::filesystem::current_path(mSavedFolder);
        TrophyFixture::TearDown();
    }

    std::filesystem::path mSavedFolder;
    ResourceManager* mManager = nullptr;
};

TEST_F(GeneratedTrophyArtTest, ASilverTrophyWithCrownAndLaurel) {
    mStrings[809] = TestString{"SERVICE", "type=\"All\" flair=\"Crown,Laurel\"", "Five-Star Host"};
    Build();
    TrophyInfo* trophy = Trophies()->GetTrophyByIndex(16, true);
    ASSERT_EQ(trophy->mColor, TROPHY_SILVER);
    ASSERT_EQ(trophy->mShape, 4);
    MatchesGolden(dynamic_cast<MemoryImage*>(trophy->mImage), "trophy-silver-crown-laurel");
}

TEST_F(GeneratedTrophyArtTest, TheZeroBadge) {
    mStrings[603].mText = "No badge&cr;yet";
    Build();
    RelaxBadgeInfo* badge = Trophies()->GetRelaxBadge(0);
    ASSERT_NE(badge, nullptr);
    MatchesGolden(dynamic_cast<MemoryImage*>(badge->mImage), "relax-zero-badge");
}

} // namespace
