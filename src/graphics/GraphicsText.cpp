/*
 * Draws and measures text through the context's font, with inline colour codes and word wrapping.
 * WriteString splits a range of text at each caret code, drawing or measuring each run in turn and
 * switching mColor between runs; DrawStringColor and the wrapping routines restore the colour
 * afterwards. WriteWordWrapped measures characters one by one to find line breaks and hands each
 * line's range to WriteString through WriteWordWrappedHelper, which also enforces a character
 * limit. Measuring calls run the same code on a context built with no image, whose draws do
 * nothing.
 */
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr char kCaret = '^';
// A colour code is a caret, six characters and one more skipped character.
constexpr int kCodeLength = 8;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0; // any other character counts as 0
}

// The red, green and blue a code starting at text[at] (its caret) switches to, as 0xRRGGBB.
int CodeColor(const std::string& text, size_t at, int oldColor) {
    // The literal oldclr restores the caller's old colour, any other code starting with o gives 0,
    // and otherwise six hex digits are read, so ff8000 gives 0xFF8000. The caller keeps at + 7
    // inside text.
    if (text.compare(at + 1, 6, "oldclr") == 0)
        return oldColor & 0xFFFFFF;
    if (text[at + 1] == 'o')
        return 0;
    int rgb = 0;
    for (size_t i = at + 1; i < at + 7; ++i)
        rgb = rgb << 4 | HexDigit(text[i]);
    return rgb;
}

} // namespace

