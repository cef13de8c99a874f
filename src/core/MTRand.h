// The Mersenne Twister MT19937 random generator: results are reproducible from the seed,
// which demo playback relies on. gMTRand serves the free functions Rand and SRand.
#pragma once

#include <cstdint>
#include <string>

namespace Tolo {

class MTRand {
public:
    static constexpr int kStateWords = 624;
    static constexpr size_t kStateBytes = kStateWords * sizeof(uint32_t); // 2496
    static constexpr unsigned long kDefaultSeed = 4357;

    MTRand();
    explicit MTRand(unsigned long seed);
    // A state from Serialize; the next draw regenerates it first.
    explicit MTRand(const std::string& state);

    // Seed 0 seeds with kDefaultSeed.
    void SRand(unsigned long seed);
    // Takes a state of exactly kStateBytes (mti unchanged); any other length seeds with
    // kDefaultSeed.
    void SRand(const std::string& state);
    // The state words in the machine's byte order; mti is not included.
    std::string Serialize() const;

    // 0..2147483647: the standard output with its top bit cleared.
    unsigned long Next();
    // Next() modulo n; 0 when n is 0 (a draw is still used).
    unsigned long Next(unsigned long n);
    // 0..range inclusive.
    float Next(float range);
    unsigned long NextNoAssert();
    unsigned long NextNoAssert(unsigned long n);
    float NextNoAssert(float range);

    // Brackets sections in which drawing is barred, as a nesting count: false enters
    // one, true leaves one (never below zero). The draws themselves do not check it.
    static void SetRandAllowed(bool allowed);
    static bool IsRandAllowed();

    uint32_t mt[kStateWords];
    int mti; // index of the next word; kStateWords or more: regenerate first

private:
    void Regenerate();
};

extern MTRand gMTRand;

int Rand();
int Rand(int n);
float Rand(float range);
void SRand(unsigned long seed);

} // namespace Tolo
