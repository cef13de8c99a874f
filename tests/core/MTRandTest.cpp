#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/MTRand.h"

using namespace Tolo;

namespace {

// The standard library's MT19937 is the reference; our draws are its low 31 bits.
uint32_t Reference(std::mt19937& ref) { return static_cast<uint32_t>(ref()) & 0x7FFFFFFFu; }

// Inverse of MT19937's output tempering, so a test can plant a chosen output in a state.
uint32_t Untemper(uint32_t y) {
    y ^= y >> 18;
    y ^= (y << 15) & 0xEFC60000u;
    uint32_t x = y;
    for (int i = 0; i < 5; ++i)
        x = y ^ ((x << 7) & 0x9D2C5680u);
    y = x;
    x = y;
    for (int i = 0; i < 3; ++i)
        x = y ^ (x >> 11);
    return x;
}

} // namespace

TEST(MTRandTest, MatchesTheStandardGeneratorWithTheTopBitCleared) {
    for (unsigned long seed : {1ul, 5489ul, 4357ul, 19650218ul, 0xFFFFFFFFul}) {
        MTRand ours(seed);
        std::mt19937 ref(static_cast<uint32_t>(seed));
        for (int i = 0; i < 2000; ++i) // past a few state regenerations
            ASSERT_EQ(ours.Next(), Reference(ref)) << "seed " << seed << " draw " << i;
    }
    MTRand first(5489);
    EXPECT_EQ(first.Next(), 1351727964ul); // 3499211612 without its top bit
}

TEST(MTRandTest, SeedZeroAndDefaultAreTheDefaultSeed) {
    MTRand zero(0), fourThreeFiveSeven(4357), byDefault;
    std::mt19937 ref(4357);
    for (int i = 0; i < 700; ++i) {
        const unsigned long expected = Reference(ref);
        ASSERT_EQ(zero.Next(), expected);
        ASSERT_EQ(fourThreeFiveSeven.Next(), expected);
        ASSERT_EQ(byDefault.Next(), expected);
    }
}

TEST(MTRandTest, RangesAndFloats) {
    MTRand ours(77);
    std::mt19937 ref(77);
    for (unsigned long n : {1ul, 2ul, 6ul, 1000ul, 2147483647ul}) {
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(ours.Next(n), Reference(ref) % n) << n;
    }
    // A zero range gives 0 and still uses a draw, keeping later draws in step.
    EXPECT_EQ(ours.Next(0ul), 0ul);
    Reference(ref);
    EXPECT_EQ(ours.Next(), Reference(ref));

    for (int i = 0; i < 200; ++i) {
        const float got = ours.Next(10.0f);
        const double expected = static_cast<double>(Reference(ref)) / 2147483647.0 * 10.0;
        ASSERT_FLOAT_EQ(got, static_cast<float>(expected));
        ASSERT_GE(got, 0.0f);
        ASSERT_LE(got, 10.0f);
    }
}

TEST(MTRandTest, FloatReachesTheTopOfItsRange) {
    MTRand gen(1);
    gen.Next();
    gen.Next(); // mti is now 2
    uint32_t words[MTRand::kStateWords];
    std::memcpy(words, gen.mt, sizeof words);
    words[2] = Untemper(0xFFFFFFFFu); // the largest 31-bit value once masked
    gen.SRand(std::string(reinterpret_cast<const char*>(words), sizeof words));
    EXPECT_EQ(gen.mti, 2);
    MTRand copy = gen;
    ASSERT_EQ(copy.Next(), 2147483647ul); // the planted value itself
    EXPECT_EQ(gen.Next(1.0f), 1.0f);
}

TEST(MTRandTest, StateStringsKeepOrRestartThePosition) {
    MTRand source(2024);
    for (int i = 0; i < 10; ++i)
        source.Next();
    const std::string state = source.Serialize();
    ASSERT_EQ(state.size(), 2496u);

    // SRand with a state keeps the receiver's own position.
    MTRand other(99);
    for (int i = 0; i < 10; ++i)
        other.Next();
    other.SRand(state);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(other.Next(), source.Next());

    // The constructor regenerates before its first draw: a freshly seeded generator's
    // state gives that seed's sequence.
    MTRand fresh(31337);
    MTRand restored(fresh.Serialize());
    std::mt19937 ref(31337);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(restored.Next(), Reference(ref));
}

TEST(MTRandTest, WrongStateLengthSeedsWithTheDefault) {
    std::mt19937 ref(4357);
    const unsigned long expected = Reference(ref);
    for (size_t length : {0u, 1u, 2495u, 2497u}) {
        MTRand gen(123);
        gen.SRand(std::string(length, '\x5A'));
        EXPECT_EQ(gen.Next(), expected) << length;
    }
}

TEST(MTRandTest, GlobalFunctionsUseTheGlobalGenerator) {
    SRand(8);
    std::mt19937 ref(8);
    EXPECT_EQ(static_cast<uint32_t>(Rand()), Reference(ref));
    for (int i = 0; i < 500; ++i) {
        const int r = Rand(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        ASSERT_EQ(static_cast<uint32_t>(r), Reference(ref) % 6);
    }
    EXPECT_FLOAT_EQ(Rand(2.0f), static_cast<float>(Reference(ref) / 2147483647.0 * 2.0));
}

TEST(MTRandTest, RandAllowedNestsAndNeverGoesBelowZero) {
    EXPECT_TRUE(MTRand::IsRandAllowed());
    MTRand::SetRandAllowed(true);
    MTRand::SetRandAllowed(true);
    MTRand::SetRandAllowed(false); // one true too many earlier must not cancel this
    EXPECT_FALSE(MTRand::IsRandAllowed());
    MTRand::SetRandAllowed(false);
    MTRand::SetRandAllowed(true);
    EXPECT_FALSE(MTRand::IsRandAllowed());
    MTRand::SetRandAllowed(true);
    EXPECT_TRUE(MTRand::IsRandAllowed());
}
