/*
 * Checks LevelSettings on its own: the values a default-built record holds, how the medal and its
 * star picture are chosen from the three medal scores, and which fields CopyLocationAttribTo
 * carries to another record. No file is read; each test builds its records directly. The image
 * test swaps the three star image pointers for local addresses and puts the saved ones back at the
 * end.
 */
#include "game/levels/LevelSettings.h"

#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

using namespace Tolo;

TEST(LevelSettingsTest, DefaultsAreThoseOfALevelListWithoutAttributes) {
    const LevelSettings s;
    EXPECT_EQ(GameMode_Adventure, s.mMode);
    EXPECT_EQ(0, s.mIndex);
    EXPECT_EQ(0, s.mStage);
    EXPECT_EQ(0, s.mLevelInStage);
    for (const ToloString* text :
         {&s.mId, &s.mDescription, &s.mLayoutFile, &s.mLayoutFileBreakfast, &s.mLayoutFileLunch, &s.mLayoutFileDinner,
          &s.mCustomerFile, &s.mCustomerId, &s.mActiveLayout, &s.mRoomImage, &s.mCloudImage1, &s.mCloudImage2,
          &s.mLevelBalance, &s.mModeItems})
        EXPECT_TRUE(text->empty()) << *text;
    EXPECT_EQ(3, s.mCustomerSlots);
    EXPECT_EQ(300, s.mSlotWaitMin);
    EXPECT_EQ(300, s.mMinPatience);
    EXPECT_EQ(100, s.mInitCustomerDelay);
    EXPECT_EQ(1.0f, s.mPatienceMult);
    EXPECT_EQ(3, s.mMaxLookAhead);
    // The default shadow color is the int with only the sign bit set, so it is compared as
    // unsigned.
    EXPECT_EQ(0x80000000u, static_cast<unsigned>(s.mShadowColor));
    EXPECT_EQ(-1, s.mCustomerIntro);
    for (int type = 0; type < Powerup_Count; ++type) {
        EXPECT_EQ(30, s.mPowerupDuration[type]) << type;
        EXPECT_EQ(0, s.mPowerupFreq[type]) << type;
        EXPECT_EQ(0, s.mPowerupLevel[type]) << type;
    }
    EXPECT_EQ(100, s.mSampleTrayLevel);
    EXPECT_FALSE(s.mSampleTraySinglePickup);
    EXPECT_EQ(0, s.mTestLevelNum);
    EXPECT_EQ(100, s.mEarningGoal);
    EXPECT_EQ(100, s.mExpertGoal);
    EXPECT_EQ(0, s.mSeed);
    EXPECT_EQ(1000, s.mTipMeterFull);
    EXPECT_EQ(5, s.mTipMeterDec);
    EXPECT_FALSE(s.mSlideCustomersRight);
    EXPECT_FALSE(s.mPruneByLayout);
    EXPECT_EQ(0, s.mSpecialDraw);
    EXPECT_EQ(200, s.mMedalScore[Medal_Bronze]);
    EXPECT_EQ(500, s.mMedalScore[Medal_Silver]);
    EXPECT_EQ(800, s.mMedalScore[Medal_Gold]);
}

TEST(LevelSettingsTest, MedalIsTheBestThresholdReachedTestingGoldFirst) {
    struct Case {
        int bronze, silver, gold, score, medal;
    };
    // Medal results are -1 for none, then 0, 1 and 2 for bronze, silver and gold. Each threshold
    // counts when reached exactly: 800 gives gold and 799 gives silver.
    const Case cases[] = {
        {200, 500, 800, 800, 2},
        {200, 500, 800, 799, 1},
        {200, 500, 800, 500, 1},
        {200, 500, 800, 200, 0},
        {200, 500, 800, 199, -1},
        {200, 500, 800, -5, -1},
        // Out of order: gold is reached before silver is looked at.
        {200, 900, 800, 850, 2},
        {200, 900, 800, 799, 0},
    };
    // With silver at 900 and gold at 800, a score of 850 is checked against gold first and gets
    // it. A score of 799 passes neither silver nor gold and ends at bronze.
    for (const Case& c : cases) {
        LevelSettings s;
        s.mMedalScore[Medal_Bronze] = c.bronze;
        s.mMedalScore[Medal_Silver] = c.silver;
        s.mMedalScore[Medal_Gold] = c.gold;
        EXPECT_EQ(c.medal, s.GetMedalForScore(c.score))
            << c.bronze << "/" << c.silver << "/" << c.gold << " score " << c.score;
    }
}

