// Reading a serialised vector<int> of a million elements beside the floor: allocating the
// vector and copying the same bytes into it.
#include "core/DataSync.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Tolo;

namespace {

// One million elements, so each serialised buffer holds four million bytes of element data.
constexpr int kCount = 1000000;

std::vector<std::uint8_t> SerialisedInts() {
    std::vector<int> values(kCount);
    for (int i = 0; i < kCount; ++i)
        values[i] = i * 2654435761u >> 3;
    DataSync writer;
    // Sized for four bytes per element plus sixteen spare bytes for whatever the writer puts
    // before the elements.
    writer.OpenWriter(kCount * 4 + 16);
    DataSync_SyncSTLVectorImpl(writer, values, DataSyncFunc_SyncInt());
    return std::vector<std::uint8_t>(writer.GetDataPtr(), writer.GetDataPtr() + writer.GetDataLen());
}

void BM_OursReadIntVector(benchmark::State& state) {
    const std::vector<std::uint8_t> data = SerialisedInts();
    for (auto _ : state) {
        DataSync reader;
        // The reader is opened afresh every iteration, so each run reads from the start of the
        // same bytes.
        reader.OpenReader(data.data(), static_cast<int>(data.size()));
        std::vector<int> values;
        DataSync_SyncSTLVectorImpl(reader, values, DataSyncFunc_SyncInt());
        benchmark::DoNotOptimize(values.data());
    }
    // Counts only the four million element bytes, so both benchmarks report the same figure.
    state.SetBytesProcessed(int64_t(state.iterations()) * kCount * 4);
}

void BM_PeerAllocateAndCopy(benchmark::State& state) {
    const std::vector<std::uint8_t> data = SerialisedInts();
    for (auto _ : state) {
        std::vector<int> values(kCount);
        // Skips the first 8 bytes, taking the elements to start there; only the timing comes from
        // this copy.
        std::memcpy(values.data(), data.data() + 8, std::size_t(kCount) * 4);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kCount * 4);
}

} // namespace

BENCHMARK(BM_OursReadIntVector);
BENCHMARK(BM_PeerAllocateAndCopy);

BENCHMARK_MAIN();
