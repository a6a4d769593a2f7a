#pragma once
// Designing a matching network from the design and storing it: the commands
// behind the Toolbox, Match items, the matcher's type selection, Calculate,
// and its OK and Cancel. The matcher window (and elemira-cli) copy values in
// and show what these return.

#include <optional>
#include <string>

#include "app/context.h"
#include "core/user_interface.h"
#include "match/match_calculators.h"
#include "match/match_types.h"

namespace elemira {

struct MatchOutcome {
    MatchResult result;
    // A message was shown: the calculator's, or that of a recalculation
    // which failed (then nothing was designed from the old results).
    bool Reported = false;

    bool Succeeded() const { return result.Succeeded(); }
};

// One network of the given kind from the design's own inputs (LineImpedance,
// MatchParam2, MatchParam3, MatchParam5): the stops that come before a
// recalculation ("Insufficient Data" keeps the stored match, the direct
// connection's non-positive line impedance stops silently), then the match
// is cleared, the design recalculated (BasicCalculation), the calculator run
// and its result stored (ApplyMatchResult); its message is shown with its
// title, and the main window refreshed.
// With quietReactanceRefusal, a refusal that carries a suggested reactance
// (only the antenna's reactance stands in the way) is not shown.
MatchOutcome DesignMatch(AppContext& ctx, UserInterface& ui, MatchKind kind, bool quietReactanceRefusal = false);

// What Cancel puts back: the values as they were when the matcher opened.
struct MatchRestoreCopies {
    float MatchParam4 = 0.0f;
    float MatchParam1 = 0.0f;
    float MatchParam3 = 0.0f;
    float FoldedArmDiameter = 0.0f;  // where a folded dipole keeps what MatchParam3 once held
    float LineImpedance = 0.0f;
    float DrivenLengthM = 0.0f;  // ElementLength of element 2
    std::string MatchType;
};

MatchRestoreCopies TakeMatchRestoreCopies(const Design& design);
// Cancel: the six copies back, the main window refreshed. When the driven
// element was adjusted meanwhile, the design is recalculated with its length
// put back, so the results shown are the design's again.
void RestoreMatchCopies(const MatchRestoreCopies& copies, AppContext& ctx, UserInterface& ui);

// The Toolbox, Match command's check before the matcher opens: fewer than
// two elements shows "Insufficient Data" and opens nothing (false).
// Otherwise the design loses its match, whatever is done in the matcher.
bool PrepareMatcher(AppContext& ctx, UserInterface& ui);

// A type selected in the matcher: the design recalculated, so the impedance
// shown is current, and the inputs the type needs proposed and written into
// the design (a field at 0 takes its starting value, an arm is kept clear of
// the element).
void SetUpMatchType(AppContext& ctx, UserInterface& ui, MatchKind kind);

// A matcher input box left (Text1_LostFocus): box 0 is the feed-line
// impedance (LineImpedance), 1 the arm or rod diameter (MatchParam3), 2 the
// spacing (MatchParam2), 3 the omega's shunt capacitor (MatchParam5). The
// typed text is read as its leading number; only a finite value above 0
// reaches the design, anything else is ignored (false) and the field keeps
// its value. The diameter and the spacing are read in unit (inches also as
// fractions) and stored in metres.
bool StoreMatcherBox(Design& design, int box, const std::string& typed, LengthUnit unit = LengthUnit::Metres);

// What a matcher box shows of a length field (MatchParam3, MatchParam2) in
// unit: the whole value, so that passing through the box stores it back
// unchanged.
std::string MatcherLengthText(float metres, LengthUnit unit);

// The five networks for which a driven element of another reactance would
// match better, and the matcher offers to resonate it: "CAP", "IND",
// "HAIRPIN", "TEENOC", "GAMMANOC".
bool OffersDriverAdjustment(MatchKind kind);

}  // namespace elemira
