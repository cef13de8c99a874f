/*
 * Orders customer kinds by their gCustomerIdToTable entry, which is used only for kinds 0 to
 * gCustomerTableSize-1; other kinds compare raw.
 */
#include "game/screens/CharacterSort.h"

#include "game/items/ItemTypes.h"

namespace Tolo {

namespace {

int DisplayPosition(int kind) { return kind >= 0 && kind < gCustomerTableSize ? gCustomerIdToTable[kind] : kind; }

} // namespace

bool CharacterSort::operator()(int a, int b) const { return DisplayPosition(a) < DisplayPosition(b); }

} // namespace Tolo
