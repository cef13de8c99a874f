// Text on a drawing context: measuring word-wrapped text.
#include "graphics/Graphics.h"

#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

// The lines of text wrapped at width, at spaces and newlines; a word wider than the
// width keeps a line of its own.
std::vector<std::string> WrapLines(Font& font, int width, const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t newline = text.find('\n', start);
        const std::string paragraph = text.substr(start, newline == std::string::npos ? newline : newline - start);
        std::string line;
        size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            const size_t space = std::min(paragraph.find(' ', wordStart), paragraph.size());
            const std::string word = paragraph.substr(wordStart, space - wordStart);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (line.empty() || font.StringWidth(candidate) <= width) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
            wordStart = space + 1;
        }
        lines.push_back(line);
        if (newline == std::string::npos)
            return lines;
        start = newline + 1;
    }
}

} // namespace

int Graphics::GetWordWrappedHeight(int width, const std::string& text, int lineSpacing, int* maxWidth)
{
    if (maxWidth != nullptr)
        *maxWidth = 0;
    if (mFont == nullptr)
        return 0;
    const int spacing = lineSpacing == -1 ? mFont->GetLineSpacing() : lineSpacing;
    const std::vector<std::string> lines = WrapLines(*mFont, width, text);
    if (maxWidth != nullptr) {
        for (const std::string& line : lines)
            *maxWidth = std::max(*maxWidth, mFont->StringWidth(line));
    }
    // The first baseline sits at the ascent less its padding; the last line adds its descent.
    const int count = static_cast<int>(lines.size());
    return mFont->GetAscent() - mFont->GetAscentPadding() + (count - 1) * spacing + mFont->GetDescent();
}

} // namespace Tolo
