/*
 * Encodes and decodes demo recordings at two levels: a byte-oriented file header read through a
 * bounds-checked cursor, and the bit-packed command stream written and read through Buffer's bit
 * calls. Each command is a gap from WriteTiming, a kind from WriteKind, then a payload whose width
 * depends on the kind. ReadHeader and SkipPayload read these back in that same order, so writer
 * and reader must change together. Length-prefixed payloads check their claimed size against the
 * bits left before reading. BuildFile and ParseFile lay out and split the same header fields, with
 * the marker block length-prefixed so the parser can step over it.
 */
#include "app/DemoStream.h"

#include "core/Buffer.h"

namespace Tolo {
namespace Demo {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kBooleanBits = 8;
constexpr int kLongBits = 32;
constexpr int kStringLengthBits = 16;

// Bits not yet read, clamped at zero so a read position past the data end counts as nothing left
// rather than a negative number.
int64_t BitsLeft(const Buffer& stream) {
    const int64_t left = static_cast<int64_t>(stream.GetDataLenBits()) - stream.mReadBitPos;
    return left > 0 ? left : 0;
}

// Moves only forward: a position already at or past the end is left alone.
void SkipToEnd(Buffer& stream) {
    if (stream.mReadBitPos < stream.GetDataLenBits())
        stream.mReadBitPos = stream.GetDataLenBits();
}

void SkipBits(Buffer& stream, int bits) { stream.ReadNumBits(bits, false); }

// Most significant byte first, and only the low bytes count: 0x0102 with bytes 2 gives 0x01, 0x02,
// and 0x12345 with bytes 2 gives 0x23, 0x45.
void WriteBigEndian(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (i * kBitsPerByte)));
}

// Reads the header fields in order; every read fails once the data runs out.
class HeaderReader {
public:
    HeaderReader(const unsigned char* data, size_t size) : mData(data), mSize(size) {}

    // Builds the value big-endian, matching WriteBigEndian; on a short read nothing is consumed
    // and *value is untouched.
    bool Read(uint32_t* value, int bytes) {
        if (Left() < static_cast<size_t>(bytes))
            return false;
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << kBitsPerByte) | mData[mPos++];
        *value = v;
        return true;
    }
    bool ReadText(size_t length, std::string* text) {
        if (Left() < length)
            return false;
        text->assign(reinterpret_cast<const char*>(mData + mPos), length);
        mPos += length;
        return true;
    }
    const unsigned char* Here() const { return mData + mPos; }
    // Unchecked: since Left() is unsigned, a skip past the end would wrap it, so callers check n
    // first, as ParseFile does with the block length.
    void Skip(size_t n) { mPos += n; }
    size_t Left() const { return mSize - mPos; }

private:
    const unsigned char* mData;
    size_t mSize;
    size_t mPos = 0;
};

constexpr char kInvalidFile[] = "Invalid demo file.";

} // namespace

void WriteTiming(Buffer& stream, int* lastUpdate, int updateCount) {
    // Example: *lastUpdate 0 and updateCount 40 write two fillers, moving it to 15 then 30, each a
    // full gap of 15 plus a long LONG_FILLER kind (10 bits); the final gap written is 10, and the
    // caller writes the real command's kind after it.
    while (updateCount - *lastUpdate > kMaxGap) {
        stream.WriteNumBits(kMaxGap, kGapBits);
        WriteKind(stream, false, LONG_FILLER);
        *lastUpdate += kMaxGap;
    }
    stream.WriteNumBits(updateCount - *lastUpdate, kGapBits);
    *lastUpdate = updateCount;
}

// The kind bit is 1 for short; the number must fit the chosen width, 0 to 1 for short commands and
// 0 to 31 for long ones.
void WriteKind(Buffer& stream, bool isShort, int number) {
    stream.WriteNumBits(isShort ? 1 : 0, 1);
    stream.WriteNumBits(number, isShort ? kShortNumberBits : kLongNumberBits);
}

// Reads the fields in the order WriteTiming and WriteKind write them; the kind bit picks how many
// number bits follow.
CommandHeader ReadHeader(Buffer& stream) {
    CommandHeader header;
    header.mGap = stream.ReadNumBits(kGapBits, false);
    header.mShort = stream.ReadNumBits(1, false) != 0;
    header.mNumber = stream.ReadNumBits(header.mShort ? kShortNumberBits : kLongNumberBits, false);
    return header;
}

