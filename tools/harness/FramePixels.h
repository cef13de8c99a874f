// What a frame shows at a pixel, as a player sees it: the frame drawn once with every picture
// kept (with the part of the game that drew it: a station, a seat's customer or order, the
// lesson's box), and the picture seen on top at a point, the held item left out (it follows
// the pointer). The paced player clicks where what it wants is drawn on top.
#pragma once

#include "core/TRect.h"

#include <string>
#include <vector>

namespace Tolo {

class Image;

namespace Harness {

class HarnessApp;

class FramePixels {
public:
    struct Drawn {
        Image* mImage = nullptr;
        TRect<int> mSrc;
        TRect<int> mRect;
        TRect<int> mClip;
        bool mMirrored = false;
        // The innermost "station:ID", "seat:N:customer", "seat:N:order", "lesson:..." or
        // "bar:..." part that drew it, else "widget:CLASS" for a widget over the board (a
        // dialog, the menu button). What the board draws of no such part (the room, the held
        // item, which follows the pointer, flying money) is not kept.
        std::string mPart;
    };

    // Draws the frame now (the room's still pictures apart, under the rest), in screen pixels.
    void Record(HarnessApp& app);
    // The picture seen on top at the point, the held item left out; null where only the room
    // shows.
    const Drawn* TopmostAt(int x, int y) const;
    // The part on top at the point; empty where none.
    std::string PartAt(int x, int y) const;
    const std::vector<Drawn>& All() const { return mDrawn; }

    // Whether the picture shows at the point (its own pixel there is opaque enough).
    static bool IsOpaque(const Drawn& drawn, int x, int y) { return Opaque(drawn, x, y); }

private:
    static bool Opaque(const Drawn& drawn, int x, int y);
    std::vector<Drawn> mDrawn; // in drawing order
};

} // namespace Harness
} // namespace Tolo
