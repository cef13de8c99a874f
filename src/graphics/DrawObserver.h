// A watcher of what a frame draws, for tools that check a screen's layout from the game's
// own drawing: told of every picture and text drawn onto the image it watches, with its
// rectangle before clipping, and of the parts of the game (widgets, stations, seats) that
// draw them (and, for those that ask, of plain rectangles). The game itself sets none; without
// one each draw costs one pointer test.
#pragma once

#include "core/TRect.h"

#include <string>

namespace Tolo {

class Color;
class Font;
class Image;

class DrawObserver {
public:
    virtual ~DrawObserver() = default;

    // The observer in force, or null (the game's normal state).
    static DrawObserver* Current() { return sCurrent; }
    static void Set(DrawObserver* observer) { sCurrent = observer; }

    // The part src of a picture drawn onto dest at rect, in dest's pixels (stretched to it, or
    // mirrored across it), with the clip it was drawn under.
    virtual void OnImage(Image* dest, Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored,
                         const TRect<int>& clip) = 0;
    // A run of text drawn onto dest: rect spans its ascent and descent from the pen's start.
    virtual void OnText(Image* dest, Font* font, const std::string& text, const TRect<int>& rect,
                        const TRect<int>& clip) = 0;
    // A plain rectangle filled (or only outlined) onto dest at rect in a colour, with the
    // clip it was drawn under. Most observers need not hear of them.
    virtual void OnRect(Image* dest, const TRect<int>& rect, bool filled, const Color& color, const TRect<int>& clip) {
        (void)dest;
        (void)rect;
        (void)filled;
        (void)color;
        (void)clip;
    }
    // The part of the game that draws what follows until the matching EndPart; parts nest.
    // kind says what it is ("widget", "station", "seat", ...); name which one.
    virtual void BeginPart(const char* kind, const std::string& name) = 0;
    // The box of the part just begun, in dest's pixels: a widget's own rectangle, which what
    // it draws is meant to stay inside. Parts with no box of their own do not tell it.
    virtual void PartBounds(const TRect<int>& bounds) { (void)bounds; }
    virtual void EndPart() = 0;

private:
    static DrawObserver* sCurrent;
};

// Names the part drawing for as long as it lives, when an observer is in force.
class DrawPart {
public:
    DrawPart(const char* kind, const std::string& name) : mObserver(DrawObserver::Current()) {
        if (mObserver != nullptr)
            mObserver->BeginPart(kind, name);
    }
    DrawPart(const char* kind, const std::string& name, const TRect<int>& bounds) : DrawPart(kind, name) {
        if (mObserver != nullptr)
            mObserver->PartBounds(bounds);
    }
    ~DrawPart() {
        if (mObserver != nullptr)
            mObserver->EndPart();
    }
    DrawPart(const DrawPart&) = delete;
    DrawPart& operator=(const DrawPart&) = delete;

private:
    DrawObserver* mObserver;
};

} // namespace Tolo
