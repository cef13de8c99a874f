// MemoryImage's ties to the application object. Images made without an application
// (tools, tests) stay unregistered and use a clamp table of their own.
#include "graphics/MemoryImage.h"

#include "app/ToloAppBase.h"
#include "graphics/NativeDisplay.h"

#include <array>

namespace Tolo {

namespace {

// Built by the same rule as the application's table.
std::array<unsigned char, ToloAppBase::kAdditiveClampTableSize> MakeClampTable() {
    std::array<unsigned char, ToloAppBase::kAdditiveClampTableSize> table{};
    for (int i = 0; i < ToloAppBase::kAdditiveClampTableSize; ++i)
        table[i] = static_cast<unsigned char>(i < 255 ? i : 255);
    return table;
}

const std::array<unsigned char, ToloAppBase::kAdditiveClampTableSize> kStaticClampTable = MakeClampTable();

} // namespace

ToloAppBase* MemoryImage::DefaultApp() { return gToloAppBase; }

void MemoryImage::RegisterWithApp() {
    if (mApp != nullptr)
        mApp->AddMemoryImage(this);
}

void MemoryImage::UnregisterFromApp() {
    if (mApp == nullptr)
        return;
    // Both steps under the one lock, so the set and the textures never disagree.
    std::lock_guard<std::recursive_mutex> lock(mApp->mCritSect);
    mApp->RemoveMemoryImage(this);
    AppRemove3DData();
}

NativeDisplay* MemoryImage::AppDisplay() const { return mApp != nullptr ? mApp->mDisplay : nullptr; }

bool MemoryImage::AppIs3DAccelerated() const {
    const NativeDisplay* display = AppDisplay();
    return display != nullptr && display->mIs3D;
}

void MemoryImage::AppRemove3DData() {
    if (NativeDisplay* display = AppDisplay())
        display->Remove3DData(this);
}

const unsigned char* MemoryImage::AdditiveClampTable() const {
    return mApp != nullptr ? mApp->mAdditiveClampTable : kStaticClampTable.data();
}

} // namespace Tolo
