#include "graphics/codecs/ImageLib.h"

#include "core/ToloCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolo {
namespace ImageLib {

bool gAutoLoadAlpha = true;
uint32_t gAlphaComposeColor = 0xFFFFFF;
bool gIgnoreJPEG2000Alpha = true;

namespace {

Decoder gJPGDecoder = nullptr;
Decoder gGIFDecoder = nullptr;
Decoder gPNGDecoder = nullptr;
Decoder gJP2Decoder = nullptr;
Decoder gTGADecoder = nullptr;

struct ExtensionEntry {
    const char* extension;
    Decoder* decoder;
};

// The order matters: a path without an extension takes the first of these that loads.
const ExtensionEntry kExtensions[] = {
    {".tga", &gTGADecoder}, {".jpg", &gJPGDecoder}, {".png", &gPNGDecoder},
    {".gif", &gGIFDecoder}, {".j2k", &gJP2Decoder}, {".jp2", &gJP2Decoder},
};

constexpr uint32_t kAlphaShift = 24;
constexpr uint32_t kRGBMask = 0x00FFFFFF;
constexpr uint32_t kBlueMask = 0xFF;

// A path as the loader reads it: either separator may be used, whichever comes last ends
// the folder; a dot in the name (not in a folder's) starts the extension.
struct PathParts {
    std::string::size_type nameStart;
    std::string extension; // with its dot; empty when the name has none
    std::string base;      // the path without its extension
};

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    const std::string::size_type slash = path.find_last_of("\\/");
    parts.nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string::size_type dot = path.rfind('.');
    parts.base = path;
    if (dot != std::string::npos && dot >= parts.nameStart) {
        parts.extension = path.substr(dot);
        parts.base = path.substr(0, dot);
    }
    return parts;
}

// Visits, in the order they are tried, the files a load of path may read and the decoder of
// each: the named file when the name has an extension we know, else the name with each of
// ours. Stops at the first visit that returns true, and says whether one did.
template <class Visit>
bool ForEachCandidate(const PathParts& parts, const std::string& path, Visit visit) {
    for (const ExtensionEntry& entry : kExtensions) {
        if (!parts.extension.empty() && stricmp(parts.extension.c_str(), entry.extension) != 0)
            continue;
        if (!*entry.decoder)
            continue;
        // A named file is opened under its own name, so "pic.PNG" loads on a file
        // system that tells letter cases apart.
        if (visit(parts.extension.empty() ? parts.base + entry.extension : path, *entry.decoder))
            return true;
    }
    return false;
}

// Whether the decoder can load anything at all: the stand-ins for readers we do not have
// never open a file.
bool DecoderReadsFiles(Decoder decoder) { return decoder != GetJPEG2000Image && decoder != GetJPEGImage_Small; }

// False only when no file GetImage(path) would try is there: any doubt (an error other
// than a missing file) answers true, and the files are tried.
bool AnyCandidateMayExist(const std::string& path) {
    return ForEachCandidate(SplitPath(path), path, [](const std::string& file, Decoder decoder) {
        if (!DecoderReadsFiles(decoder))
            return false;
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
    });
}

} // namespace

Image::~Image() { delete[] mBits; }

bool Image::Allocate(int width, int height, bool zeroed) {
    delete[] mBits;
    mBits = nullptr;
    mWidth = 0;
    mHeight = 0;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxImagePixels)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    mBits = new (std::nothrow) uint32_t[count + 1];
    if (!mBits)
        return false;
    if (zeroed)
        std::memset(mBits, 0, count * sizeof(uint32_t));
    mBits[count] = 0;
    mWidth = width;
    mHeight = height;
    return true;
}

bool DeclaredSizeAllowed(const char* format, long long width, long long height) {
    if (width <= 0 || height <= 0)
        return false;
    if (width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels)
        return true;
    std::fprintf(stderr,
                 "A %s picture declaring %lld x %lld pixels is refused: a picture may be at most %d pixels wide or "
                 "high and %lld pixels in all\n",
                 format, width, height, kMaxImageSide, kMaxImagePixels);
    return false;
}

uint32_t* Image::ReleaseBits() {
    uint32_t* bits = mBits;
    mBits = nullptr;
    mWidth = 0;
    mHeight = 0;
    return bits;
}

