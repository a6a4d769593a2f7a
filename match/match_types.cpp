/*
 * Maps each MatchKind to its matcher code and its stored MatchType through one table indexed by
 * the enum's value. The reverse lookups search that table in order. The two text columns differ
 * only for the shunt capacitor, the shunt inductor and the direct feed.
 */
#include "match/match_types.h"

#include <array>

namespace elemira {

namespace {

struct KindNames {
    std::string_view code;
    std::string_view stored;
};

// Rows are in MatchKind order; a row out of place would pair a kind with another network's names.
constexpr std::array<KindNames, kMatchKindCount> kNames = {{
    {"CAP", "CMATCH"},
    {"IND", "LMATCH"},
    {"HAIRPIN", "HAIRPIN"},
    {"FOLDED", "FOLDED"},
    {"TEE", "TEE"},
    {"GAMMA", "GAMMA"},
    {"OMEGA", "OMEGA"},
    {"DIRECT", "Direct Connection"},
    {"TEENOC", "TEENOC"},
    {"GAMMANOC", "GAMMANOC"},
}};

}  // namespace

std::string_view MatcherCode(MatchKind kind) { return kNames[static_cast<int>(kind)].code; }

std::string_view StoredMatchType(MatchKind kind) { return kNames[static_cast<int>(kind)].stored; }

// Exact comparison: "gamma" matches nothing and gives kUnknownMatchIndex, which MatchKindOfIndex
// turns into none.
int MatchCodeIndex(std::string_view code) {
    for (int i = 0; i < kMatchKindCount; ++i)
        if (kNames[i].code == code) return i;
    return kUnknownMatchIndex;
}

std::optional<MatchKind> MatchKindOfIndex(int index) {
    if (index < 0 || index >= kMatchKindCount) return std::nullopt;
    return static_cast<MatchKind>(index);
}

std::optional<MatchKind> MatchKindOfCode(std::string_view code) {
    return MatchKindOfIndex(MatchCodeIndex(code));
}

std::optional<MatchKind> MatchKindOfStoredType(std::string_view matchType) {
    for (int i = 0; i < kMatchKindCount; ++i)
        if (kNames[i].stored == matchType) return static_cast<MatchKind>(i);
    return std::nullopt;
}

}  // namespace elemira
