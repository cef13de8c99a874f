// Orders customer kinds as the customer table displays them; values outside the table
// compare as themselves.
#pragma once

namespace Tolo {

struct CharacterSort {
    bool operator()(int a, int b) const;
};

} // namespace Tolo
