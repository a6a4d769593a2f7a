#pragma once
// The figures of one candidate across the band and the score the search
// minimises: the band's mean gain, less a penalty for every goal missed at
// every point. A goal met earns nothing more: once the F/B asked for is
// reached at a point, more F/B there no longer moves the score, and the
// search spends itself on the rest.

#include <string>
#include <vector>

#include "app/whole_beam_request.h"

namespace elemira {

// One band frequency of one candidate.
struct BandPoint {
    float mhz = 0.0f;
    float gainDb = 0.0f;  // dBd or dBi, as gains are shown
    float fbDb = 0.0f;
    float rOhm = 0.0f;
    float xOhm = 0.0f;
    float vswr = 0.0f;    // on the line, or on the feed resistance when one is asked
};

struct BandFigures {
    std::vector<BandPoint> points;
    float gainMin = 0.0f;
    float gainMean = 0.0f;
    float gainMax = 0.0f;
    float fbMin = 0.0f;
    float vswrMax = 0.0f;
    float boomM = 0.0f;
};

// The penalty, in dB of mean gain, of each unit a goal is missed by at one
// point: a VSWR 0.1 too high costs as much as 1 dB of gain, a dB of F/B or
// of gain short of its goal 1 dB. It leads the search towards the goals;
// a candidate that misses any goal also scores kMissedGoalsOffset more
// (times the gain weight), so that every candidate meeting them all ranks
// above every one that does not, whatever its gain (feasibility first, as
// K. Deb ranks constrained candidates: "An efficient constraint handling
// method for genetic algorithms", Comput. Methods Appl. Mech. Engrg. 186,
// 2000).
inline constexpr double kVswrPenaltyPerUnit = 10.0;
inline constexpr double kFbPenaltyPerDb = 1.0;
inline constexpr double kGainPenaltyPerDb = 1.0;
// Gains lie within -50 .. +50 dB, so 1000 is more than any gain can make up.
inline constexpr double kMissedGoalsOffset = 1000.0;

// The VSWR of R + jX on a resistance of z0 ohms; nothing when it is
// undefined (a total mismatch).
std::optional<float> VswrOn(float rOhm, float xOhm, float z0Ohm);

// Completes the figures from the points (each with mhz, gain, F/B, R and
// X): the VSWR of every point against the goals' line or feed resistance,
// the least, mean and greatest gain, the least F/B and the worst VSWR.
// False when a VSWR is undefined.
bool CompleteFigures(BandFigures& figures, const BandGoals& goals);

struct BandScore {
    double score = 0.0;  // smaller is better
    bool goalsMet = false;
};
BandScore ScoreOf(const BandFigures& figures, const BandGoals& goals);

// Why a candidate's input resistance breaks the limit, or "": the first
// point below the minimum.
std::string ResistanceLimitProblem(const BandFigures& figures, float minROhm);

}  // namespace elemira
