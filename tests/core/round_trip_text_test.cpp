#include "core/round_trip_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace elemira {
namespace {

TEST(RoundTripText, ShortestPlainDecimalWithThePoint) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.00315f, "0.00315"}, {-2.65f, "-2.65"},   {144.3f, "144.3"},         {1.0f, "1."},
        {0.0f, "0."},          {-0.0f, "0."},       {0.0078125f, "0.0078125"}, {1e-5f, "0.00001"},
        {1234567.0f, "1234567."}, {0.1f + 0.2f, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTripText(c.value), c.text) << c.value;
    EXPECT_EQ(RoundTripText(std::numeric_limits<float>::infinity()), "0.");
    EXPECT_EQ(RoundTripText(std::nanf("")), "0.");
}

TEST(RoundTripText, EveryValueReadsBackToItself) {
    // A spread of values over the range dimensions take, each read back as a
    // double (as the readers do) and rounded to single precision.
    for (float v = 1e-6f; v < 1e5f; v = std::nextafter(v * 1.0173f, 1e6f)) {
        for (float value : {v, -v, std::nextafter(v, 0.0f)}) {
            const std::string text = RoundTripText(value);
            ASSERT_NE(text.find('.'), std::string::npos) << text;
            ASSERT_EQ(text.find('e'), std::string::npos) << text;
            double back = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(static_cast<float>(back), value) << text;
        }
    }
}

}  // namespace
}  // namespace elemira
