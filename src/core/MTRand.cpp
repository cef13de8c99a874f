/*
 * Implements MT19937. SRand fills the 624 state words from a seed, Regenerate twists all of them
 * once mti runs out, and each draw tempers one word and keeps 31 bits. The state string from
 * Serialize goes back in through the string constructor, which puts mti past the end so that the
 * first draw twists. The barring depth is one atomic counter shared by every instance and thread.
 */
#include "core/MTRand.h"

#include <atomic>
#include <cstring>

namespace Tolo {

namespace {

constexpr int kN = MTRand::kStateWords;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kTemperingMaskB = 0x9D2C5680u;
constexpr uint32_t kTemperingMaskC = 0xEFC60000u;
// 31-bit results: the top bit is masked off, not shifted out.
constexpr uint32_t kResultMask = 0x7FFFFFFFu;
constexpr double kFloatDivisor = 2147483647.0;
// A state given as a string regenerates before its first draw.
constexpr int kRegenerateFromState = kN + 1;

std::atomic<int> gRandDisallowedDepth{0};

} // namespace

MTRand::MTRand() { SRand(kDefaultSeed); }

MTRand::MTRand(unsigned long seed) { SRand(seed); }

MTRand::MTRand(const std::string& state) {
    SRand(state);
    mti = kRegenerateFromState;
}

void MTRand::SRand(unsigned long seed) {
    if (seed == 0)
        seed = kDefaultSeed;
    // Only the low 32 bits of the seed count: seeds that differ only above bit 31 give the same
    // sequence.
    mt[0] = static_cast<uint32_t>(seed);
    for (int i = 1; i < kN; ++i)
        mt[i] = kSeedMultiplier * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // Makes the first draw twist the state before reading from it.
    mti = kN;
}

void MTRand::SRand(const std::string& state) {
    if (state.size() != kStateBytes) {
        SRand(kDefaultSeed);
        return;
    }
    std::memcpy(mt, state.data(), kStateBytes);
}

std::string MTRand::Serialize() const { return std::string(reinterpret_cast<const char*>(mt), kStateBytes); }

void MTRand::Regenerate() {
    static const uint32_t mag01[2] = {0u, kMatrixA};
    int kk = 0;
    // The split avoids a modulo. The first loop reads kM words ahead, the second wraps around by
    // subtracting kN, and the last word pairs with mt[0].
    for (; kk < kN - kM; ++kk) {
        const uint32_t y = (mt[kk] & kUpperMask) | (mt[kk + 1] & kLowerMask);
        mt[kk] = mt[kk + kM] ^ (y >> 1) ^ mag01[y & 1u];
    }
    for (; kk < kN - 1; ++kk) {
        const uint32_t y = (mt[kk] & kUpperMask) | (mt[kk + 1] & kLowerMask);
        mt[kk] = mt[kk + (kM - kN)] ^ (y >> 1) ^ mag01[y & 1u];
    }
    const uint32_t y = (mt[kN - 1] & kUpperMask) | (mt[0] & kLowerMask);
    mt[kN - 1] = mt[kM - 1] ^ (y >> 1) ^ mag01[y & 1u];
    mti = 0;
}

unsigned long MTRand::NextNoAssert() {
    // A negative mti also twists, so a state whose mti was set from outside still reads within the
    // array.
    if (mti >= kN || mti < 0)
        Regenerate();
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & kTemperingMaskB;
    y ^= (y << 15) & kTemperingMaskC;
    y ^= y >> 18;
    return y & kResultMask;
}

unsigned long MTRand::NextNoAssert(unsigned long n) {
    const unsigned long value = NextNoAssert();
    // A draw is used even for n == 0, which keeps the sequence aligned with calls that pass other
    // values of n.
    return n == 0 ? 0 : value % n;
}

float MTRand::NextNoAssert(float range) {
    // The largest result, 2147483647, maps to exactly range.
    return static_cast<float>(static_cast<double>(NextNoAssert()) / kFloatDivisor * range);
}

unsigned long MTRand::Next() { return NextNoAssert(); }
unsigned long MTRand::Next(unsigned long n) { return NextNoAssert(n); }
float MTRand::Next(float range) { return NextNoAssert(range); }

void MTRand::SetRandAllowed(bool allowed) {
    if (!allowed) {
        ++gRandDisallowedDepth;
        return;
    }
    int depth = gRandDisallowedDepth.load();
    // The depth drops only while it is positive, so extra true calls leave it at zero. The loop
    // retries when another thread changed the depth in between.
    while (depth > 0 && !gRandDisallowedDepth.compare_exchange_weak(depth, depth - 1)) {
    }
}

bool MTRand::IsRandAllowed() { return gRandDisallowedDepth.load() == 0; }

int Rand() { return static_cast<int>(gMTRand.Next()); }
int Rand(int n) { return static_cast<int>(gMTRand.Next(static_cast<unsigned long>(n))); }
float Rand(float range) { return gMTRand.Next(range); }
void SRand(unsigned long seed) { gMTRand.SRand(seed); }

} // namespace Tolo
