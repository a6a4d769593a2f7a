#include <gtest/gtest.h>

#include "optimise/resonance_merit.h"

namespace elemira {
namespace {

TEST(ResonanceMerit, TenThousandLessTheMiss) {
    EXPECT_EQ(ResonanceMerit(12.5f, 0.0f), 9987.5f);
    EXPECT_EQ(ResonanceMerit(-20.0f, -25.0f), 9995.0f);
    // The search's unset marker: a miss of exactly 10001 ohms.
    EXPECT_EQ(ResonanceMerit(-9998.0f, 3.0f), -1.0f);
}

}  // namespace
}  // namespace elemira
