/*
 * Frees each trophy's owned picture and orders trophies by priority, highest first, for sorting.
 */
#include "game/levels/TrophyInfo.h"

#include "graphics/Image.h"

namespace Tolo {

TrophyInfo::~TrophyInfo() { delete mImage; }

void TrophyInfo::DeleteTrophyImage() {
    delete mImage;
    mImage = nullptr;
}

bool TrophyInfo::Pred(const TrophyInfo* a, const TrophyInfo* b) { return a->mPriority > b->mPriority; }

} // namespace Tolo
