// The demo file and its command stream: the big-endian file header with markers, and the
// bit-packed commands (a 4-bit update gap, a kind bit and a 1- or 5-bit number) that the
// application records and replays. Kept apart from the application so it can be checked alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

class Buffer;

namespace Demo {

constexpr uint32_t kMagic = 0x42BEEF78;
constexpr uint32_t kVersion = 2;
// Files before this version have no marker block.
constexpr uint32_t kFirstVersionWithMarkers = 2;
constexpr int kMaxVersionTextLength = 255;

constexpr int kGapBits = 4;
constexpr int kMaxGap = 15;
constexpr int kShortNumberBits = 1;
constexpr int kLongNumberBits = 5;
constexpr int kRelativeMoveBits = 6;
// A pointer move within this distance on both axes is written as a relative move.
constexpr int kMaxRelativeMove = 31;
constexpr int kAbsolutePositionBits = 12;
constexpr int kClickCountBits = 3;
constexpr int kKeyBits = 8;
constexpr int kCharBits = 8;
constexpr int kWideCharBits = 16;
constexpr int kWheelBits = 8;

enum ShortCommand {
    SHORT_MOUSE_MOVE = 0,   // dx, dy
    SHORT_MOUSE_BUTTON = 1, // down bit, click count
};

enum LongCommand {
    LONG_MOUSE_POSITION = 0,
    LONG_INPUT_FOCUS = 1,
    LONG_APP_ACTIVE = 2,
    LONG_KEY_DOWN = 3,
    LONG_KEY_UP = 4,
    LONG_KEY_CHAR = 5,
    LONG_CLOSE = 6,
    LONG_MOUSE_ENTER = 7,
    LONG_MOUSE_EXIT = 8,
    LONG_LOADING_COMPLETE = 9,
    LONG_REGISTRY_SUBKEYS = 10,
    LONG_REGISTRY_READ = 11,
    LONG_REGISTRY_WRITE = 12,
    LONG_REGISTRY_ERASE = 13,
    LONG_FILE_EXISTS = 14,
    LONG_FILE_READ = 15,
    LONG_FILE_WRITE = 16,
    LONG_SYNC = 18,
    LONG_ASSERT_STRING = 19,
    LONG_ASSERT_INT = 20,
    LONG_MOUSE_WHEEL = 21,
    LONG_REFRESH_RATE = 23,
    LONG_FILLER = 31,
};

struct CommandHeader {
    int mGap = 0;
    bool mShort = false;
    int mNumber = 0;
};

// Writes the gap from *lastUpdate to updateCount (fillers of kMaxGap while it is larger)
// and moves *lastUpdate to updateCount.
void WriteTiming(Buffer& stream, int* lastUpdate, int updateCount);
void WriteKind(Buffer& stream, bool isShort, int number);
CommandHeader ReadHeader(Buffer& stream);
// Whether another whole command can follow. The smallest one (a long command without
// payload, or a button) takes 10 bits, so the at most 7 zero bits that fill the last byte
// of a stream read back from a file are no command.
bool HasCommandLeft(const Buffer& stream);

// Length-prefixed payloads. A count or length larger than what is left of the stream is
// damage: the read position moves to the end and the read gives false with nothing read.
void WriteBytes(Buffer& stream, const unsigned char* data, size_t length);
bool ReadBytes(Buffer& stream, std::vector<unsigned char>* data);
void WriteStrings(Buffer& stream, const std::vector<std::string>& strings);
bool ReadStrings(Buffer& stream, std::vector<std::string>* strings);
// Consumes the payload of a recorded result (the commands that only sync reads take).
void SkipPayload(Buffer& stream, const CommandHeader& header);

using Marker = std::pair<std::string, int>;

struct File {
    uint32_t mVersion = kVersion;
    uint32_t mSeed = 0;
    bool mSeedRead = false; // set once parsing got past the seed
    std::string mProductVersion;
    std::vector<Marker> mMarkers;
    int mTotalUpdates = 0;
    std::vector<unsigned char> mStream;
};

// The bytes of a version-kVersion file (file.mVersion is not used).
std::vector<unsigned char> BuildFile(const File& file);
// Checks and splits a whole file; on failure *error holds the text to show.
bool ParseFile(const unsigned char* data, size_t size, const std::string& productVersion, File* file,
               std::string* error);

} // namespace Demo
} // namespace Tolo