TEST(LevelSettingsTest, MedalImageIsTheStarOfTheMedal) {
    // Stand-ins for loaded pictures: only their addresses are compared.
    char bronze = 0, silver = 0, gold = 0;
    Image* const saved[] = {IMAGE_MODE_BRONZESTAR, IMAGE_MODE_SILVERSTAR, IMAGE_MODE_GOLDSTAR};
    IMAGE_MODE_BRONZESTAR = reinterpret_cast<Image*>(&bronze);
    IMAGE_MODE_SILVERSTAR = reinterpret_cast<Image*>(&silver);
    IMAGE_MODE_GOLDSTAR = reinterpret_cast<Image*>(&gold);

    const LevelSettings s;
    // The default medal scores, 200, 500 and 800, pick the pictures here.
    EXPECT_EQ(IMAGE_MODE_GOLDSTAR, s.GetMedalImageForScore(800));
    EXPECT_EQ(IMAGE_MODE_SILVERSTAR, s.GetMedalImageForScore(500));
    EXPECT_EQ(IMAGE_MODE_BRONZESTAR, s.GetMedalImageForScore(200));
    EXPECT_EQ(nullptr, s.GetMedalImageForScore(199));

    // EXPECT failures do not leave the test, so the saved pointers are always put back.
    IMAGE_MODE_BRONZESTAR = saved[0];
    IMAGE_MODE_SILVERSTAR = saved[1];
    IMAGE_MODE_GOLDSTAR = saved[2];
}

TEST(LevelSettingsTest, CopyLocationGivesOnlyTheDinersLook) {
    LevelSettings from;
    from.mRoomImage = "room";
    from.mShadowColor = 0x40102030;
    from.mCloudImage1 = "cloud1";
    from.mCloudImage2 = "cloud2";
    from.mSpecialDraw = 2;
    from.mLayoutFile = "from layout";
    from.mEarningGoal = 7;

    LevelSettings dest;
    dest.mMode = GameMode_Relax;
    dest.mLayoutFile = "layout";
    dest.mCustomerFile = "customers";
    dest.mCustomerId = "id";
    dest.mEarningGoal = 400;
    dest.mExpertGoal = -90;
    dest.mMedalScore[Medal_Gold] = 1234;
    // Only the room image, shadow color, both cloud images and the special draw value move. The
    // destination's mode, files, goals and medal scores stay as set, and untouched medals keep
    // their defaults, such as bronze at 200.
    from.CopyLocationAttribTo(&dest);

    EXPECT_EQ("room", dest.mRoomImage);
    EXPECT_EQ(0x40102030, dest.mShadowColor);
    EXPECT_EQ("cloud1", dest.mCloudImage1);
    EXPECT_EQ("cloud2", dest.mCloudImage2);
    EXPECT_EQ(2, dest.mSpecialDraw);
    EXPECT_EQ(GameMode_Relax, dest.mMode);
    EXPECT_EQ("layout", dest.mLayoutFile);
    EXPECT_EQ("customers", dest.mCustomerFile);
    EXPECT_EQ("id", dest.mCustomerId);
    EXPECT_EQ(400, dest.mEarningGoal);
    EXPECT_EQ(-90, dest.mExpertGoal);
    EXPECT_EQ(1234, dest.mMedalScore[Medal_Gold]);
    EXPECT_EQ(200, dest.mMedalScore[Medal_Bronze]);
}
