#include "CardPlayer.h"

#include "game/app/FrittoProfile.h"

namespace Tolo {
namespace Harness {

void TakeCards(FrittoProfile* profile, CardPlace place, int levels,
               const std::function<void(int index, const ItemChooser::InfoList& offer)>& visit) {
    ItemChooser::InfoList offer;
    for (int index = 0; index < levels; ++index) {
        // The story's picks, not a mode run's.
        profile->mModeChoicesActive = false;
        gItemChooser.GetChoices(profile, offer, index + 1);
        if (offer.empty())
            offer.emplace_back(); // no choice: the level as it comes, card id 0
        if (visit)
            visit(index, offer);
        profile->ChooseItem((place == CardPlace::First ? offer.front() : offer.back()).mId, index);
    }
}

} // namespace Harness
} // namespace Tolo
