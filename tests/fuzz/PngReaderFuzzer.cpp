// Feeds arbitrary bytes to the PNG reader: it must return a bitmap or null, never crash.
#include "graphics/codecs/ImageLib.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<Tolo::ImageLib::Image> image(Tolo::ImageLib::DecodePNGImage(data, size));
    if (image) {
        // Touch the last pixel so a bitmap smaller than it claims shows up.
        const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
        volatile uint32_t last = image->GetBits()[count - 1];
        (void)last;
    }
    return 0;
}
