// Calculate, Stacking through the real engine (trxnec2 and nec2c), checked
// against decks written here by hand and run through nec2c directly: two
// copies of the six-element 2 m beam of examples/six_element_2m.yag, one
// above the other, each fed with 1 V at the centre of its driven element.
// The two beams see the same neighbour, so equal voltages give equal
// currents without the program's feed reactances: the hand deck is the
// plain textbook stack, an independent yardstick for the program's deck.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/context.h"
#include "app/stack_command.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/fake_engine_support.h"
#include "nec/nec2c_by_hand.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

constexpr double kPi = 3.141592654;

class StackCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
        ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
        ctx_.ProgramDir = bin;
        ctx_.EngineFolder = PrivateFolder::Borrow(work_.Dir());
        ctx_.engine.pollIntervalMs = 10;
        ctx_.options.GainDisplay = 1;  // dBi, as nec2c prints it
        ctx_.design = StartUpDesign();
        ASSERT_TRUE(
            ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag", ctx_.design).Ok());
    }

    // The forward (theta 90, phi 90) gain nec2c gives for the six-element
    // beam, once, or twice zApartM apart one above the other; 21 segments,
    // lossless, free space, written here card by card.
    double HandDeckForwardGainDbi(int beams, double zApartM) const {
        const double lengths[] = {1.02, 0.975, 0.93, 0.92, 0.91, 0.9};
        const double spacings[] = {0.0, 0.35, 0.52, 0.89, 1.38, 2.1};
        std::string deck = "CM six-element 2 m beam by hand\nCE\n";
        char card[200];
        for (int b = 0; b < beams; ++b) {
            const double z = beams == 1 ? 0.0 : (b == 0 ? -zApartM / 2 : zApartM / 2);
            for (int i = 0; i < 6; ++i) {
                std::snprintf(card, sizeof card, "GW %d 21 %.6f %.6f %.6f %.6f %.6f %.6f 0.003\n", b * 6 + i + 1,
                              -lengths[i] / 2, spacings[i], z, lengths[i] / 2, spacings[i], z);
                deck += card;
            }
        }
        deck += "GE 0\n";
        for (int b = 0; b < beams; ++b) deck += "EX 0 " + std::to_string(b * 6 + 2) + " 11 0 1 0\n";
        deck += "FR 0 1 0 0 144.3 1\nRP 0 1 2 1000 90 90 1 180\nEN\n";
        const std::string path = hand_.Path("hand" + std::to_string(beams) + ".nec");
        std::ofstream(path, std::ios::binary) << deck;
        const testing::HandReading reading = testing::ReadListingByHand(testing::Nec2cListingOf(path));
        EXPECT_EQ(reading.gains.size(), 1u);
        return reading.gains.empty() || reading.gains[0].empty() ? NAN : reading.gains[0][0];
    }

    FakeEngineDir work_;
    FakeEngineDir hand_;
    AppContext ctx_;
};

TEST_F(StackCommandTest, TwoBeamsAtTheirDl6wuDistanceGainAboutThreeDecibels) {
    ScriptedUi ui;
    const StackOutcome outcome = RunStack(ctx_, ui, {2, StackLayout::Vertical, 0.0f});
    ASSERT_TRUE(outcome.status.ok) << outcome.status.message << " " << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    const StackResult& r = outcome.result;

    // The distance is DL6WU's from the beam's own H-plane beamwidth.
    const double wavelength = 299.7925 / 144.3;
    EXPECT_GT(r.beamwidthHDeg, 40.0f);
    EXPECT_LT(r.beamwidthHDeg, 80.0f);
    EXPECT_NEAR(r.distanceHM, wavelength / (2 * std::sin(r.beamwidthHDeg * kPi / 360.0)), 1e-4);
    EXPECT_NEAR(r.distanceEM, wavelength / (2 * std::sin(r.beamwidthEDeg * kPi / 360.0)), 1e-4);
    EXPECT_EQ(r.distanceM, r.distanceHM);
    EXPECT_TRUE(r.ruleDistance);

    // One beam and the stack, against nec2c on the decks written here.
    const double single = HandDeckForwardGainDbi(1, 0.0);
    const double stack = HandDeckForwardGainDbi(2, r.distanceM);
    EXPECT_NEAR(r.gainSingle, single, 0.015);
    EXPECT_NEAR(r.gainStack, stack, 0.015);
    const double stackingGain = r.gainStack - r.gainSingle;
    EXPECT_GE(stackingGain, 2.5);
    EXPECT_LE(stackingGain, 3.0);

    // The curve: 0.5 to 1.5 times the distance, its middle the stack itself.
    for (int k = 0; k < kStackCurvePoints; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(r.curve[k].computed);
        EXPECT_NEAR(r.curve[k].distanceM, r.distanceM * (0.5 + 0.1 * k), 1e-5);
    }
    EXPECT_EQ(r.curve[5].gain, r.gainStack);
    // 1.5 times as far apart, the hand deck agrees with the curve's end.
    EXPECT_NEAR(r.curve[10].gain, HandDeckForwardGainDbi(2, r.curve[10].distanceM), 0.015);
    // The stack narrows the H plane (the plane it is stacked in), not the E.
    EXPECT_LT(r.stackBeamwidthHDeg, 0.6f * r.beamwidthHDeg);
    EXPECT_NEAR(r.stackBeamwidthEDeg, r.beamwidthEDeg, 3.0f);
}