bool HasCommandLeft(const Buffer& stream) {
    constexpr int kMinCommandBits = kGapBits + 1 + kLongNumberBits;
    return BitsLeft(stream) >= kMinCommandBits;
}

void WriteBytes(Buffer& stream, const unsigned char* data, size_t length) {
    stream.WriteLong(static_cast<uint32_t>(length));
    stream.WriteBytes(data, length);
}

bool ReadBytes(Buffer& stream, std::vector<unsigned char>* data) {
    data->clear();
    const uint32_t length = stream.ReadLong();
    // The length is widened to 64 bits before multiplying, so a damaged 32-bit value cannot
    // overflow; length 10, for example, needs 80 bits left after the length itself.
    if (static_cast<int64_t>(length) * kBitsPerByte > BitsLeft(stream)) {
        SkipToEnd(stream);
        return false;
    }
    data->resize(length);
    stream.ReadBytes(data->data(), length);
    return true;
}

void WriteStrings(Buffer& stream, const std::vector<std::string>& strings) {
    stream.WriteLong(static_cast<uint32_t>(strings.size()));
    for (const std::string& text : strings)
        stream.WriteString(text);
}

bool ReadStrings(Buffer& stream, std::vector<std::string>* strings) {
    strings->clear();
    const uint32_t count = stream.ReadLong();
    // Every string takes at least its length prefix.
    if (static_cast<int64_t>(count) * kStringLengthBits > BitsLeft(stream)) {
        SkipToEnd(stream);
        return false;
    }
    // The count was bounded by the bits left, so a damaged count cannot make this reserve huge; a
    // count that passes can still name strings longer than what remains.
    strings->reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        strings->push_back(stream.ReadString());
    return true;
}

void SkipPayload(Buffer& stream, const CommandHeader& header) {
    // Scratch targets for payloads that are read only to move past them.
    std::vector<unsigned char> bytes;
    std::vector<std::string> strings;
    if (header.mShort) {
        // A relative move is two 6-bit deltas (12 bits); any other short number is taken as a
        // button: one down bit and a 3-bit click count (4 bits).
        SkipBits(stream, header.mNumber == SHORT_MOUSE_MOVE ? 2 * kRelativeMoveBits : 1 + kClickCountBits);
        return;
    }
    switch (header.mNumber) {
    case LONG_MOUSE_POSITION:
        SkipBits(stream, 2 * kAbsolutePositionBits);
        break;
    // These results carry a single bit.
    case LONG_INPUT_FOCUS:
    case LONG_REGISTRY_WRITE:
    case LONG_REGISTRY_ERASE:
    case LONG_FILE_EXISTS:
    case LONG_FILE_WRITE:
        SkipBits(stream, 1);
        break;
    case LONG_APP_ACTIVE:
        SkipBits(stream, kBooleanBits);
        break;
    case LONG_KEY_DOWN:
    case LONG_KEY_UP:
        SkipBits(stream, kKeyBits);
        break;
    case LONG_KEY_CHAR:
        // A width bit picks an 8-bit or a 16-bit character.
        SkipBits(stream, stream.ReadNumBits(1, false) != 0 ? kWideCharBits : kCharBits);
        break;
    case LONG_REGISTRY_SUBKEYS:
        // A set flag bit means a result list follows.
        if (stream.ReadNumBits(1, false) != 0)
            ReadStrings(stream, &strings);
        break;
    case LONG_REGISTRY_READ:
        if (stream.ReadNumBits(1, false) != 0) {
            // A 32-bit value precedes the bytes.
            stream.ReadLong();
            ReadBytes(stream, &bytes);
        }
        break;
    case LONG_FILE_READ:
        if (stream.ReadNumBits(1, false) != 0)
            ReadBytes(stream, &bytes);
        break;
    case LONG_SYNC:
        // Sync always carries bytes; a damaged length moves the read position to the end, so
        // HasCommandLeft then reports no more commands.
        ReadBytes(stream, &bytes);
        break;
    case LONG_ASSERT_STRING:
        stream.ReadString();
        break;
    case LONG_ASSERT_INT:
        SkipBits(stream, kLongBits);
        break;
    case LONG_MOUSE_WHEEL:
        SkipBits(stream, kWheelBits);
        break;
    case LONG_REFRESH_RATE:
        // A boolean byte, then one more byte: 16 bits.
        SkipBits(stream, kBooleanBits + kBitsPerByte);
        break;
    default:
        break; // no payload
    }
}