void EnableAllDecoders() {
    gJPGDecoder = GetJPEGImage;
    gGIFDecoder = GetGIFImage;
    gPNGDecoder = GetPNGImage;
    gJP2Decoder = GetJPEG2000Image;
    gTGADecoder = GetTGAImage;
}

void EnableJPGDecoder() { gJPGDecoder = GetJPEGImage; }
void EnableJPGSmallDecoder() { gJPGDecoder = GetJPEGImage_Small; }
void EnableGIFDecoder() { gGIFDecoder = GetGIFImage; }
void EnablePNGDecoder() { gPNGDecoder = GetPNGImage; }
void EnableJP2Decoder() { gJP2Decoder = GetJPEG2000Image; }
void EnableTGADecoder() { gTGADecoder = GetTGAImage; }

Image* GetJPEG2000Image(const std::string&) { return nullptr; }
Image* GetJPEGImage_Small(const std::string&) { return nullptr; }
bool WriteBMPImage(const std::string&, Image*) { return false; }
void InitJPEG2000() {}
void CloseJPEG2000() {}

namespace {

// The rest of the open file into bytes; throws when the buffer cannot be had.
bool ReadOpenFile(int file, std::vector<unsigned char>& bytes) {
    // Read straight into a buffer of the file's size, one byte over so the read that finds
    // the end needs no growth; the size is only a first guess, as a file may change while
    // it is read, so the reading goes on to the end whatever it said.
    constexpr size_t kChunk = 65536;
    struct stat info {};
    size_t capacity = kChunk;
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        capacity = static_cast<size_t>(info.st_size) + 1;
    bytes.resize(capacity);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() + kChunk);
        const ssize_t n = ::read(file, bytes.data() + got, bytes.size() - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            return false;
        }
    }
    bytes.resize(got);
    return true;
}

} // namespace

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    bool ok = false;
    // A buffer the memory cannot hold (a huge or sparse file) fails the reading like any
    // other error: the readers run on the loading thread, where a throw ends the program.
    try {
        ok = ReadOpenFile(file, bytes);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ::close(file);
    if (!ok)
        std::vector<unsigned char>().swap(bytes);
    return ok;
}

Image* GetImage(const std::string& path, bool lookForAlpha) {
    if (!gAutoLoadAlpha)
        lookForAlpha = false;

    const PathParts parts = SplitPath(path);

    std::unique_ptr<Image> image;
    ForEachCandidate(parts, path, [&image](const std::string& file, Decoder decoder) {
        image.reset(decoder(file));
        return image != nullptr;
    });

    if (!lookForAlpha)
        return image.release();

    // Nearly every picture has no alpha file, and a failed open costs a file-table entry
    // besides the path walk: the names are first only looked up, and opened when one is
    // there. The look-up is made as the picture loads, as the opening was, so a file
    // added while a group loads is found by every picture read after it.
    const std::string prefixed = path.substr(0, parts.nameStart) + "_" + path.substr(parts.nameStart);
    const std::string suffixed = parts.base + "_";
    if (!AnyCandidateMayExist(prefixed) && !AnyCandidateMayExist(suffixed))
        return image.release();

    std::unique_ptr<Image> alpha(GetImage(prefixed, false));
    if (!alpha)
        alpha.reset(GetImage(suffixed, false));
    if (!alpha)
        return image.release();

    const size_t alphaCount = static_cast<size_t>(alpha->mWidth) * static_cast<size_t>(alpha->mHeight);
    if (image) {
        if (image->mWidth == alpha->mWidth && image->mHeight == alpha->mHeight) {
            for (size_t i = 0; i < alphaCount; ++i)
                image->mBits[i] = (image->mBits[i] & kRGBMask) | ((alpha->mBits[i] & kBlueMask) << kAlphaShift);
        }
        return image.release();
    }

    // An alpha file alone: a mask in the compose colour.
    const uint32_t rgb = gAlphaComposeColor & kRGBMask;
    for (size_t i = 0; i < alphaCount; ++i)
        alpha->mBits[i] = rgb | ((alpha->mBits[i] & kBlueMask) << kAlphaShift);
    return alpha.release();
}

} // namespace ImageLib
} // namespace Tolo