TEST_F(StackCommandTest, RefusalsAndBeamsSideBySideThatWouldTouch) {
    struct Case {
        const char* what;
        StackRequest request;
        int elements;
        const char* message;  // "" when computed
    };
    const Case cases[] = {
        {"three beams", {3, StackLayout::Vertical, 0.0f}, 6, "A stack has 2 or 4 beams."},
        {"a box of two", {2, StackLayout::Box, 0.0f}, 6, "A box stack has 4 beams."},
        {"a negative distance", {2, StackLayout::Vertical, -1.0f}, 6,
         "The stacking distance must be more than 0 m (or 0 for DL6WU's distance)."},
        {"one element", {2, StackLayout::Vertical, 0.0f}, 1, "Insufficient Data"},
        {"side by side, closer than an element",
         {2, StackLayout::Horizontal, 0.9f},
         6,
         "The beams cannot stand 0.9 m apart: their elements would touch (side by side the beams need more than "
         "their longest element between their centres)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx_.design.ElementCount = static_cast<int16_t>(c.elements);
        ScriptedUi ui;
        const StackOutcome outcome = RunStack(ctx_, ui, c.request);
        EXPECT_FALSE(outcome.status.ok);
        EXPECT_FALSE(outcome.shown);
        EXPECT_EQ(outcome.status.message, c.message);
    }
    // Side by side 1.5 m apart: at 0.5 and 0.6 times (0.75 and 0.9 m) the
    // 1.02 m reflectors would touch, so those points of the curve are left
    // out; from 0.7 times (1.05 m) on they are computed.
    ctx_.design.ElementCount = 6;
    ScriptedUi ui;
    const StackOutcome side = RunStack(ctx_, ui, {2, StackLayout::Horizontal, 1.5f});
    ASSERT_TRUE(side.status.ok) << side.status.message;
    EXPECT_FALSE(side.result.ruleDistance);
    EXPECT_FALSE(side.result.curve[0].computed);
    EXPECT_FALSE(side.result.curve[1].computed);
    for (int k = 2; k < kStackCurvePoints; ++k) EXPECT_TRUE(side.result.curve[k].computed) << k;
}

TEST_F(StackCommandTest, GiveUpEndsTheWholeStack) {
    // An engine that would take ten seconds; Give Up at the first look.
    work_.InstallScript("sleep 10");
    ctx_.ProgramDir = work_.Dir();
    ScriptedUi ui;
    ui.onProcessEvents = [&ui] {
        if (ui.giveUp) ui.giveUp();
    };
    const StackOutcome outcome = RunStack(ctx_, ui, {2, StackLayout::Vertical, 0.0f});
    EXPECT_FALSE(outcome.status.ok);
    EXPECT_TRUE(outcome.shown);
    // The first run was given up and no other was started.
    EXPECT_EQ(ui.waitTexts.size(), 1u);
    EXPECT_FALSE(ctx_.engine.running);
}

}  // namespace
}  // namespace elemira
