// System cursors: twelve bitmaps in thirteen slots and the two visibility flags.
#include "app/platform/PlatformSDL.h"

namespace Tolo {

namespace {

// mCursorShown[kHasBitmap]: the selected cursor has a bitmap; [kWanted]: the
// application wants the cursor shown.
constexpr bool kHasBitmap = false;
constexpr bool kWanted = true;

} // namespace

void PlatformSDL::InitCursors() {
    for (int i = 0; i < kNumCursorBitmaps; ++i) {
        const CursorBitmap& bitmap = kCursorBitmaps[i];
        // SDL takes the planes as writable pointers but only reads them.
        Uint8* data = const_cast<Uint8*>(bitmap.mBits->data());
        mCursors[i] =
            SDL_CreateCursor(data, data + kCursorPlaneBytes, kCursorSize, kCursorSize, bitmap.mHotX, bitmap.mHotY);
    }
}

void PlatformSDL::SetCursor(int number) {
    SDL_Cursor* cursor = mCursors[0];
    if (number >= 0 && number < kNumCursorSlots)
        cursor = mCursors[number] != nullptr ? mCursors[number] : mCursors[kInvisibleCursor];
    if (cursor == mCurrentCursor)
        return;
    mCurrentCursor = cursor;
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
        ShowCursorPrv(true, kHasBitmap);
    } else {
        ShowCursorPrv(false, kHasBitmap);
    }
}

void PlatformSDL::ShowCursor(bool show) { ShowCursorPrv(show, kWanted); }

void PlatformSDL::ShowCursorPrv(bool show, bool which) {
    bool& flag = mCursorShown[which ? 1 : 0];
    if (flag == show)
        return;
    flag = show;
    SDL_ShowCursor(mCursorShown[0] && mCursorShown[1] ? SDL_ENABLE : SDL_DISABLE);
}

bool PlatformSDL::SetCursorImage(Image*) { return false; }

} // namespace Tolo
