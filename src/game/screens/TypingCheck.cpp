#include "game/screens/TypingCheck.h"

namespace Tolo {

void TypingCheck::Init(const std::string& word) {
    mWord = word;
    mPos = 0;
}

bool TypingCheck::CheckChar(char c) {
    if (mPos < 0 || mPos >= static_cast<int>(mWord.size()))
        return false;
    if (c != mWord[mPos]) {
        // The wrong character is not taken as a new first letter.
        mPos = 0;
        return false;
    }
    if (++mPos < static_cast<int>(mWord.size()))
        return false;
    mPos = 0;
    return true;
}

} // namespace Tolo
