// A cursor over a NUL-terminated text for the game's small text-field readers; nothing is copied.
#pragma once

#include "core/ToloString.h"

#include <cstdint>

namespace Tolo {

class StringParser {
public:
    explicit StringParser(const char* text = "") : mText(text != nullptr ? text : "") {}

    void SetString(const char* text);

    void SkipWhitespace();
    void SkipNonWhitespace();
    void SkipDelims(const char* delims);
    ToloString ReadString(const char* delims, bool skipDelims);
    int ReadInt(int def);
    bool CheckNextCharWS(char ch);
    bool FindWord(const char* word);
    void GotoNextLine();

    bool AtEnd() const { return mText[mPos] == '\0'; }
    const char* Current() const { return mText + mPos; }

    uint32_t mPos = 0;
    const char* mText;
};

} // namespace Tolo
