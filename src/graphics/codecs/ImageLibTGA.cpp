// Uncompressed 32-bit true-colour TGA files with a top-left origin, the only kind the
// game writes and reads.
#include "graphics/codecs/ImageLib.h"

#include "core/AtomicFile.h"

#include <memory>

namespace Tolo {
namespace ImageLib {

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kIdLengthOffset = 0;
constexpr size_t kImageTypeOffset = 2;
constexpr size_t kWidthOffset = 12;
constexpr size_t kHeightOffset = 14;
constexpr size_t kDepthOffset = 16;
constexpr size_t kDescriptorOffset = 17;
constexpr unsigned char kTrueColor = 2;
constexpr unsigned char kDepth = 32;
constexpr unsigned char kDescriptor = 0x28; // 8 alpha bits, top-left origin
constexpr size_t kBytesPerPixel = 4;
constexpr int kMaxFieldValue = 0xFFFF;

// This reads a little-endian 16-bit field, so sizes range from 0 to 65535.
unsigned ReadLE16(const unsigned char* p) { return p[0] | (p[1] << 8); }

void WriteLE16(unsigned char* p, unsigned value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

// Decodes the layout that WriteTGAImage produces. The returned image belongs to the caller.
Image* DecodeTGAImage(const unsigned char* data, size_t size) {
    if (!data || size < kHeaderSize)
        return nullptr;
    // Only type 2 (uncompressed true colour), 32 bits per pixel and this exact descriptor are
    // accepted. Any other TGA, including one with a bottom-left origin, is refused.
    if (data[kImageTypeOffset] != kTrueColor || data[kDepthOffset] != kDepth || data[kDescriptorOffset] != kDescriptor)
        return nullptr;
    const int width = static_cast<int>(ReadLE16(data + kWidthOffset));
    const int height = static_cast<int>(ReadLE16(data + kHeightOffset));
    if (!DeclaredSizeAllowed("TGA", width, height))
        return nullptr;

    // An image ID, when present, sits between the header and the pixels.
    const size_t start = kHeaderSize + data[kIdLengthOffset];
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The check divides so that width * height * 4 cannot overflow. Bytes past the pixels, such as
    // any trailing data, are ignored.
    if (size < start || (size - start) / kBytesPerPixel < count)
        return nullptr;

    std::unique_ptr<Image> image(new Image);
    if (!image->Allocate(width, height))
        return nullptr;
    const unsigned char* p = data + start;
    // Each pixel is stored as B, G, R, A bytes. For example, the bytes 10 20 30 FF become
    // 0xFF302010.
    for (size_t i = 0; i < count; ++i, p += kBytesPerPixel)
        image->mBits[i] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return image.release();
}

Image* GetTGAImage(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return DecodeTGAImage(bytes.data(), bytes.size());
}

bool WriteTGAImage(const std::string& path, Image* image) {
    // The sizes must fit the 16-bit width and height fields of the header.
    if (!image || !image->mBits || image->mWidth <= 0 || image->mHeight <= 0 || image->mWidth > kMaxFieldValue ||
        image->mHeight > kMaxFieldValue)
        return false;

    const size_t count = static_cast<size_t>(image->mWidth) * static_cast<size_t>(image->mHeight);
    // The buffer is zero-filled, so the ID length, colour map fields and origin are 0 and no image
    // ID is written.
    std::vector<unsigned char> bytes(kHeaderSize + count * kBytesPerPixel, 0);
    bytes[kImageTypeOffset] = kTrueColor;
    WriteLE16(&bytes[kWidthOffset], static_cast<unsigned>(image->mWidth));
    WriteLE16(&bytes[kHeightOffset], static_cast<unsigned>(image->mHeight));
    bytes[kDepthOffset] = kDepth;
    bytes[kDescriptorOffset] = kDescriptor;
    unsigned char* p = &bytes[kHeaderSize];
    // This mirrors the decoder's packing: each 0xAARRGGBB word goes out as B, G, R, A bytes, so a
    // written file decodes back to the same words.
    for (size_t i = 0; i < count; ++i, p += kBytesPerPixel) {
        const uint32_t pixel = image->mBits[i];
        p[0] = static_cast<unsigned char>(pixel);       // blue
        p[1] = static_cast<unsigned char>(pixel >> 8);  // green
        p[2] = static_cast<unsigned char>(pixel >> 16); // red
        p[3] = static_cast<unsigned char>(pixel >> 24); // alpha
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace ImageLib
} // namespace Tolo
