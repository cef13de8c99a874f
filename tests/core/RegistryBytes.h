// Byte builders for settings-store files written out by hand in tests: little-endian Longs,
// length-prefixed names, and runs joined in order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

using Bytes = std::vector<uint8_t>;

inline Bytes LongBytes(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

inline Bytes Str(const std::string& s) {
    Bytes b = {uint8_t(s.size()), uint8_t(s.size() >> 8)};
    for (char c : s)
        b.push_back(static_cast<uint8_t>(c));
    return b;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace test
} // namespace Tolo
