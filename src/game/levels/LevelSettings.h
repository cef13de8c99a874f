// Everything a level list says about one level: mode, place in the list and its stage, the
// files it plays, pacing, power-ups, goals, the tip meter, the diner's look and the medal
// thresholds of Challenge rounds. A plain record, copied whole by whoever keeps one.
#pragma once

#include "core/ToloString.h"
#include "game/items/PowerupType.h"
#include "game/levels/GameMode.h"

namespace Tolo {

class Image;

// Indexes of LevelSettings::mMedalScore.
enum MedalType : int {
    Medal_Bronze = 0,
    Medal_Silver = 1,
    Medal_Gold = 2,
    Medal_Count = 3,
};

class LevelSettings {
public:
    LevelSettings();

    // The best medal the score reaches (Medal_Gold tested first), -1 below bronze.
    int GetMedalForScore(int score) const;
    // The star picture of that medal, null below bronze.
    Image* GetMedalImageForScore(int score) const;
    // Gives dest this level's diner look (room, shadow colour, clouds, special drawing) and
    // nothing else.
    void CopyLocationAttribTo(LevelSettings* dest) const;

    int mMode = GameMode_Adventure;
    int mIndex = 0; // place in its level list, from 0
    int mStage = 0;
    int mLevelInStage = 0; // place within its stage, from 1 once the list is numbered
    ToloString mId;
    ToloString mDescription;
    ToloString mLayoutFile;
    ToloString mLayoutFileBreakfast;
    ToloString mLayoutFileLunch;
    ToloString mLayoutFileDinner;
    ToloString mCustomerFile;
    ToloString mCustomerId;
    ToloString mActiveLayout;
    ToloString mRoomImage;
    ToloString mCloudImage1;
    ToloString mCloudImage2;
    ToloString mLevelBalance;
    ToloString mModeItems;
    int mCustomerSlots = 3;
    int mSlotWaitMin = 300;
    int mMinPatience = 300;
    int mInitCustomerDelay = 100;
    float mPatienceMult = 1.0f;
    int mMaxLookAhead = 3;
    int mShadowColor = static_cast<int>(0x80000000u); // 0xAARRGGBB; an alpha of 0 means opaque
    int mCustomerIntro = -1;                          // a customer number, -1 none
    int mPowerupDuration[Powerup_Count];              // seconds
    int mPowerupFreq[Powerup_Count];                  // 0 never offered
    int mPowerupLevel[Powerup_Count];
    int mSampleTrayLevel = 100;
    bool mSampleTraySinglePickup = false;
    int mTestLevelNum = 0;
    int mEarningGoal = 100; // negative: that percentage of the level's total order price
    int mExpertGoal = 100;
    int mSeed = 0; // below 1: a random seed
    int mTipMeterFull = 1000;
    int mTipMeterDec = 5;
    bool mSlideCustomersRight = false;
    bool mPruneByLayout = false;
    int mSpecialDraw = 0;
    int mMedalScore[Medal_Count]; // money for bronze, silver, gold
};

} // namespace Tolo
