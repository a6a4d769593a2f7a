/*
 * Checks AskNumber through a scripted UI: the proposed value shown with at least one decimal, the
 * prompt and title passed on unchanged, and what typed answers yield. An empty answer and exactly
 * -9999 both count as cancel.
 */
#include "app/ask_number.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

TEST(AskNumber, ProposesTheValueWithOneDecimalAtLeast) {
    const struct {
        float proposed;
        const char* shown;
    } cases[] = {{0.0f, "0.0"}, {50.0f, "50.0"}, {-12.5f, "-12.5"}, {0.0254f, "0.0254"}};
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.inputAnswers = {""};
        EXPECT_FALSE(AskNumber(ui, "Approx. residual reactance (Ohms) : ", "Resonate Driven Element", c.proposed));
        ASSERT_EQ(ui.inputs.size(), 1u);
        EXPECT_EQ(ui.inputs[0].proposed, c.shown) << c.proposed;
        EXPECT_EQ(ui.inputs[0].prompt, "Approx. residual reactance (Ohms) : ");
        EXPECT_EQ(ui.inputs[0].title, "Resonate Driven Element");
    }
}

TEST(AskNumber, ReadsTheLeadingNumberAndTakesEmptyOrMinus9999ForCancel) {
    const struct {
        const char* typed;
        std::optional<float> value;
    } cases[] = {
        {"12.5", 12.5f},  {"  -3 ohms", -3.0f}, {"abc", 0.0f},        {"", std::nullopt},
        {"-9999", std::nullopt}, {"-9999.5", -9999.5f},
    };
    // "abc" reads as 0 rather than as a cancel, and -9999.5 is kept as a value because only -9999
    // itself cancels.
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.inputAnswers = {c.typed};
        EXPECT_EQ(AskNumber(ui, "p", "t", 0.0f), c.value) << '"' << c.typed << '"';
    }
}

}  // namespace
}  // namespace elemira