void Graphics::ObserveText(const std::string& text, int x, int y) {
    DrawObserver* observer = DrawObserver::Current();
    if (observer == nullptr || mFont == nullptr || text.empty())
        return;
    // The reported box runs from the font's ascent above baseline y down through its height, in
    // destination coordinates.
    const TRect<int> rect(ToDestX(x), ToDestY(y) - mFont->GetAscent(), mFont->StringWidth(text), mFont->GetHeight());
    observer->OnText(mDestImage, mFont, text, rect, mClipRect);
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (mFont == nullptr)
        return;
    ObserveText(text, x, y);
    const QuietObserver quiet;
    mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

int Graphics::StringWidth(const std::string& text) { return mFont != nullptr ? mFont->StringWidth(text) : 0; }

int Graphics::WriteString(const std::string& text, int x, int y, int width, int justification, bool drawString,
                          int offset, int length, int oldColor) {
    // -1 means no old colour was given, so the current colour stands in.
    if (oldColor == -1)
        oldColor = mColor.ToInt();
    // Centring (0) or right alignment (1) measures the same range first: with width 100 and text
    // width 40, x moves by 30 or by 60.
    if (drawString && (justification == 0 || justification == 1)) {
        const int w = WriteString(text, x, y, width, -1, false, offset, length, oldColor);
        x += justification == 0 ? (width - w) / 2 : width - w;
    }

    const int size = static_cast<int>(text.size());
    const int begin = std::clamp(offset, 0, size);
    // A negative length runs to the end; the long sum keeps a large length from overflowing before
    // it is capped at the size.
    const int end = length < 0 ? size : static_cast<int>(std::min<long>(static_cast<long>(begin) + length, size));
    std::string segment;
    int total = 0;
    // Draws the pending run at the width reached so far and then adds the run's width, so both
    // measuring and drawing return the total.
    const auto flush = [&]() {
        if (drawString && mFont != nullptr) {
            ObserveText(segment, x + total, y);
            const QuietObserver quiet;
            mFont->DrawString(this, x + total, y, segment, mColor, mClipRect);
        }
        total += StringWidth(segment);
        segment.clear();
    };

    int i = begin;
    while (i < end) {
        const char c = text[i];
        // With colour codes off, every caret is plain text.
        if (c != kCaret || !mWriteColoredString) {
            segment += c;
            ++i;
        } else if (i + 1 < end && text[i + 1] == kCaret) {
            segment += kCaret;
            i += 2;
        } else {
            // A code cut short by the end drops the rest of the text.
            if (i > end - kCodeLength)
                break;
            const int rgb = CodeColor(text, static_cast<size_t>(i), oldColor);
            flush();
            // Only a drawing pass changes mColor; a measuring pass just splits the run.
            if (drawString)
                mColor = Color(rgb, mColor.mAlpha);
            i += kCodeLength;
        }
    }
    flush();
    return total;
}

// The codes change mColor as they go, so the colour is saved and put back.
int Graphics::DrawStringColor(const std::string& text, int x, int y, int oldColor) {
    const Color saved = mColor;
    const int width = WriteString(text, x, y, -1, -1, true, 0, -1, oldColor);
    mColor = saved;
    return width;
}

int Graphics::GetColorStringWidth(const std::string& text) {
    Graphics measure(nullptr);
    measure.SetFont(mFont);
    return measure.DrawStringColor(text, 0, 0, -1);
}

int WriteWordWrappedHelper(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                           bool drawString, int offset, int length, int oldColor, int maxChars) {
    // Caps the range at maxChars: offset 8, length 5 and a limit of 10 draw 2 characters; offset
    // 10 leaves none and returns -1, which ends the wrapping.
    if (offset + length > maxChars) {
        length = maxChars - offset;
        if (length < 1)
            return -1;
    }
    return g->WriteString(text, x, y, width, justification, drawString, offset, length, oldColor);
}

int Graphics::WriteWordWrapped(const TRect<int>& rect, const std::string& text, int lineSpacing, int justification,
                               int* maxWidth, int maxChars, int* lastWidth) {
    if (mFont == nullptr) {
        if (maxWidth != nullptr)
            *maxWidth = 0;
        return 0;
    }
    const Color savedColor = mColor;
    int oldColor = mColor.ToInt();
    // An opaque old colour would pack to -1 for white, which means "no old colour".
    if ((static_cast<unsigned>(oldColor) >> 24) == 0xFF)
        oldColor &= 0x00FFFFFF;

    const int size = static_cast<int>(text.size());
    if (maxChars < 0)
        maxChars = size;
    if (lineSpacing == -1)
        lineSpacing = mFont->GetLineSpacing();

    // lineY is the current line's baseline, measured from the rect's top; xOffset continues a line
    // that an earlier call left lastWidth wide.
    int lineY = mFont->GetAscent() - mFont->GetAscentPadding();
    int xOffset = lastWidth != nullptr ? *lastWidth : 0;
    int lineWidth = xOffset;
    int lineStart = 0;
    char prevChar = 0;
    int widest = 0;
    int breakPos = -1;
    bool endedOnNewline = false;

    int i = 0;
    while (i < size) {
        char c = text[i];
        endedOnNewline = false;
        // A code is skipped without adding width. For a doubled caret, i moves to the second
        // caret, which is measured as c, and the shared ++i below passes it.
        if (c == kCaret && mWriteColoredString && i + 1 < size) {
            if (text[i + 1] != kCaret) {
                i += kCodeLength; // codes take no room
                continue;
            }
            ++i; // a doubled caret is measured once
        }
        bool forced = false;
        if (c == ' ') {
            breakPos = i;
        } else if (c == '\n') {
            breakPos = i;
            forced = true;
            endedOnNewline = true;
            ++i;
        }
        lineWidth += mFont->CharWidthKern(c, prevChar);
        if (lineWidth <= rect.mWidth && !forced) {
            ++i;
            prevChar = c;
            continue;
        }

        int thisLine = 0;
        // With no space on this line, it breaks before the character that overflowed, or after it
        // when that character is the line's first, so a character wider than the rect still
        // advances.
        if (breakPos < 0) {
            if (i < lineStart + 1)
                ++i; // every line takes at least one character
            const int w = WriteWordWrappedHelper(this, text, xOffset + rect.mX, lineY + rect.mY, rect.mWidth,
                                                 justification, true, lineStart, i - lineStart, oldColor, maxChars);
            if (w < 0)
                break;
            if (lastWidth != nullptr)
                *lastWidth = w;
            thisLine = w;
            lineStart = i;
        } else {
            // Lines outside the clip band are skipped but still take their room.
            const int destY = static_cast<int>(static_cast<float>(lineY + rect.mY) + mTransY);
            if (destY >= mClipRect.mY && destY < mClipRect.mY + mClipRect.mHeight + lineSpacing) {
                const int w =
                    WriteWordWrappedHelper(this, text, xOffset + rect.mX, lineY + rect.mY, rect.mWidth, justification,
                                           true, lineStart, breakPos - lineStart, oldColor, maxChars);
                if (w < 0)
                    break; // the character limit ends the wrapping
            }
            // Taken with the characters measured past the break.
            thisLine = lineWidth;
            // The next line starts after the space or newline. Spaces after a wrap are dropped but
            // spaces after a newline are kept, and i returns there to measure again.
            lineStart = breakPos + 1;
            if (c != '\n')
                while (lineStart < size && text[lineStart] == ' ')
                    ++lineStart;
            i = lineStart;
        }
        widest = std::max(widest, thisLine);
        lineWidth = 0;
        xOffset = 0;
        prevChar = 0;
        breakPos = -1;
        lineY += lineSpacing;
    }

    // The text after the last break is drawn as a final line; a trailing newline instead adds one
    // empty line.
    if (lineStart < size) {
        const int w = WriteWordWrappedHelper(this, text, xOffset + rect.mX, lineY + rect.mY, rect.mWidth, justification,
                                             true, lineStart, size - lineStart, oldColor, maxChars);
        if (w >= 0) {
            widest = std::max(widest, w);
            if (lastWidth != nullptr)
                *lastWidth = w;
            lineY += lineSpacing;
        }
    } else if (endedOnNewline) {
        lineY += lineSpacing;
        if (lastWidth != nullptr)
            *lastWidth = 0;
    }

    mColor = savedColor;
    if (maxWidth != nullptr)
        *maxWidth = widest;
    // lineY is the baseline below the last line, so stepping back one spacing and adding the
    // descent gives the bottom: ascent 10, spacing 14, descent 4 and two lines give 28.
    return lineY + mFont->GetDescent() - lineSpacing;
}

int Graphics::GetWordWrappedHeight(int width, const std::string& text, int lineSpacing, int* maxWidth) {
    Graphics measure(nullptr);
    measure.SetFont(mFont);
    return measure.WriteWordWrapped(TRect<int>(0, 0, width, 0), text, lineSpacing, -1, maxWidth, -1, nullptr);
}

int Graphics::DrawStringWordWrapped(const std::string& text, int x, int y, int wrapWidth, int lineSpacing,
                                    int justification, int* maxWidth) {
    // Without a font, WriteWordWrapped only zeroes *maxWidth and returns 0.
    if (mFont == nullptr)
        return WriteWordWrapped(TRect<int>(x, y, wrapWidth, 0), text, lineSpacing, justification, maxWidth);
    // y is a baseline, so the rect top is placed ascent minus padding above it; the first line's
    // baseline then lands on y.
    const int top = y - mFont->GetAscent() + mFont->GetAscentPadding();
    return WriteWordWrapped(TRect<int>(x, top, wrapWidth, 0), text, lineSpacing, justification, maxWidth, -1, nullptr);
}

} // namespace Tolo
