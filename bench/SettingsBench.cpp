// The settings store's round trip: 10k writes, save, open, 10k reads. Its fair peer is a
// store of its own on a standard hash map of string keys: the same keyed work, its map
// written out as a file (each key and value, length-prefixed) with fsync and rename, read
// back and parsed into a new map. Two more peers are kept for reference and have no goal:
// the hash map writing and reading our file's bytes without building or parsing them (the
// keyed work alone: our store also builds its file from its tree and parses it back, which
// this peer never does), and the bytes alone through stdio, whose time is the disk's.
#include "core/DataSync.h"
#include "core/ToloRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kValues = 10000;

const std::string& StorePath() {
    static const std::string path = "/tmp/tolo-settingsbench-" + std::to_string(getpid()) + ".bin";
    return path;
}

struct Names {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    Names() {
        for (int i = 0; i < kValues; ++i) {
            keys.push_back("Software/Studio/Game/Profile" + std::to_string(i % 40));
            values.push_back("Setting" + std::to_string(i));
        }
    }
};

const Names& AllNames() {
    static const Names names;
    return names;
}

void BM_OursSettingsRoundTrip(benchmark::State& state) {
    const Names& names = AllNames();
    for (auto _ : state) {
        std::remove(StorePath().c_str());
        RegistryFileReset();
        RegistryFileOpen(StorePath());
        for (int i = 0; i < kValues; ++i) {
            const uint32_t v = static_cast<uint32_t>(i);
            ToloRegistryWrite(names.keys[i], names.values[i], 4, reinterpret_cast<const uint8_t*>(&v), 4);
        }
        RegistryFileClose();
        RegistryFileReset();
        RegistryFileOpen(StorePath());
        uint32_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            uint32_t type = 0, v = 0, length = 4;
            ToloRegistryRead(names.keys[i], names.values[i], &type, reinterpret_cast<uint8_t*>(&v), &length);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    RegistryFileReset();
    std::remove(StorePath().c_str());
}

// The bytes our store writes for the 10k values.
std::vector<uint8_t> StoreBytes() {
    const Names& names = AllNames();
    RegistryFileReset();
    std::remove(StorePath().c_str());
    RegistryFileOpen(StorePath());
    for (int i = 0; i < kValues; ++i) {
        const uint32_t v = static_cast<uint32_t>(i);
        ToloRegistryWrite(names.keys[i], names.values[i], 4, reinterpret_cast<const uint8_t*>(&v), 4);
    }
    DataSync sync;
    sync.OpenWriter(1024);
    RegSyncState(sync);
    std::vector<uint8_t> bytes(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen());
    RegistryFileReset();
    std::remove(StorePath().c_str());
    return bytes;
}

// Writes the bytes to a temporary file, flushed to the disk, renames it over the store and
// reads it back.
void WriteAndReadBack(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& back) {
    const std::string temp = StorePath() + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
    std::rename(temp.c_str(), StorePath().c_str());
    f = std::fopen(StorePath().c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(back.data(), 1, back.size(), f));
    std::fclose(f);
}

using PeerMap = std::unordered_map<std::string, uint32_t>;

// The peers' keyed work: every value written under its key path and value name, then every
// one read back and summed.
void WriteAllValues(PeerMap& values, std::string& key) {
    const Names& names = AllNames();
    for (int i = 0; i < kValues; ++i) {
        key.assign(names.keys[i]).append(1, '\\').append(names.values[i]);
        values[key] = static_cast<uint32_t>(i);
    }
}

uint32_t SumAllValues(const PeerMap& values, std::string& key) {
    const Names& names = AllNames();
    uint32_t sum = 0;
    for (int i = 0; i < kValues; ++i) {
        key.assign(names.keys[i]).append(1, '\\').append(names.values[i]);
        const auto found = values.find(key);
        sum += found != values.end() ? found->second : 0;
    }
    return sum;
}

void BM_PeerHashMapSameBytes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = StoreBytes();
    std::vector<uint8_t> back(bytes.size());
    std::string key;
    for (auto _ : state) {
        PeerMap values;
        WriteAllValues(values, key);
        WriteAndReadBack(bytes, back);
        benchmark::DoNotOptimize(SumAllValues(values, key));
    }
    std::remove(StorePath().c_str());
}

// The hash map as a file: per entry the key's length, the key and the value, 32-bit
// lengths and values in the processor's order.
void WriteMap(const PeerMap& values, std::vector<uint8_t>& out) {
    out.clear();
    for (const auto& entry : values) {
        const uint32_t length = static_cast<uint32_t>(entry.first.size());
        const auto* lengthBytes = reinterpret_cast<const uint8_t*>(&length);
        const auto* valueBytes = reinterpret_cast<const uint8_t*>(&entry.second);
        out.insert(out.end(), lengthBytes, lengthBytes + 4);
        out.insert(out.end(), entry.first.begin(), entry.first.end());
        out.insert(out.end(), valueBytes, valueBytes + 4);
    }
}

void ReadMap(const std::vector<uint8_t>& in, PeerMap& values) {
    values.clear();
    size_t at = 0;
    while (at + 4 <= in.size()) {
        uint32_t length = 0;
        std::memcpy(&length, in.data() + at, 4);
        at += 4;
        if (at + length + 4 > in.size())
            break;
        std::string key(reinterpret_cast<const char*>(in.data() + at), length);
        at += length;
        uint32_t value = 0;
        std::memcpy(&value, in.data() + at, 4);
        at += 4;
        values.emplace(std::move(key), value);
    }
}

void BM_PeerHashMapStore(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> back;
    std::string key;
    for (auto _ : state) {
        PeerMap values;
        WriteAllValues(values, key);
        WriteMap(values, bytes);
        back.resize(bytes.size());
        WriteAndReadBack(bytes, back);
        PeerMap opened;
        ReadMap(back, opened);
        benchmark::DoNotOptimize(SumAllValues(opened, key));
    }
    std::remove(StorePath().c_str());
}

void BM_PeerSameBytesThroughStdio(benchmark::State& state) {
    const std::vector<uint8_t> bytes = StoreBytes();
    std::vector<uint8_t> back(bytes.size());
    for (auto _ : state)
        WriteAndReadBack(bytes, back);
    std::remove(StorePath().c_str());
}

} // namespace

BENCHMARK(BM_OursSettingsRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerHashMapStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerHashMapSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSameBytesThroughStdio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
