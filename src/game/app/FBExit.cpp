#include "game/app/FBExit.h"

namespace Tolo {

FBExit::FBExit(Board* board, const std::string& text, bool leaving)
    : Particle(PARTICLE_PLAIN), mBoard(board), mLeaving(leaving), mNoTipMeter(false) {
    mText = text;
}

FBExit::~FBExit() = default;

} // namespace Tolo
