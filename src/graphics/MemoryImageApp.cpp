// MemoryImage's ties to the application object. Images made without an application
// (tools, tests) stay unregistered and use a clamp table of their own.
#include "graphics/MemoryImage.h"

#include <array>

namespace Tolo {

namespace {

// Entry i = min(i, 255): the sum of two channel values, saturated.
std::array<unsigned char, 512> MakeClampTable()
{
    std::array<unsigned char, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[i] = static_cast<unsigned char>(i < 255 ? i : 255);
    return table;
}

const std::array<unsigned char, 512> kStaticClampTable = MakeClampTable();

} // namespace

ToloAppBase* MemoryImage::DefaultApp()
{
    return nullptr;
}

void MemoryImage::RegisterWithApp() {}

void MemoryImage::UnregisterFromApp() {}

NativeDisplay* MemoryImage::AppDisplay() const
{
    return nullptr;
}

bool MemoryImage::AppIs3DAccelerated() const
{
    return false;
}

void MemoryImage::AppRemove3DData() {}

const unsigned char* MemoryImage::AdditiveClampTable() const
{
    return kStaticClampTable.data();
}

} // namespace Tolo
