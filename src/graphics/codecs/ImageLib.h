// Image file readers and writers: turn PNG, JPEG, GIF and TGA files into plain 32-bit
// ARGB bitmaps, merge separate greyscale alpha files, and write bitmaps back out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tolo {
namespace ImageLib {

// A decoded bitmap: mWidth x mHeight pixels, rows from the top, each 0xAARRGGBB.
class Image {
public:
    Image() = default;
    virtual ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Replaces the pixels with width x height zeroed (transparent black) ones, or left
    // unset for a reader that writes every pixel before handing the image out; false when
    // the size is not positive, holds more than kMaxImagePixels or the memory cannot be had.
    bool Allocate(int width, int height, bool zeroed = true);
    // Hands the pixel array to the caller (to free with delete[]), leaving the image empty.
    uint32_t* ReleaseBits();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t* GetBits() const { return mBits; }

    int mWidth = 0;
    int mHeight = 0;
    // Owned; allocated with new[] and one word longer than the pixels, so that a software
    // image can take the array over and put its end mark in that word.
    uint32_t* mBits = nullptr;
};

// Largest width or height any reader accepts, and most pixels in all (4096 x 4096, far
// beyond any picture the game draws): a header declaring more is refused before memory is
// reserved for it, so a file of a few bytes cannot make a reader take hundreds of megabytes.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 1LL << 24;

// Whether a reader may go on with a picture whose header declares width x height: false
// for a size that is not positive, and for one over the limits above, which is also told
// on stderr with the format's name and the declared size.
bool DeclaredSizeAllowed(const char* format, long long width, long long height);

// Settings.
extern bool gAutoLoadAlpha;         // allows the alpha-file merge of GetImage
extern uint32_t gAlphaComposeColor; // 0xRRGGBB given to an image made from an alpha file alone
extern bool gIgnoreJPEG2000Alpha;   // kept for callers that set it; nothing reads it

using Decoder = Image* (*)(const std::string& path);

void EnableAllDecoders();
void EnableJPGDecoder();
void EnableJPGSmallDecoder();
void EnableGIFDecoder();
void EnablePNGDecoder();
void EnableJP2Decoder();
void EnableTGADecoder();

// The single entry for loading: picks decoders by extension (all of them when the path
// has none) and, when asked, merges the alpha file "_name" or "base_" into the result.
Image* GetImage(const std::string& path, bool lookForAlpha = true);

// Readers: a new bitmap owned by the caller, or null.
Image* GetTGAImage(const std::string& path);
Image* GetGIFImage(const std::string& path);
Image* GetPNGImage(const std::string& path);
Image* GetJPEGImage(const std::string& path);
Image* GetJPEG2000Image(const std::string& path);   // no JPEG 2000 decoder: always null
Image* GetJPEGImage_Small(const std::string& path); // always null

// The same readers over bytes already in memory.
Image* DecodeTGAImage(const unsigned char* data, size_t size);
Image* DecodeGIFImage(const unsigned char* data, size_t size);
Image* DecodePNGImage(const unsigned char* data, size_t size);
Image* DecodeJPEGImage(const unsigned char* data, size_t size);

// Writers replace the file only once it is completely written; false leaves any
// earlier file untouched.
bool WritePNGImage(const std::string& path, Image* image);
bool WriteTGAImage(const std::string& path, Image* image);
bool WriteJPEGImage(const std::string& path, Image* image);
bool WriteBMPImage(const std::string& path, Image* image); // always false

void InitJPEG2000();
void CloseJPEG2000();

// Reads a whole file; false (bytes empty) when it cannot be opened or read, or when memory
// for it cannot be had.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);

} // namespace ImageLib
} // namespace Tolo
