/*
 * Carries out two script commands on the item-choice dialog that is already shown: longest-choices
 * and offer-choices. Each has a Check function, which only looks at the arguments, and a Run
 * function, which acts on the dialog. Both Run functions fetch the dialog from the app and build a
 * list from the catalogue, leaving out hidden and nameless entries. They then pass the list to
 * Offer, which replaces the dialog's choices, returns it to page 0, rebuilds its buttons and shows
 * them. longest-choices picks entries one at a time by measured text width, while offer-choices
 * takes a run of catalogue entries starting at a given place.
 */
#include "ChoiceCommands.h"

#include "HarnessApp.h"

#include "game/items/InterfaceHelpers.h"
#include "game/levels/ItemChooser.h"
#include "game/screens/ItemChooseDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// The index of the widest text among the choices not yet taken; -1 when none is left.
template <typename Text>
int Widest(const std::vector<ItemChooseInfo>& catalogue, const std::vector<bool>& taken, Font* font, Text text) {
    // bestWidth starts below zero, so even an empty text is chosen over none. The comparison is
    // strict, so of equal widths the earlier index wins; for example, widths 40, 55 and 55 give
    // index 1.
    int best = -1;
    int bestWidth = -1;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (taken[i])
            continue;
        const int width = font->StringWidth(text(catalogue[i]));
        if (width > bestWidth) {
            best = static_cast<int>(i);
            bestWidth = width;
        }
    }
    return best;
}

// Every choice a level can offer: hidden choices and nameless ones never show.
std::vector<ItemChooseInfo> OfferableChoices() {
    std::vector<ItemChooseInfo> catalogue;
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue()) {
        if (!info.mHidden && !info.mName.empty())
            catalogue.push_back(info);
    }
    return catalogue;
}

// The choices and the page are set before InitButtons, so the buttons it builds see the new list
// starting at its first page.
void Offer(ItemChooseDialog* dialog, const std::vector<ItemChooseInfo>& offer) {
    dialog->mChoices = offer;
    dialog->mPage = 0;
    dialog->InitButtons();
    dialog->ShowChoices(true);
}

} // namespace

// Takes no arguments at all; anything given is an error.
bool CheckLongestChoices(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 0)
        return true;
    *error = "longest-choices takes nothing";
    return false;
}

Outcome RunLongestChoices(HarnessApp& app, const ScriptArgs&) {
    auto* dialog = dynamic_cast<ItemChooseDialog*>(app.GetDialog(ItemChooseDialog::kDialogId));
    if (dialog == nullptr)
        return Fail("longest-choices: no item choice is shown");
    // Widest calls StringWidth on the font it is given, so both faces must exist before any
    // measuring starts.
    if (FONT_MEDIUM == nullptr || FONT_SMALL == nullptr)
        return Fail("longest-choices: the choice fonts are not loaded");
    const std::vector<ItemChooseInfo> catalogue = OfferableChoices();
    std::vector<bool> taken(catalogue.size(), false);
    std::vector<ItemChooseInfo> offer;
    // The name is set in the larger face and may wrap too: the widest name first, then the
    // widest descriptions, the text that wraps onto the most lines within its button.
    const int name = Widest(catalogue, taken, FONT_MEDIUM, [](const ItemChooseInfo& i) { return i.mName; });
    if (name >= 0) {
        taken[static_cast<std::size_t>(name)] = true;
        offer.push_back(catalogue[static_cast<std::size_t>(name)]);
    }
    // After the one name slot, the remaining button slots go to the widest descriptions among
    // entries not yet taken. With a catalogue of two entries the loop stops after the second,
    // because Widest then returns -1.
    while (offer.size() < static_cast<std::size_t>(ItemChooseDialog::kNumButtons)) {
        const int desc = Widest(catalogue, taken, FONT_SMALL, [](const ItemChooseInfo& i) { return i.mDesc; });
        if (desc < 0)
            break;
        taken[static_cast<std::size_t>(desc)] = true;
        offer.push_back(catalogue[static_cast<std::size_t>(desc)]);
    }
    if (offer.empty())
        return Fail("longest-choices: the catalogue has no choice to offer");
    Offer(dialog, offer);
    return Outcome();
}

bool CheckOfferChoices(const ScriptArgs& args, std::string* error) {
    int first = 0;
    // Exactly one integer from 0 to 10000 is accepted; RunOfferChoices parses the same token again
    // and relies on this check having passed.
    if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, 10000, &first))
        return true;
    *error = "offer-choices takes the first choice's place in the catalogue, from 0";
    return false;
}

Outcome RunOfferChoices(HarnessApp& app, const ScriptArgs& args) {
    auto* dialog = dynamic_cast<ItemChooseDialog*>(app.GetDialog(ItemChooseDialog::kDialogId));
    if (dialog == nullptr)
        return Fail("offer-choices: no item choice is shown");
    int first = 0;
    ParseScriptInt(args.mTokens[0], 0, 10000, &first);
    const std::vector<ItemChooseInfo> catalogue = OfferableChoices();
    // A start past the last offerable entry fails, while a start near the end offers a short list.
    // For example, with 10 entries and first 8, end is clipped to 10, so only entries 8 and 9 are
    // shown.
    if (first >= static_cast<int>(catalogue.size()))
        return Fail("offer-choices: the catalogue offers " + std::to_string(catalogue.size()) + " choices");
    const auto begin = catalogue.begin() + first;
    const auto end = catalogue.begin() + std::min<int>(static_cast<int>(catalogue.size()), first + ItemChooseDialog::kNumButtons);
    Offer(dialog, std::vector<ItemChooseInfo>(begin, end));
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
