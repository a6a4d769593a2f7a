/*
 * Runs the general matcher with the direct kind and keeps only its VSWR status and whether a
 * message was shown.
 */
#include "app/direct_match_command.h"

#include "app/match_commands.h"

namespace elemira {

DirectMatchOutcome CalcDirectMatch(AppContext& ctx, UserInterface& ui) {
    const MatchOutcome run = DesignMatch(ctx, ui, MatchKind::Direct);
    DirectMatchOutcome out;
    out.MatchStatus = run.result.MatchStatus;
    out.Reported = run.Reported;
    return out;
}

}  // namespace elemira
