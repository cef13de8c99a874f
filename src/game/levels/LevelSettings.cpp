/*
 * Gives a level's settings their starting values and answers medal questions from them. Each
 * power-up starts at 30 seconds and is never offered. The medal thresholds start at 200, 500 and
 * 800. A score maps to the best threshold it reaches and to that medal's star picture.
 */
#include "game/levels/LevelSettings.h"

#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {

const int kDefaultPowerupDuration = 30;
const int kDefaultMedalScores[Medal_Count] = {200, 500, 800};
const int kMedalImageIds[Medal_Count] = {IMAGE_MODE_BRONZESTAR_ID, IMAGE_MODE_SILVERSTAR_ID, IMAGE_MODE_GOLDSTAR_ID};

} // namespace

LevelSettings::LevelSettings() {
    for (int i = 0; i < Powerup_Count; ++i) {
        mPowerupDuration[i] = kDefaultPowerupDuration;
        mPowerupFreq[i] = 0;
        mPowerupLevel[i] = 0;
    }
    for (int i = 0; i < Medal_Count; ++i)
        mMedalScore[i] = kDefaultMedalScores[i];
}

int LevelSettings::GetMedalForScore(int score) const {
    // Worked through the default thresholds, 650 fails gold's 800 and meets silver's 500, so the
    // result is Medal_Silver. A score of 150 falls through to -1.
    for (int medal = Medal_Gold; medal >= Medal_Bronze; --medal)
        if (score >= mMedalScore[medal])
            return medal;
    return -1;
}

Image* LevelSettings::GetMedalImageForScore(int score) const {
    const int medal = GetMedalForScore(score);
    // kMedalImageIds is indexed by the medal number, so its entries must follow the MedalType
    // order.
    return medal < 0 ? nullptr : GetImageById(kMedalImageIds[medal]);
}

void LevelSettings::CopyLocationAttribTo(LevelSettings* dest) const {
    dest->mRoomImage = mRoomImage;
    dest->mShadowColor = mShadowColor;
    dest->mCloudImage1 = mCloudImage1;
    dest->mCloudImage2 = mCloudImage2;
    dest->mSpecialDraw = mSpecialDraw;
}

} // namespace Tolo
