// Reads damaged streams (saved files, demo streams) field by field and in the printable form.
#include "core/Buffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolo::Buffer buffer;
    buffer.SetData(data, size);
    const int64_t storedBits = static_cast<int64_t>(size) * 8;

    // The stream itself chooses which field comes next, as a reader of a damaged file would
    // meet any field at any bit position.
    for (int step = 0; step < 256 && !buffer.AtEnd(); ++step) {
        switch (buffer.ReadNumBits(4, false)) {
        case 0:
            buffer.ReadNumBits(buffer.ReadNumBits(6, false), true);
            break;
        case 1:
            buffer.ReadByte();
            break;
        case 2:
            buffer.ReadShort();
            break;
        case 3:
            buffer.ReadLong();
            break;
        case 4:
            buffer.ReadBoolean();
            break;
        case 5:
            buffer.ReadString();
            break;
        case 6:
            buffer.ReadLine();
            break;
        case 7: {
            std::vector<unsigned char> block;
            buffer.ReadBuffer(block);
            if (block.size() > size)
                std::abort();
            break;
        }
        case 8:
            buffer.ReadUTF8String();
            break;
        default: {
            unsigned char bytes[8];
            buffer.ReadBytes(bytes, sizeof bytes);
            break;
        }
        }
        if (buffer.mReadBitPos > storedBits + 8)
            std::abort();
    }
    buffer.UTF8ToWideString();
    buffer.GetCRC32(0);

    Tolo::Buffer web;
    if (web.FromWebString(std::string(reinterpret_cast<const char*>(data), size)) &&
        web.ToWebString() != std::string(reinterpret_cast<const char*>(data), size) && size > 8) {
        // Only the bits beyond the size in the last character may differ.
        Tolo::Buffer again;
        if (!again.FromWebString(web.ToWebString()) || again.mData != web.mData)
            std::abort();
    }
    return 0;
}
