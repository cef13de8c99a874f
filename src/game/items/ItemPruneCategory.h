// The menu category an ordered item is checked under, named in the customer files.
#pragma once

namespace Tolo {

enum ItemPruneCategory : int {
    PruneCategory_Generic = 0,
    PruneCategory_Breakfast = 1,
    PruneCategory_BreakSan = 2,
    PruneCategory_Cereal = 3,
    PruneCategory_Dessert = 4,
    PruneCategory_Donut = 5,
    PruneCategory_Drink = 6,
    PruneCategory_Pasta = 7,
    PruneCategory_Pizza = 8,
    PruneCategory_Potato = 9,
    PruneCategory_Salad = 10,
    PruneCategory_Soup = 11,
    PruneCategory_Sundae = 12,
    PruneCategory_Toast = 13,
    PruneCategory_Waffle = 14,
    PruneCategory_Clown = 15,
    PruneCategory_None = 16,
};

} // namespace Tolo
