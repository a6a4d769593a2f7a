#pragma once
// The matching-network inputs of "match" and "overall --match": the network
// type and the values the matcher's boxes take. Values left out take what a
// freshly opened matcher proposes for the type.

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "cli/cli_command.h"
#include "match/match_types.h"

namespace elemira::cli {

// --line, --arm-diam, --spacing, --c2.
const std::vector<std::string>& MatchValueOptions();

struct CliMatchRequest {
    MatchKind kind = MatchKind::Direct;
    std::optional<float> lineOhm;     // --line
    std::optional<float> armDiamM;    // --arm-diam
    std::optional<float> spacingM;    // --spacing
    std::optional<float> c2Pf;        // --c2
    bool autoAdjust = false;          // --auto-adjust
};

// cap, ind, hairpin, folded, tee, gamma, omega, direct, teenoc, gammanoc.
std::optional<MatchKind> CliMatchKind(const std::string& word);

// The request of typeWord and the value options. A usage error (unknown
// type, a value that is not a positive number) gives its text in problem.
std::optional<CliMatchRequest> ParseMatchRequest(const std::string& typeWord, const CliArgs& args,
                                                 std::string& problem);

// The given values written into the design's match inputs, then the design
// recalculated and the remaining inputs proposed as the matcher does when
// Calculate redraws the type.
void SetUpCliMatch(const CliMatchRequest& request, AppContext& ctx, UserInterface& ui);

}  // namespace elemira::cli
