// Detects a word typed on the keyboard, one character at a time.
#pragma once

#include <string>

namespace Tolo {

class TypingCheck {
public:
    void Init(const std::string& word);
    // True when c completes the word; a wrong character starts the word over.
    bool CheckChar(char c);

    std::string mWord;
    int mPos = 0;
};

} // namespace Tolo
