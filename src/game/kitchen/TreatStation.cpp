#include "game/kitchen/TreatStation.h"

namespace Tolo {

TreatStation::TreatStation(Board* board) : mBoard(board), mSinglePickup(false), mBelt(nullptr) {}

TreatStation::~TreatStation() = default;

void TreatStation::AddTreat(Item*, int) {
    // OUTLINE: fills the tray, the treats flying in from the item.
}

void TreatStation::SetSampleTraySinglePickup(bool single) {
    mSinglePickup = single;
}

void TreatStation::SetConveyorBelt(ConveyorBelt*, bool) {
    // OUTLINE: links the belt and takes over drawing its items.
}

void TreatStation::SetNumTreats(int) {
    // OUTLINE: sets the tray's count (the tray's behaviour).
}

bool TreatStation::SetItemFly(Item*) {
    // OUTLINE: starts the tray's flight back (the tray's behaviour).
    return false;
}

bool TreatStation::IsFull() {
    // OUTLINE: the tray's count against its capacity (the tray's behaviour).
    return false;
}

} // namespace Tolo
