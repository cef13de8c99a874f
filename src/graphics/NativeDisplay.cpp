#include "graphics/NativeDisplay.h"

#include "graphics/X3DInterface.h"

namespace Tolo {

NativeDisplay::~NativeDisplay()
{
    delete m3DInterface;
}

void NativeDisplay::Remove3DData(MemoryImage* image)
{
    if (m3DInterface != nullptr)
        m3DInterface->RemoveMemoryImage(image);
}

} // namespace Tolo
