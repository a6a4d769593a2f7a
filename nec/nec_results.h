#pragma once
// The NEC-2 runs at the design frequency: the common engine step shared by
// every engine run, the basic run (impedance, gain, front-to-back ratio) and
// the pattern run (241-point cuts in the E and/or H plane).
//
// The engine reports gains in dBi; with Options::GainDisplay 0 (dBd) every
// stored gain is 2.15 dB lower, taken after the front-to-back ratio has been
// formed from the two dBi gains.
//
// Each run tells the user what went wrong itself and returns false; it stores
// its results only when the whole results file has been read, so a failed run
// leaves no half-read values behind.

#include <array>
#include <optional>
#include <string>

#include "core/design.h"
#include "core/options.h"
#include "core/result_series.h"
#include "core/user_interface.h"
#include "nec/engine_runner.h"
#include "nec/nec_deck.h"

namespace elemira {

inline constexpr const char* kNecProblemMessage = "Problem with Nec 2 Check Data file SXINFIL.NEC";
inline constexpr const char* kNecUnspecifiedMessage = "Unspecified Nec 2 Error Check Data file SXINFIL.NEC";
inline constexpr const char* kNecErrorPrefix = "Nec 2 Returned Error no. ";
inline constexpr const char* kNecStoppedMessage = "NEC-2 run stopped.";

// "Nec 2 Returned Error no. " + the code, and on a second line what the code
// means (nec/engine_exit_codes.h).
std::string NecErrorMessage(int code);

// The engine's results file: decimal numbers separated by commas, blanks or
// line ends, read one after the other into single precision.
class NecResultsFile {
public:
    NecResultsFile() = default;
    explicit NecResultsFile(std::string text) : text_(std::move(text)) {}

    // Nothing when the file cannot be read.
    static std::optional<NecResultsFile> Load(const std::string& path);

    // No value at all (a file of zero length or only separators).
    bool Empty() const;
    // The next value, or nothing when it is missing, is not a number or is not
    // finite in single precision.
    std::optional<float> Next();

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// Writes the deck of an engine run to workDir + "sxinfil.nec". On failure the
// message to show: what keeps the design from being a deck, or
// kNecProblemMessage when the file cannot be written.
RunResult WriteEngineDeck(const std::string& workDir, const Design& design, const Options& options,
                     const NecDeckRequest& request);

// Gain as stored: dBi from the engine, less 2.15 dB when shown in dBd.
float StoredGain(float gainDbi, const Options& options);

// One frequency of a two-direction deck: input resistance and reactance,
// radiation efficiency (per cent), forward and backward gain (dBi).
struct NecBasicValues {
    float r = 0.0f;
    float x = 0.0f;
    float efficiency = 0.0f;
    float forwardDbi = 0.0f;
    float backwardDbi = 0.0f;
};

// Whether an antenna could give these: a positive input resistance, a
// forward gain within -50..+50 dBi and an efficiency of at most 100 %.
// nec2c returns numbers outside these for wires that touch or a frequency
// far beyond what its arithmetic holds; they are a failed run, not results.
inline constexpr float kLowestNecGainDbi = -50.0f;
inline constexpr float kHighestNecGainDbi = 50.0f;
bool PossibleAntennaValues(float r, float efficiency, float forwardDbi);

// The next five values; nothing when one is missing, is not a number, or the
// group is not PossibleAntennaValues.
std::optional<NecBasicValues> ReadBasicValues(NecResultsFile& results);

// After the deck has been written to WorkDir + "sxinfil.nec": deletes the old
// results file, runs the engine and opens its results. False after showing
// NecErrorMessage (with, on a line under it, the engine's own reason when it
// gave one), kNecStoppedMessage (the user gave the run up) or the
// "Unspecified ..." message.
bool NecEngineStep(const NecEngine& engine, NecResultsFile& results);

// Basic run at the design frequency: writes the basic deck, runs the engine
// and reads the five values. Nothing after a failure (its message shown).
std::optional<NecBasicValues> NecBasicValuesRun(const Design& design, const Options& options,
                                                const NecEngine& engine);

// One 241-point cut, read but not yet stored.
struct NecPatternCutResult {
    float zinR = 0.0f;
    float zinX = 0.0f;
    float efficiency = 0.0f;  // per cent
    float forwardDbi = 0.0f;
    float fbDb = 0.0f;
    // dB relative to forward + 60, floored at 0; point j is j*0.75 degrees
    // from forward.
    std::array<float, 251> levels{};
    // Full -3 dB beamwidth in radians; 0 when the pattern never falls 3 dB
    // below forward within 180 degrees.
    float beamwidthRad = 0.0f;
};

// The cut in an opened results file: R, X, efficiency and the 241 gains.
// Nothing when a value is missing or is no number, or the values are not
// PossibleAntennaValues.
std::optional<NecPatternCutResult> ReadPatternCut(NecResultsFile& results);

// Writes the deck for plane "E" or "H", runs the engine and reads the cut.
// Nothing after a failure (its message already shown), values that are not
// PossibleAntennaValues included.
std::optional<NecPatternCutResult> NecPatternCut(const Design& design, const Options& options,
                                                 const NecEngine& engine, const std::string& plane);

}  // namespace elemira
