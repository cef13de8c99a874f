#include "game/kitchen/FrittoTron.h"

#include "graphics/Image.h"

namespace Tolo {

FrittoTron::FrittoTron(Board* board)
    : mBoard(board), mImage(nullptr), mProgress(0.0f), mPauseTimer(0), mConveyorSoundPlayed(false) {
    mId = "frittotron";
}

FrittoTron::~FrittoTron() {
    delete mImage;
}

void FrittoTron::SetBelt(ConveyorBelt*) {
    // OUTLINE: links both ways and copies the belt path's first curve into mPath.
}

void FrittoTron::SetImage(Image* image) {
    if (image == mImage)
        return;
    delete mImage;
    mImage = image;
}

void FrittoTron::AddNextItem(Item*) {
    // OUTLINE: queues the item and ends the pause.
}

void FrittoTron::PauseItemGen(int ticks) {
    mPauseTimer = ticks;
}

} // namespace Tolo
