#include "game/kitchen/GenStation.h"

namespace Tolo {

namespace {
constexpr int kDefaultGenTime = 200;
} // namespace

GenStation::GenStation(ItemType type)
    : mGenType(type), mButtonHilite(false), mSpeedy(false), mGenTime(kDefaultGenTime), mCurGenTime(kDefaultGenTime),
      mGenTimer(0) {}

GenStation::~GenStation() = default;

void GenStation::AddItemPos(int x, int y) {
    ItemInfo place;
    place.mX = x;
    place.mY = y;
    mPlaces.push_back(place);
}

} // namespace Tolo
