/*
 * Tests the match calculators and the code around them. The checks cover how each MatchKind maps
 * to its matcher code, index and stored name, and how CalculateMatch dispatches by kind or by
 * code. They also cover which Design fields ApplyMatchResult writes on success, failure or
 * refusal, and when MatchStopBeforeRecalculation ends early. WorkableFor gives every kind an
 * antenna and inputs that succeed; most tests start from those and change one thing. A final sweep
 * feeds non-finite and edge values into each numeric input of every calculator and checks that no
 * result carries a non-finite number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "match/match_calculators.h"
#include "match/match_messages.h"
#include "match/match_types.h"
#include "match_test_support.h"

namespace elemira {
namespace {

using testing::DrivenElement;

// The order matters: entry i must be the kind whose index is i, as the loop in
// CodesIndicesAndStoredNames checks.
const MatchKind kAllKinds[] = {MatchKind::Capacitor, MatchKind::Inductor, MatchKind::Hairpin,
                               MatchKind::Folded,    MatchKind::Tee,      MatchKind::Gamma,
                               MatchKind::Omega,     MatchKind::Direct,   MatchKind::TeeNoC,
                               MatchKind::GammaNoC};

// For each kind, an antenna and inputs it designs a network for.
struct Workable {
    Design design;
    MatchInputs inputs;
};

// Every kind starts from a 50 ohm line, 0.01 m arm, 0.05 m spacing and 100 pF C2; only the cases
// below change these or the antenna.
Workable WorkableFor(MatchKind kind) {
    MatchInputs in;
    in.LineImpedance = 50.0f;
    in.ArmDiameterM = 0.01f;
    in.SpacingM = 0.05f;
    in.C2Pf = 100.0f;
    switch (kind) {
        // The capacitor match gets an inductive antenna, 25 + j20.
        case MatchKind::Capacitor: return {DrivenElement(25.0f, 20.0f), in};
        case MatchKind::Hairpin:
            // The hairpin gets a thinner arm, a closer spacing and a capacitive 25 - j20 antenna
            // at 144 MHz.
            in.ArmDiameterM = 0.001f;
            in.SpacingM = 0.04f;
            return {DrivenElement(25.0f, -20.0f, 144.0f), in};
        case MatchKind::Folded:
            // The folded dipole steps 50 ohms up to a 200 ohm line, using a 0.5 m element at
            // 299.7925 MHz.
            in.LineImpedance = 200.0f;
            return {DrivenElement(50.0f, 0.3f, 299.7925f, 0.5f), in};
        case MatchKind::Tee: return {DrivenElement(10.0f, -15.0f), in};
        case MatchKind::TeeNoC: return {DrivenElement(10.0f, -5.0f), in};
        // Inductor, Gamma, Omega, Direct and GammaNoC all share this 20 - j15 antenna.
        default: return {DrivenElement(20.0f, -15.0f), in};
    }
}

TEST(MatchTypes, CodesIndicesAndStoredNames) {
    // Three codes differ from the names stored in the design: CAP is stored as CMATCH, IND as
    // LMATCH and DIRECT as "Direct Connection".
    const char* codes[] = {"CAP", "IND", "HAIRPIN", "FOLDED", "TEE", "GAMMA", "OMEGA", "DIRECT", "TEENOC", "GAMMANOC"};
    const char* stored[] = {"CMATCH", "LMATCH", "HAIRPIN", "FOLDED", "TEE",
                            "GAMMA",  "OMEGA",  "Direct Connection", "TEENOC", "GAMMANOC"};
    for (int i = 0; i < kMatchKindCount; ++i) {
        const MatchKind kind = kAllKinds[i];
        EXPECT_EQ(MatcherCode(kind), codes[i]);
        EXPECT_EQ(StoredMatchType(kind), stored[i]);
        EXPECT_EQ(MatchCodeIndex(codes[i]), i);
        EXPECT_EQ(MatchKindOfIndex(i), kind);
        EXPECT_EQ(MatchKindOfCode(codes[i]), kind);
    }
    // Code lookup is case sensitive, and stored names such as CMATCH are not accepted as codes;
    // all of these give kUnknownMatchIndex and no kind.
    for (const char* other : {"NONE", "cap", "Gamma", "", "CMATCH"}) {
        EXPECT_EQ(MatchCodeIndex(other), kUnknownMatchIndex) << other;
        EXPECT_FALSE(MatchKindOfCode(other)) << other;
    }
    // Indices outside 0 to 9, the range covered by the ten kinds, give no kind.
    EXPECT_FALSE(MatchKindOfIndex(10));
    EXPECT_FALSE(MatchKindOfIndex(-1));
}

TEST(ApplyMatchResult, SuccessStoresTheNetworkAndItsName) {
    for (MatchKind kind : kAllKinds) {
        Workable w = WorkableFor(kind);
        w.design.MatchType = "SOMETHING";
        // Here the calculator is chosen by code string; later tests pass the MatchKind itself.
        const MatchResult r = CalculateMatch(MatcherCode(kind), w.design, w.inputs);
        ASSERT_TRUE(r.Succeeded()) << MatcherCode(kind) << ": " << r.Message;
        EXPECT_EQ(r.MatchType, StoredMatchType(kind));
        Design d = w.design;
        ApplyMatchResult(r, d);
        EXPECT_EQ(d.MatchType, StoredMatchType(kind));
        EXPECT_EQ(d.LineImpedance, w.inputs.LineImpedance);
        // Line impedance, spacing and C2 are copied from the inputs for every kind, whether or not
        // that network uses them.
        EXPECT_EQ(d.MatchParam2, w.inputs.SpacingM);
        EXPECT_EQ(d.MatchParam5, w.inputs.C2Pf);
        // A slot the result leaves empty keeps whatever the design held before, so value_or of the
        // old value is the expected field.
        EXPECT_EQ(d.MatchParam1, r.MatchParam1.value_or(w.design.MatchParam1));
        EXPECT_EQ(d.MatchParam4, r.MatchParam4.value_or(w.design.MatchParam4));
        EXPECT_EQ(d.StepUpRatio, r.StepUpRatio.value_or(w.design.StepUpRatio));
        EXPECT_EQ(d.MatchSectionZ0, r.MatchSectionZ0.value_or(w.design.MatchSectionZ0));
        // The arm diameter given stays; the folded dipole's own is kept apart.
        EXPECT_EQ(d.MatchParam3, w.inputs.ArmDiameterM);
        EXPECT_EQ(d.FoldedArmDiameter, r.FoldedArmDiameter.value_or(w.design.FoldedArmDiameter));
        // MatchArmDiameter gives the folded dipole's computed arm for FOLDED and the given arm
        // diameter for every other kind.
        EXPECT_EQ(d.MatchArmDiameter(), kind == MatchKind::Folded ? *r.FoldedArmDiameter : w.inputs.ArmDiameterM);
    }
}

TEST(ApplyMatchResult, WhatEachNetworkWrites) {
    // Slots by network: P1 length, P3 arm diameter (folded only), P4
    // component, the section's Z0 and step-up of the line-section types.
    struct Writes {
        MatchKind kind;
        bool p1, p3, p4, z0, n;
    };
    // Columns follow the field order p1, p3, p4, z0, n. Direct fills none of them, and the NoC
    // variants fill everything but the component in P4.
    const Writes table[] = {
        {MatchKind::Capacitor, false, false, true, false, false},
        {MatchKind::Inductor, false, false, true, false, false},
        {MatchKind::Hairpin, true, false, true, true, false},
        {MatchKind::Folded, true, true, true, true, true},
        {MatchKind::Tee, true, false, true, true, true},
        {MatchKind::Gamma, true, false, true, true, true},
        {MatchKind::Omega, true, false, true, true, true},
        {MatchKind::Direct, false, false, false, false, false},
        {MatchKind::TeeNoC, true, false, false, true, true},
        {MatchKind::GammaNoC, true, false, false, true, true},
    };
    for (const Writes& w : table) {
        const Workable in = WorkableFor(w.kind);
        const MatchResult r = CalculateMatch(w.kind, in.design, in.inputs);
        ASSERT_TRUE(r.Succeeded()) << MatcherCode(w.kind);
        EXPECT_EQ(r.MatchParam1.has_value(), w.p1) << MatcherCode(w.kind);
        EXPECT_EQ(r.FoldedArmDiameter.has_value(), w.p3) << MatcherCode(w.kind);
        EXPECT_EQ(r.MatchParam4.has_value(), w.p4) << MatcherCode(w.kind);
        EXPECT_EQ(r.MatchSectionZ0.has_value(), w.z0) << MatcherCode(w.kind);
        EXPECT_EQ(r.StepUpRatio.has_value(), w.n) << MatcherCode(w.kind);
        // Even on success, these five kinds also return a suggested reactance; the others return
        // none.
        const bool suggests = w.kind == MatchKind::Capacitor || w.kind == MatchKind::Inductor ||
                              w.kind == MatchKind::Hairpin || w.kind == MatchKind::TeeNoC ||
                              w.kind == MatchKind::GammaNoC;
        EXPECT_EQ(r.SuggestedReactance.has_value(), suggests) << MatcherCode(w.kind);
    }
}

TEST(ApplyMatchResult, FailureLeavesNoMatchAndStoresNothingComputed) {
    // Gamma has no arm for an inductive antenna, so this call is a failure and the stale values
    // set next must survive it.
    Design d = DrivenElement(20.0f, 20.0f);  // inductive: no gamma arm
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.7f;
    d.MatchParam4 = 33.0f;
    d.StepUpRatio = 3.5f;
    d.MatchSectionZ0 = 300.0f;
    MatchInputs in = WorkableFor(MatchKind::Gamma).inputs;
    const MatchResult r = CalcGammaMatch(d, in);
    // rfind at position 0 tests for a prefix, because the message may go on to a second line
    // saying why.
    ASSERT_EQ(r.Message.rfind(kMatchNotPossible, 0), 0u) << r.Message;
    ApplyMatchResult(r, d);
    EXPECT_EQ(d.MatchType, "");
    EXPECT_EQ(d.MatchParam1, 0.7f);
    EXPECT_EQ(d.MatchParam4, 33.0f);
    EXPECT_EQ(d.StepUpRatio, 3.5f);
    EXPECT_EQ(d.MatchSectionZ0, 300.0f);
    // On failure the matcher's inputs are still stored, but none of the computed slots are
    // written.
    EXPECT_EQ(d.MatchParam2, in.SpacingM) << "the inputs are the matcher's, kept";
}

TEST(ApplyMatchResult, TooFewElementsKeepsTheMatchExceptForTheShuntCL) {
    for (MatchKind kind : kAllKinds) {
        Workable w = WorkableFor(kind);
        w.design.ElementCount = 1;
        w.design.MatchType = "TEE";
        w.design.MatchParam1 = 0.5f;
        const MatchResult r = CalculateMatch(kind, w.design, w.inputs);
        EXPECT_EQ(r.Message, "Insufficient Data") << MatcherCode(kind);
        EXPECT_EQ(r.MatchStatus, 0.0f);
        ApplyMatchResult(r, w.design);
        // Only the capacitor and inductor matches clear the match type on too few elements; every
        // other kind keeps "TEE".
        const bool clears = kind == MatchKind::Capacitor || kind == MatchKind::Inductor;
        EXPECT_EQ(w.design.MatchType, clears ? "" : "TEE") << MatcherCode(kind);
        EXPECT_EQ(w.design.MatchParam1, 0.5f);

        // The same answer comes before any recalculation.
        const auto early = MatchStopBeforeRecalculation(kind, w.design, w.inputs);
        ASSERT_TRUE(early);
        EXPECT_EQ(early->Message, "Insufficient Data");
        EXPECT_EQ(early->KeepsMatchType, !clears);
    }
}

// With workable inputs no kind stops early. A zero line impedance stops only Direct, silently,
// with the match type cleared.
TEST(MatchStopBeforeRecalculation, OnlyTheDirectConnectionStopsOnNoLine) {
    for (MatchKind kind : kAllKinds) {
        Workable w = WorkableFor(kind);
        EXPECT_FALSE(MatchStopBeforeRecalculation(kind, w.design, w.inputs)) << MatcherCode(kind);
        w.inputs.LineImpedance = 0.0f;
        const auto stop = MatchStopBeforeRecalculation(kind, w.design, w.inputs);
        EXPECT_EQ(stop.has_value(), kind == MatchKind::Direct) << MatcherCode(kind);
        if (stop) {
            EXPECT_EQ(stop->Message, "");
            EXPECT_FALSE(stop->KeepsMatchType);
        }
    }
}

// An unrecognised code gives status 0, no message and KeepsMatchType, so ApplyMatchResult leaves
// even the line impedance of 75 untouched.
TEST(CalculateMatch, UnknownCodeDoesNothing) {
    Workable w = WorkableFor(MatchKind::Gamma);
    w.design.MatchType = "GAMMA";
    w.design.LineImpedance = 75.0f;
    for (const char* code : {"NONE", "gamma", ""}) {
        const MatchResult r = CalculateMatch(code, w.design, w.inputs);
        EXPECT_EQ(r.MatchStatus, 0.0f);
        EXPECT_EQ(r.Message, "");
        EXPECT_TRUE(r.KeepsMatchType);
        Design d = w.design;
        ApplyMatchResult(r, d);
        EXPECT_EQ(d.MatchType, "GAMMA");
        EXPECT_EQ(d.LineImpedance, 75.0f);
    }
}

TEST(CalcDirectMatch, VswrOfTheAntennaOnTheLine) {
    // 25 - j20 on 50: rho^2 = (625 + 400)/(5625 + 400) = 1025/6025,
    // rho = 0.4124615, VSWR 2.404032.
    const Design d = DrivenElement(25.0f, -20.0f);
    MatchInputs in;
    in.LineImpedance = 50.0f;
    const MatchResult r = CalcDirectMatch(d, in);
    EXPECT_NEAR(r.MatchStatus, 2.4040322f, 1e-5f);
    EXPECT_EQ(r.MatchType, "Direct Connection");
    EXPECT_FALSE(r.SuggestedReactance);
    // Matched: exactly 1.
    EXPECT_EQ(CalcDirectMatch(DrivenElement(50.0f, 0.0f), in).MatchStatus, 1.0f);
}

TEST(CalcDirectMatch, TotalReflectionIsBadValues) {
    // No resistance reflects everything (rho = 1): no finite VSWR. Nor has
    // a negative resistance (rho above 1) one.
    MatchInputs in;
    in.LineImpedance = 50.0f;
    for (float r : {0.0f, -10.0f}) {
        const MatchResult out = CalcDirectMatch(DrivenElement(r, 35.0f), in);
        EXPECT_EQ(out.Message, "Bad values try again") << r;
        EXPECT_EQ(out.MatchStatus, 0.0f);
        EXPECT_EQ(out.MatchType, "");
    }
    // And with no line the calculator stops without a word.
    in.LineImpedance = 0.0f;
    const MatchResult none = CalcDirectMatch(DrivenElement(25.0f, -20.0f), in);
    EXPECT_EQ(none.Message, "");
    EXPECT_EQ(none.MatchStatus, 0.0f);
}

// Every number a calculator reads, set to a value that is not finite, at the
// edge of single precision, zero or negative: no result may hold a value that
// is not finite, and a failure holds nothing at all.
TEST(MatchCalculators, NoInputEverGivesAValueThatIsNotFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The values are: NaN, both infinities, the largest float both ways, the smallest denormal,
    // zero and -1.
    const std::vector<float> odd = {nan, inf, -inf, big, -big, tiny, 0.0f, -1.0f};
    // Each accessor returns a pointer into a given Workable, so one value can be planted in one
    // field of a fresh copy; f names the field in failure output.
    std::vector<float* (*)(Workable&)> fields = {
        [](Workable& w) { return &w.design.ResultZinR; },
        [](Workable& w) { return &w.design.ResultZinX; },
        [](Workable& w) { return &w.design.FrequencyMHz; },
        [](Workable& w) { return &w.design.ElementDiameter[2]; },
        [](Workable& w) { return &w.design.ElementLength[2]; },
        [](Workable& w) { return &w.design.BoomDiameter; },
        [](Workable& w) { return &w.inputs.LineImpedance; },
        [](Workable& w) { return &w.inputs.ArmDiameterM; },
        [](Workable& w) { return &w.inputs.SpacingM; },
        [](Workable& w) { return &w.inputs.C2Pf; },
    };
    const std::vector<std::string> messages = {"",
                                               kMatchBadValues,
                                               kMatchNotPossible,
                                               kMatchNeedsInductiveAntenna,
                                               kMatchNeedsCapacitiveAntenna,
                                               kMatchResistanceAboveLine,
                                               kMatchTooMuchCapacitive,
                                               kMatchArmTooThin};
    // An empty optional counts as finite, because only present values are checked.
    auto finite = [](const std::optional<float>& v) { return !v || std::isfinite(*v); };
    for (MatchKind kind : kAllKinds) {
        for (size_t f = 0; f < fields.size(); ++f) {
            for (float value : odd) {
                // A fresh Workable each time means only the one field under test holds an odd
                // value.
                Workable w = WorkableFor(kind);
                *fields[f](w) = value;
                const MatchResult r = CalculateMatch(kind, w.design, w.inputs);
                const std::string where = std::string(MatcherCode(kind)) + " field " + std::to_string(f) +
                                          " = " + std::to_string(value);
                ASSERT_TRUE(std::isfinite(r.MatchStatus)) << where;
                // A known message, or "MATCH NOT POSSIBLE" with a second
                // line that says why, its numbers all finite.
                const bool known = std::find(messages.begin(), messages.end(), r.Message) != messages.end() ||
                                   r.Message.rfind(std::string(kMatchNotPossible) + "\n", 0) == 0;
                EXPECT_TRUE(known) << where << ": " << r.Message;
                // These searches catch a non-finite number that was formatted into the message
                // text.
                EXPECT_EQ(r.Message.find("inf"), std::string::npos) << where << ": " << r.Message;
                EXPECT_EQ(r.Message.find("nan"), std::string::npos) << where << ": " << r.Message;
                if (r.Succeeded()) {
                    EXPECT_EQ(r.Message, "") << where;
                    EXPECT_TRUE(finite(r.SuggestedReactance) && finite(r.MatchParam1) &&
                                finite(r.FoldedArmDiameter) && finite(r.MatchParam4) &&
                                finite(r.MatchSectionZ0) && finite(r.StepUpRatio))
                        << where;
                } else {
                    EXPECT_EQ(r.MatchStatus, 0.0f) << where;
                    EXPECT_EQ(r.MatchType, "") << where;
                    // Only a refusal for the antenna's reactance carries
                    // something: the reactance that would serve.
                    EXPECT_FALSE(r.MatchParam1 || r.FoldedArmDiameter || r.MatchParam4 || r.MatchSectionZ0 ||
                                 r.StepUpRatio)
                        << where;
                    // A failed result may still carry a suggested reactance, but it must be
                    // finite.
                    EXPECT_TRUE(finite(r.SuggestedReactance)) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace elemira
