// The settings store's round trip: 10k writes, save, open, 10k reads. Its fair peer does the
// same keyed work on a standard hash map of string keys and writes and reads the same bytes
// with fsync and rename; the disk-only peer, kept for reference, writes and reads the bytes
// alone, so its time is the disk's.
#include "core/DataSync.h"
#include "core/ToloRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

void BM_PeerHashMapSameBytes(benchmark::State& state) {
    const Names& names = AllNames();
    const std::vector<uint8_t> bytes = StoreBytes();
    std::vector<uint8_t> back(bytes.size());
    std::string key;
    for (auto _ : state) {
        std::unordered_map<std::string, uint32_t> values;
        for (int i = 0; i < kValues; ++i) {
            key.assign(names.keys[i]).append(1, '\\').append(names.values[i]);
            values[key] = static_cast<uint32_t>(i);
        }
        WriteAndReadBack(bytes, back);
        uint32_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            key.assign(names.keys[i]).append(1, '\\').append(names.values[i]);
            const auto found = values.find(key);
            sum += found != values.end() ? found->second : 0;
        }
        benchmark::DoNotOptimize(sum);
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
BENCHMARK(BM_PeerHashMapSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSameBytesThroughStdio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
