#include "graphics/NativeDisplay.h"

#include "graphics/X3DInterface.h"

namespace Tolo {

NativeDisplay::~NativeDisplay()
{
    delete m3DInterface;
}

bool NativeDisplay::Is3DRecommended()
{
    return false;
}

Image* NativeDisplay::GetScreenImage()
{
    return nullptr;
}

std::string NativeDisplay::ResultToString(int result)
{
    // RESULT_3D_INIT_FAIL has no text of its own.
    static const char* const kNames[] = {"RESULT_OK", "RESULT_FAIL", "RESULT_DD_CREATE_FAIL", "RESULT_SURFACE_FAIL",
                                         "RESULT_EXCLUSIVE_FAIL", "RESULT_DISPCHANGE_FAIL",
                                         "RESULT_INVALID_COLORDEPTH"};
    if (result < 0 || result >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
        return "RESULT_UNKNOWN";
    return kNames[result];
}

void NativeDisplay::Remove3DData(MemoryImage* image)
{
    if (m3DInterface != nullptr)
        m3DInterface->RemoveMemoryImage(image);
}

} // namespace Tolo
