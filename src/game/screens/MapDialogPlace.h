// Where the map's level dialog stands: the place nearest the stage's own place that leaves
// the most of what a player clicks on the map in sight.
#pragma once

#include "core/TRect.h"

#include <vector>

namespace Tolo {

class MemoryImage;

// The part of the dialog's picture that takes clicks (and hides what lies under it): for
// each row, the first and last column. The oval is convex, so one span a row describes it.
class DialogShape {
public:
    // The columns whose alpha is above `alphaAbove`; without a picture, the ellipse of the
    // given size.
    static DialogShape FromImage(MemoryImage* image, int alphaAbove, int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Whether the dialog standing at (x, y) hides any pixel of the rectangle.
    bool Covers(int x, int y, const TRect<int>& rect) const;
    // The shape standing at (x, y) as one rectangle a row high for each row that has any.
    std::vector<TRect<int>> RowsAt(int x, int y) const;

private:
    struct Span {
        int mFirst = 1; // first > last: the row takes nothing
        int mLast = 0;
    };
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Span> mRows;
};

// An open building: its clickable rectangle and what is seen of it (the rows of its picture;
// none: the whole rectangle).
struct DialogPlaceBuilding {
    TRect<int> mRect;
    std::vector<TRect<int>> mSeen;
};

struct DialogPlaceRequest {
    TPoint<int> mPreferred;             // the stage's own place
    TRect<int> mArea;                   // the dialog stands wholly inside
    std::vector<TRect<int>> mMustClear; // the selected pip with room for the tail, the menu button
    // The open buildings, the first (the billboard) weighing more than all the rest.
    std::vector<DialogPlaceBuilding> mBuildings;
    // The reached pips but the selected one, nearest to the selection first.
    std::vector<TRect<int>> mPips;
    int mStep = 2; // the lattice of places tried inside the area
};

// The place inside the area, on the lattice or the preferred place, that hides the fewest of
// mMustClear (none wherever one can), then the least of what is seen of mBuildings, then of
// their clickable rectangles (where the map is too full to leave those whole, the dialog may
// stand over their clear corners), then of mPips those
// farthest from the selection: its nearest hidden pip as far down the list as can be, and of
// those the fewest; of equal ones, the nearest to the preferred place (itself first). The
// area's corner when the dialog does not fit in it.
TPoint<int> ChooseDialogPlace(const DialogShape& shape, const DialogPlaceRequest& request);

} // namespace Tolo
