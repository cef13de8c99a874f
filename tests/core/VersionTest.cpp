/*
 * Checks that kProductName holds the expected product name.
 */
#include "core/Version.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, NamesTheProduct) { EXPECT_EQ(std::string(Tolo::kProductName), "FrittoRuza2"); }