std::vector<unsigned char> BuildFile(const File& file) {
    // The markers go into their own buffer first, so their byte length can be written ahead of
    // them and ParseFile can split the block off.
    Buffer markers;
    markers.WriteLong(static_cast<uint32_t>(file.mMarkers.size()));
    for (const Marker& marker : file.mMarkers) {
        markers.WriteString(marker.first);
        markers.WriteLong(static_cast<uint32_t>(marker.second));
    }

    // The version text's length has 16 bits; a longer text is cut so the length stays true.
    const size_t textLength = file.mProductVersion.size() > 0xFFFF ? 0xFFFF : file.mProductVersion.size();
    std::vector<unsigned char> out;
    // Order: magic, version, seed, text length, text, marker block length, block, total updates,
    // stream; the version written is always kVersion.
    WriteBigEndian(out, kMagic, 4);
    WriteBigEndian(out, kVersion, 4);
    WriteBigEndian(out, file.mSeed, 4);
    WriteBigEndian(out, static_cast<uint32_t>(textLength), 2);
    out.insert(out.end(), file.mProductVersion.begin(), file.mProductVersion.begin() + textLength);
    WriteBigEndian(out, static_cast<uint32_t>(markers.GetDataLen()), 4);
    out.insert(out.end(), markers.mData.begin(), markers.mData.end());
    WriteBigEndian(out, static_cast<uint32_t>(file.mTotalUpdates), 4);
    out.insert(out.end(), file.mStream.begin(), file.mStream.end());
    return out;
}

bool ParseFile(const unsigned char* data, size_t size, const std::string& productVersion, File* file,
               std::string* error) {
    *file = File();
    HeaderReader reader(data, size);
    uint32_t magic = 0;
    if (!reader.Read(&magic, 4) || magic != kMagic) {
        *error = kInvalidFile;
        return false;
    }
    uint32_t seed = 0;
    if (!reader.Read(&file->mVersion, 4) || !reader.Read(&seed, 4)) {
        *error = kInvalidFile;
        return false;
    }
    file->mSeed = seed;
    // Later failures return with mSeed and this flag already set.
    file->mSeedRead = true;

    uint32_t textLength = 0;
    // At most kMaxVersionTextLength bytes of text are read, whatever the stored length.
    if (!reader.Read(&textLength, 2) ||
        !reader.ReadText(textLength > kMaxVersionTextLength ? kMaxVersionTextLength : textLength,
                         &file->mProductVersion)) {
        *error = kInvalidFile;
        return false;
    }
    // The product version must match exactly; the message quotes the file's own text.
    if (file->mProductVersion != productVersion) {
        *error = "This demo file appears to be for '" + file->mProductVersion + "'";
        return false;
    }

    // Bytes after the version text, tracked so the marker block and the total can be checked
    // against what remains.
    int64_t rest = static_cast<int64_t>(reader.Left());
    if (file->mVersion >= kFirstVersionWithMarkers) {
        uint32_t blockLength = 0;
        // The block must leave room for the total and at least one byte of stream.
        if (!reader.Read(&blockLength, 4) || rest - 4 <= static_cast<int64_t>(blockLength)) {
            *error = kInvalidFile;
            return false;
        }
        Buffer block;
        block.SetData(reader.Here(), blockLength);
        reader.Skip(blockLength);
        const uint32_t count = block.ReadLong();
        for (uint32_t i = 0; i < count; ++i) {
            // A count larger than the entries present fails once the block is used up.
            if (block.AtEnd()) {
                *error = kInvalidFile;
                return false;
            }
            std::string name = block.ReadString();
            const int updates = static_cast<int>(block.ReadLong());
            file->mMarkers.emplace_back(std::move(name), updates);
        }
        // Now the bytes left after the block.
        rest -= 4 + static_cast<int64_t>(blockLength);
    }

    uint32_t total = 0;
    rest -= 4;
    // Fails unless the total is present and at least one stream byte follows it: 6 bytes left
    // after the block leave rest 2, a 2-byte stream, while 4 bytes leave rest 0 and fail.
    if (!reader.Read(&total, 4) || rest <= 0) {
        *error = kInvalidFile;
        return false;
    }
    file->mTotalUpdates = static_cast<int>(total);
    // Everything after the total is the command stream.
    file->mStream.assign(reader.Here(), reader.Here() + reader.Left());
    return true;
}

} // namespace Demo
} // namespace Tolo
