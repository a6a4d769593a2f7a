/*
 * Designs a stored matching network again for a beam at its new frequency. The stored MatchType is
 * turned back into a kind, and the same calculator runs on the design's present inputs; on success
 * its result is applied to the design. On each path that cannot refit, MatchType is cleared and a
 * message is returned naming the network, both frequencies and a reason.
 */
#include "match/match_refit.h"

#include <optional>

#include "core/number_text.h"
#include "match/match_calculators.h"
#include "match/match_types.h"

namespace elemira {

namespace {

// The network as the user knows it from the matcher's buttons.
std::string NetworkName(std::optional<MatchKind> kind, const std::string& storedType) {
    // A stored type this program does not know is named in the message by its own stored text.
    if (!kind) return storedType;
    // Indexed by the MatchKind value, so the names must stay in the enum's order.
    constexpr const char* kNames[kMatchKindCount] = {"shunt capacitor", "shunt inductor", "hairpin",
                                                     "folded dipole",   "tee match",      "gamma match",
                                                     "omega match",     "direct feed",    "tee match without capacitors",
                                                     "gamma match without capacitor"};
    return kNames[static_cast<int>(*kind)];
}

// The first line of a calculator's message, without its surrounding blanks.
std::string Reason(const std::string& text) {
    // When there is no line feed, find gives npos and substr takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Trims spaces only. For example, "  MATCH NOT POSSIBLE " gives "MATCH NOT POSSIBLE". An empty
    // or all-blank first line gives "", which the caller replaces with a general reason.
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

MatchRefit Cleared(Design& design, const std::string& network, float oldFrequencyMHz, const std::string& reason) {
    // MatchType is emptied before the message is built. The message's second frequency is
    // design.FrequencyMHz, the beam's present one.
    design.MatchType = "";
    return MatchRefit{false, "The " + network + " designed for " + TrimmedNumberText(oldFrequencyMHz) +
                                 " MHz does not fit the beam at " + TrimmedNumberText(design.FrequencyMHz) +
                                 " MHz (" + reason + "), so it has been cleared: design it again with the Matcher."};
}

}  // namespace

MatchRefit RefitMatchAfterScaling(Design& design, float oldFrequencyMHz) {
    if (design.MatchType.empty()) return MatchRefit{};
    const std::optional<MatchKind> kind = MatchKindOfStoredType(design.MatchType);
    const std::string type = NetworkName(kind, design.MatchType);
    if (!kind) return Cleared(design, type, oldFrequencyMHz, "a network this program does not design");
    // Without an impedance of the new beam there is nothing to design for.
    if (design.ResultModel == "NONE" || design.ResultModel.empty() || !(design.ResultZinR > 0.0f))
        return Cleared(design, type, oldFrequencyMHz, "the scaled beam has no calculated impedance");

    const MatchResult result = CalculateMatch(*kind, design, MatchInputsOf(design));
    // For a refused design the reason is the first line of the refusal's message. A silent refusal
    // (message "") falls back to the general text.
    if (!result.Succeeded()) {
        const std::string reason = Reason(result.Message);
        return Cleared(design, type, oldFrequencyMHz, reason.empty() ? "no network of this type matches it" : reason);
    }
    ApplyMatchResult(result, design);
    return MatchRefit{true, ""};
}

}  // namespace elemira
