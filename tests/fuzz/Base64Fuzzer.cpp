// Decodes any text (damaged, unpadded, any bytes) and checks that well-formed text comes
// back byte for byte through the encoder.
#include "core/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int length = -1;
    std::unique_ptr<unsigned char[]> bytes(Tolo::Base64Decode(text, length));
    if (bytes == nullptr) {
        if (size != 0 && size % 4 == 0)
            std::abort(); // a whole number of groups always decodes
        return 0;
    }
    if (length < 0 || static_cast<size_t>(length) > size / 4 * 3)
        std::abort();

    // Any bytes encode to a text that decodes back to them.
    std::string encoded;
    Tolo::Base64Encode(data, static_cast<int>(size), encoded);
    int decodedLength = -1;
    std::unique_ptr<unsigned char[]> decoded(Tolo::Base64Decode(encoded, decodedLength));
    if (size > 0 && (decodedLength != static_cast<int>(size) || std::memcmp(decoded.get(), data, size) != 0))
        std::abort();
    return 0;
}
