#pragma once
// What a whole-beam optimisation is asked to do, and the plan made of it
// for one design: the band and its frequencies, the goals and their
// weights, which lengths and spacings move and within what box, the hard
// limits every candidate must keep, the engine and the search.
//
// Hard limits (a candidate outside them is rejected, never stored): the
// elements keep their order along the boom, neighbours at least a minimum
// gap apart (0.05 wavelength at the band centre unless given), the boom no
// longer than at the start (unless a larger maximum is given), every length
// within 20 % of its start, and the input resistance at every band
// frequency at least a minimum (10 ohms unless given): below that the
// Classic model leaves the region where its currents mean anything.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "optimise/vector_search.h"

namespace elemira {

enum class WholeBeamEngine { Classic, Nec2, ClassicThenNec2 };

inline constexpr int kDefaultBandPoints = 3;
inline constexpr int kMaxBandPoints = 11;
inline constexpr int kDefaultBeamEvaluations = 1000;
inline constexpr int kMaxBeamEvaluations = 1000000;
inline constexpr float kDefaultMaxVswr = 1.5f;
inline constexpr float kDefaultMinFbDb = 20.0f;
inline constexpr float kDefaultMinROhm = 10.0f;
inline constexpr float kDefaultMinGapWavelengths = 0.05f;
inline constexpr float kLengthChange = 0.20f;  // each length within +/- 20 % of its start

// The band, its points and the goals at every point.
struct BandGoals {
    float fromMHz = 0.0f;
    float toMHz = 0.0f;
    int points = kDefaultBandPoints;       // 2 .. 11, spread evenly, both ends included
    float lineOhm = 50.0f;                 // the feed line of a direct feed
    std::optional<float> feedROhm;         // VSWR on this resistance instead (a match comes later)
    float maxVswr = kDefaultMaxVswr;
    float minFbDb = kDefaultMinFbDb;
    std::optional<float> minGainDb;        // in the unit gains are shown in (dBd or dBi)
    float gainWeight = 1.0f;
    float fbWeight = 1.0f;
    float vswrWeight = 1.0f;
};

struct BeamLimits {
    std::optional<float> boomMaxM;  // default: the starting boom
    std::optional<float> minGapM;   // default: 0.05 wavelength at the band centre
    float minROhm = kDefaultMinROhm;
};

// Which dimensions move: element e's length and spacing (index 1..24). The
// reflector's spacing never moves: the spacings are measured from it.
struct VariedDimensions {
    std::array<bool, kMaxElements + 1> length{};
    std::array<bool, kMaxElements + 1> spacing{};
};

// Every length and spacing of elements first..last (1-based, inclusive).
VariedDimensions VaryElements(int first, int last, bool lengths, bool spacings);

struct WholeBeamRequest {
    BandGoals goals;
    BeamLimits limits;
    VariedDimensions vary;
    WholeBeamEngine engine = WholeBeamEngine::Classic;
    SearchMethod method = SearchMethod::EvolutionThenSimplex;
    uint64_t seed = 1;
    int evaluations = kDefaultBeamEvaluations;  // the budget of each engine's search
    int jobs = 0;                               // NEC-2 engines at once; 0: one per core
};

// The frequencies of the band: points values from fromMHz to toMHz in
// equal steps, in single precision (f + i * step), as the NEC-2 deck's
// frequency card asks them.
std::vector<float> BandFrequencies(const BandGoals& goals);

// One varied dimension.
struct BeamVariable {
    int element = 0;
    bool spacing = false;  // else the length
};

// The request made concrete for one design.
struct WholeBeamPlan {
    std::vector<float> frequencies;
    std::vector<BeamVariable> variables;
    SearchBox box;        // metres, one entry per variable
    SearchPoint start;    // the design's own values
    SearchPoint scale;    // a typical move of each variable
    float boomMaxM = 0.0f;
    float minGapM = 0.0f;
    float minROhm = 0.0f;
    std::array<float, kMaxElements + 1> lengthLowM{};
    std::array<float, kMaxElements + 1> lengthHighM{};
};

// The plan, or the refusal to show: a design of fewer than two elements, a
// band whose top is not above its bottom (or not above 0), a number of
// points out of range, a goal or limit that is not a sensible number,
// nothing to vary, the start itself outside the limits.
struct WholeBeamPlanning {
    std::optional<WholeBeamPlan> plan;
    std::string refusal;
};
WholeBeamPlanning PlanWholeBeam(const Design& design, const WholeBeamRequest& request);

// The design with the plan's variables set to x (metres, rounded to single
// precision); everything else as in the start.
Design DesignAt(const Design& start, const WholeBeamPlan& plan, const SearchPoint& x);

// Why the candidate breaks a limit of the geometry (order, gap, boom,
// lengths), or nothing: checked before any engine runs.
std::optional<std::string> GeometryLimitProblem(const Design& candidate, const WholeBeamPlan& plan);

// The boom: the last element's spacing less the reflector's.
float BoomLengthM(const Design& design);

// "classic", "nec2", "classic+nec2"; "de", "nm", "de+nm".
const char* WholeBeamEngineName(WholeBeamEngine engine);
const char* SearchMethodName(SearchMethod method);

}  // namespace elemira
