#include <gtest/gtest.h>

#include "match/matcher_inputs.h"
#include "match_test_support.h"

namespace elemira {
namespace {

// Element 2 of 0.012 m diameter and 0.98 m length (a 2 m beam's driven element).
Design TwoMetreDriven(float diameter = 0.012f, float length = 0.98f) {
    Design d = testing::DrivenElement(25.0f, -20.0f, 144.0f, length);
    d.ElementDiameter[2] = diameter;
    return d;
}

TEST(ProposedMatchInputs, EmptyFieldsTakeTheStartingValuesOfEachType) {
    // Arm D2/3 = 0.004 m, L2/70 = 0.014 m from the element, which clears
    // D2/2 + 0.004/2 + 0.001 = 0.009 m.
    const Design d = TwoMetreDriven();
    const MatchInputs empty;
    struct Expected {
        MatchKind kind;
        MatchInputs in;
    };
    const Expected table[] = {
        {MatchKind::Capacitor, {50.0f, 0.0f, 0.0f, 0.0f}},
        {MatchKind::Inductor, {50.0f, 0.0f, 0.0f, 0.0f}},
        {MatchKind::Direct, {50.0f, 0.0f, 0.0f, 0.0f}},
        {MatchKind::Hairpin, {50.0f, 0.001f, 0.04f, 0.0f}},
        {MatchKind::Tee, {50.0f, 0.004f, 0.014f, 0.0f}},
        {MatchKind::Gamma, {50.0f, 0.004f, 0.014f, 0.0f}},
        {MatchKind::TeeNoC, {50.0f, 0.004f, 0.014f, 0.0f}},
        {MatchKind::GammaNoC, {50.0f, 0.004f, 0.014f, 0.0f}},
        {MatchKind::Omega, {50.0f, 0.004f, 0.014f, 10.0f}},
        {MatchKind::Folded, {50.0f, 0.004f, 0.014f, 0.0f}},
    };
    for (const Expected& e : table) {
        const MatchInputs got = ProposedMatchInputs(e.kind, d, empty);
        EXPECT_EQ(got.LineImpedance, e.in.LineImpedance) << MatcherCode(e.kind);
        EXPECT_FLOAT_EQ(got.ArmDiameterM, e.in.ArmDiameterM) << MatcherCode(e.kind);
        EXPECT_FLOAT_EQ(got.SpacingM, e.in.SpacingM) << MatcherCode(e.kind);
        EXPECT_EQ(got.C2Pf, e.in.C2Pf) << MatcherCode(e.kind);
    }
}

TEST(ProposedMatchInputs, ValuesAlreadyThereAreKept) {
    const MatchInputs mine{75.0f, 0.006f, 0.03f, 22.0f};
    for (MatchKind kind : {MatchKind::Capacitor, MatchKind::Hairpin, MatchKind::Tee, MatchKind::Omega,
                           MatchKind::Folded}) {
        EXPECT_EQ(ProposedMatchInputs(kind, TwoMetreDriven(), mine), mine) << MatcherCode(kind);
    }
}

TEST(ProposedMatchInputs, ClearanceRuleAddsTheClearanceToACloseArm) {
    // A thick element, 0.03 m, 0.7 m long: the arm 0.01 m thick at
    // 0.7/70 = 0.01 m would sit inside it; the clearance
    // 0.015 + 0.005 + 0.001 = 0.021 m is added: 0.031 m.
    const MatchInputs empty;
    const MatchInputs got = ProposedMatchInputs(MatchKind::Tee, TwoMetreDriven(0.03f, 0.7f), empty);
    EXPECT_FLOAT_EQ(got.ArmDiameterM, 0.01f);
    EXPECT_FLOAT_EQ(got.SpacingM, 0.031f);

    // A spacing typed too small is moved out the same way: 0.005 + 0.021.
    const MatchInputs typed{50.0f, 0.01f, 0.005f, 0.0f};
    EXPECT_FLOAT_EQ(ProposedMatchInputs(MatchKind::Gamma, TwoMetreDriven(0.03f, 0.7f), typed).SpacingM, 0.026f);
    // Exactly at the clearance still touches: 0.021 + 0.021.
    const MatchInputs touching{50.0f, 0.01f, 0.021f, 0.0f};
    EXPECT_FLOAT_EQ(ProposedMatchInputs(MatchKind::Omega, TwoMetreDriven(0.03f, 0.7f), touching).SpacingM, 0.042f);
    // The hairpin's rods are no arm: no clearance rule.
    const MatchInputs close{50.0f, 0.01f, 0.005f, 0.0f};
    EXPECT_EQ(ProposedMatchInputs(MatchKind::Hairpin, TwoMetreDriven(0.03f, 0.7f), close).SpacingM, 0.005f);
}

TEST(ProposedMatchInputs, FoldedClearanceUsesTheArmDiameterItHas) {
    // The folded dipole's arm diameter is computed; a previous 0.02 m arm
    // with the 0.012 m element needs 0.006 + 0.01 + 0.001 = 0.017 m, so
    // 0.014 m becomes 0.031 m.
    const MatchInputs previous{50.0f, 0.02f, 0.0f, 0.0f};
    const MatchInputs got = ProposedMatchInputs(MatchKind::Folded, TwoMetreDriven(), previous);
    EXPECT_FLOAT_EQ(got.ArmDiameterM, 0.02f);
    EXPECT_FLOAT_EQ(got.SpacingM, 0.031f);
}

}  // namespace
}  // namespace elemira
