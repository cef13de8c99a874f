// What the settings-store tests share: byte builders for files written out by hand
// (little-endian Longs, length-prefixed names, runs joined in order) and a fixture giving
// each test a store file of its own in a fresh folder.
#pragma once

#include "core/ToloRegistry.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

using Bytes = std::vector<uint8_t>;

// The flag byte of a key in the file: it has subkeys, values; a value's type byte.
constexpr uint8_t kSubKeys = 0x01;
constexpr uint8_t kValues = 0x02;
constexpr uint8_t kTypeString = 0x01;

inline Bytes BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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

class RegistryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryFileReset();
        std::string dir = (std::filesystem::temp_directory_path() / "registry-test-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(dir.data()));
        mDir = dir;
        mPath = mDir + "/registry.bin";
    }
    void TearDown() override {
        RegistryFileReset();
        std::system(("rm -rf '" + mDir + "'").c_str());
    }

    Bytes FileBytes() const { return BytesOf(mPath); }
    void SetFile(const Bytes& bytes) const { WriteFile(mPath, bytes); }

    std::string mDir;
    std::string mPath;
};

} // namespace test
} // namespace Tolo
