// The text of a string-table row looked up by its name, for tests that check what the game
// shows against the words the content gives it. A name the table lacks fails the test.
#pragma once

#include "core/Localizer.h"

#include <gtest/gtest.h>

#include <string>

namespace Tolo {

inline std::string StringByName(const std::string& name) {
    for (int id = 0; id < StrGetLocalizer()->GetNumStrings(); ++id)
        if (StrGetStrName(id) == name)
            return StrLookup(id);
    ADD_FAILURE() << "no string " << name;
    return std::string();
}

}  // namespace Tolo
