// A player who takes the card in the same place before every story level, the first the item
// choice offers or the last: the lesson walk's runs and the "--player" option follow one.
#pragma once

#include "game/levels/ItemChooser.h"

#include <functional>

namespace Tolo {

class FrittoProfile;

namespace Harness {

enum class CardPlace { First, Last };

// Before each story level index from 0 to levels - 1 in turn: the offer the item choice makes
// there to the profile's picks before it (one card of id 0 where there is no choice), shown to
// visit when given, then the card in that place picked for the level.
void TakeCards(FrittoProfile* profile, CardPlace place, int levels,
               const std::function<void(int index, const ItemChooser::InfoList& offer)>& visit = nullptr);

} // namespace Harness
} // namespace Tolo
