// The settings store's round trip: 10k writes, save, open, 10k reads; beside writing the
// same bytes with fwrite, fsync and rename and reading them back with fread.
#include "core/DataSync.h"
#include "core/ToloRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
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

void BM_PeerSameBytesThroughStdio(benchmark::State& state) {
    // The bytes our store writes for the same content.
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
    const std::vector<uint8_t> bytes(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen());
    RegistryFileReset();
    const std::string temp = StorePath() + ".tmp";
    std::vector<uint8_t> back(bytes.size());
    for (auto _ : state) {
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
    std::remove(StorePath().c_str());
}

} // namespace

BENCHMARK(BM_OursSettingsRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSameBytesThroughStdio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
