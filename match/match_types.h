#pragma once
// The ten matching networks: the matcher's index and code of each, and the
// name under which a designed network is stored in the design (MatchType).

#include <optional>
#include <string_view>

namespace elemira {

// In the order of the matcher's option buttons (index 0..9).
enum class MatchKind : int {
    Capacitor = 0,  // "CAP": shunt capacitor across the feed point
    Inductor = 1,   // "IND": shunt inductor across the feed point
    Hairpin = 2,    // "HAIRPIN": shorted two-wire stub across the feed point
    Folded = 3,     // "FOLDED": folded dipole, a capacitor in each leg
    Tee = 4,        // "TEE": two arms, a capacitor in each leg
    Gamma = 5,      // "GAMMA": one arm, series capacitor
    Omega = 6,      // "OMEGA": gamma arm, series C1 and shunt C2
    Direct = 7,     // "DIRECT": feed line connected directly
    TeeNoC = 8,     // "TEENOC": tee without capacitors
    GammaNoC = 9,   // "GAMMANOC": gamma without capacitor
};

inline constexpr int kMatchKindCount = 10;
// The matcher's index of a code it does not know.
inline constexpr int kUnknownMatchIndex = 100;

// "CAP", "IND", "HAIRPIN", "FOLDED", "TEE", "GAMMA", "OMEGA", "DIRECT",
// "TEENOC", "GAMMANOC".
std::string_view MatcherCode(MatchKind kind);

// What a successful design stores in MatchType: "CMATCH", "LMATCH",
// "HAIRPIN", "FOLDED", "TEE", "GAMMA", "OMEGA", "Direct Connection",
// "TEENOC", "GAMMANOC".
std::string_view StoredMatchType(MatchKind kind);

// Index 0..9 of a matcher code (exact, case-sensitive); 100 for any other text.
int MatchCodeIndex(std::string_view code);

// The kind of index 0..9; none for any other index.
std::optional<MatchKind> MatchKindOfIndex(int index);

// The kind of a matcher code; none for a code the matcher does not know.
std::optional<MatchKind> MatchKindOfCode(std::string_view code);

// The kind of a design's MatchType as a successful design stores it
// ("GAMMA", "CMATCH", "Direct Connection"); none for "" or any other text.
std::optional<MatchKind> MatchKindOfStoredType(std::string_view matchType);

}  // namespace elemira
