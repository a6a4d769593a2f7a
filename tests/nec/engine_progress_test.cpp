// The engine's progress file, "done total": what counts as a progress line.
#include <gtest/gtest.h>

#include "nec/engine_progress.h"

namespace elemira {
namespace {

TEST(EngineProgress, ReadsOneLineOfTwoWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<EngineProgressValue> expected;
    };
    const Case cases[] = {
        {"12 51\n", EngineProgressValue{12, 51}},
        {"0 51", EngineProgressValue{0, 51}},
        {"51 51\n", EngineProgressValue{51, 51}},
        {"52 51\n", std::nullopt},   // more done than there are
        {"-1 51\n", std::nullopt},
        {"0 0\n", std::nullopt},     // nothing to do is no progress
        {"12\n", std::nullopt},      // half written
        {"12 ", std::nullopt},
        {"12  51\n", std::nullopt},
        {"12 51\n13 51\n", std::nullopt},
        {"12 51x", std::nullopt},
        {"a b\n", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999 1\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseEngineProgress(c.text), c.expected) << c.text;
}

TEST(EngineProgress, NoFileIsNoProgress) { EXPECT_FALSE(ReadEngineProgress("/nonexistent-elemira-folder/")); }

}  // namespace
}  // namespace elemira
