/*
 * Fills in starting values for one network kind's matcher inputs. ProposedMatchInputs copies the
 * current inputs and gives each field that holds exactly 0 a default, and every arm-based kind
 * goes through ProposeArm, which sizes the arm from element 2's diameter and length.
 */
#include "match/matcher_inputs.h"

namespace elemira {

namespace {

// The arm's starting diameter and distance from the element, both single.
void ProposeArm(const Design& design, MatchInputs& in) {
    const float d2 = design.ElementDiameter[2];
    const float l2 = design.ElementLength[2];
    if (in.ArmDiameterM == 0.0f) in.ArmDiameterM = d2 / 3.0f;
    if (in.SpacingM == 0.0f) in.SpacingM = l2 / 70.0f;
    // The clearance is worked in double and then rounded to single. For example, D2 = 0.02 m gives
    // an arm 0.00667 m thick and a clearance of 0.01 + 0.00333 + 0.001 = 0.01433 m, so L2 = 0.7 m
    // gives a spacing of 0.01 m, which becomes 0.02433 m.
    const float clearance = static_cast<float>(static_cast<double>(d2) / 2.0 + in.ArmDiameterM / 2.0 + 0.001);
    if (in.SpacingM <= clearance) in.SpacingM = in.SpacingM + clearance;
}

}  // namespace

MatchInputs ProposedMatchInputs(MatchKind kind, const Design& design, const MatchInputs& current) {
    MatchInputs in = current;
    if (in.LineImpedance == 0.0f) in.LineImpedance = 50.0f;
    switch (kind) {
        case MatchKind::Capacitor:
        case MatchKind::Inductor:
        case MatchKind::Direct:
            break;
        case MatchKind::Hairpin:
            if (in.ArmDiameterM == 0.0f) in.ArmDiameterM = 0.001f;
            if (in.SpacingM == 0.0f) in.SpacingM = 0.04f;
            break;
        case MatchKind::Omega:
            if (in.C2Pf == 0.0f) in.C2Pf = 10.0f;
            ProposeArm(design, in);
            break;
        case MatchKind::Tee:
        case MatchKind::Gamma:
        case MatchKind::TeeNoC:
        case MatchKind::GammaNoC:
        case MatchKind::Folded:
            ProposeArm(design, in);
            break;
    }
    return in;
}

}  // namespace elemira
