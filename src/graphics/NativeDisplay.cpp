/*
 * Base display behaviour shared by its subclasses. Channel widths are counted from the format
 * masks, and the additive clamp tables and the refresh pacing are built once the format is known.
 * The destructor frees the owned tables and the 3D interface.
 */
#include "graphics/NativeDisplay.h"

#include "app/ToloAppBase.h"
#include "graphics/X3DInterface.h"

#include <algorithm>

namespace Tolo {

namespace {

int* MakeClampTable(int bits) {
    // Widths of 31 or more skip the shift, which would overflow an int.
    const int max = bits <= 0 ? 0 : bits >= 31 ? 0x7FFFFFFF : (1 << bits) - 1;
    // Channels wider than a byte do not occur; the table stays at the 8-bit size then.
    const int clampedMax = std::min(max, 255);
    // For 5 bits the maximum is 31, so the table has 63 entries: 0..31, then 31 repeated. A width
    // of 0 gives a single entry.
    const int size = 2 * clampedMax + 1;
    int* table = new int[size];
    for (int i = 0; i < size; ++i)
        table[i] = std::min(i, clampedMax);
    return table;
}

int ChannelBits(std::uint32_t mask, int shift) {
    int bits = 0;
    // The range test keeps every shift amount within 0..31. For example, mask 0x00FF0000 at shift
    // 16 is non-zero for i from 0 to 7, so the width is 8.
    for (int i = 0; i < 32; ++i) {
        if (i + shift >= 0 && i + shift < 32 && (mask >> (i + shift)) != 0)
            bits = i + 1;
    }
    return bits;
}

} // namespace

NativeDisplay::~NativeDisplay() {
    delete[] mRedClampTable;
    delete[] mGreenClampTable;
    delete[] mBlueClampTable;
    delete m3DInterface;
}

bool NativeDisplay::Is3DSupported() { return false; }

bool NativeDisplay::Is3DRecommended() { return false; }

void NativeDisplay::UpdateViewport() {}

Image* NativeDisplay::GetScreenImage() { return nullptr; }

bool NativeDisplay::IsDesktopResolution() { return false; }

void NativeDisplay::ComputeChannelBits() {
    mRedBits = ChannelBits(mRedMask, mRedShift);
    mGreenBits = ChannelBits(mGreenMask, mGreenShift);
    mBlueBits = ChannelBits(mBlueMask, mBlueShift);
}

// The old tables are freed first, so calling this again does not leak them.
void NativeDisplay::PostInit() {
    delete[] mRedClampTable;
    delete[] mGreenClampTable;
    delete[] mBlueClampTable;
    mRedClampTable = MakeClampTable(mRedBits);
    mGreenClampTable = MakeClampTable(mGreenBits);
    mBlueClampTable = MakeClampTable(mBlueBits);

    // A rate of 144 becomes 100 and an unset 0 becomes 60; any change from the reported rate marks
    // vsync as broken on the application.
    const unsigned rate = std::clamp(mRefreshRate, kMinRefreshRate, kMaxRefreshRate);
    if (mApp != nullptr)
        mApp->mVSyncBroken = rate != mRefreshRate;
    mRefreshRate = rate;
    // This is integer division: 60 Hz gives 16 ms and 100 Hz gives 10 ms.
    mMillisPerFrame = 1000 / mRefreshRate;
}

void NativeDisplay::Remove3DData(MemoryImage* image) {
    if (m3DInterface != nullptr)
        m3DInterface->RemoveMemoryImage(image);
}

ToloString NativeDisplay::ResultToString(int result) {
    // Code 7 has no text of its own.
    static const char* const kNames[] = {"RESULT_OK",
                                         "RESULT_FAIL",
                                         "RESULT_DD_CREATE_FAIL",
                                         "RESULT_SURFACE_FAIL",
                                         "RESULT_EXCLUSIVE_FAIL",
                                         "RESULT_DISPCHANGE_FAIL",
                                         "RESULT_INVALID_COLORDEPTH"};
    // Out-of-range codes, negative ones included, get the unknown name.
    if (result >= 0 && result < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
        return kNames[result];
    return "RESULT_UNKNOWN";
}

} // namespace Tolo
