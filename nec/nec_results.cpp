/*
 * Runs the NEC-2 engine on one deck and reads the numbers it writes. The caller writes the deck
 * with WriteEngineDeck, and NecEngineStep then deletes the old results file, runs the engine,
 * shows any failure and loads the new file. The readers take values through NecResultsFile::Next,
 * whose cursor only moves forward, so values must be read in the order the engine writes them.
 * Each failure is shown once through the user interface and returned as false or nothing.
 */
#include "nec/nec_results.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/number_text.h"
#include "nec/engine_exit_codes.h"
#include "nec/engine_runner.h"
#include "nec/nec_deck.h"
#include "nec/scratch_file.h"

namespace elemira {

namespace {

// Runs of separators count as one, so "1.5,, 2" gives two values, and a file holding only these is
// Empty.
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A one-frequency deck asking for kPatternPoints gains in the named plane; NecPatternCut reads
// that many gains back.
NecDeckRequest PatternDeckRequest(const Options& options, const std::string& plane) {
    NecDeckRequest request;
    request.segments = options.SegmentsPerElement;
    request.points = kPatternPoints;
    request.plane = plane;
    request.steps = 1;
    return request;
}

}  // namespace

std::optional<NecResultsFile> NecResultsFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return NecResultsFile(text.str());
}

bool NecResultsFile::Empty() const {
    for (char c : text_)
        if (!IsSeparator(c)) return false;
    return true;
}

std::optional<float> NecResultsFile::Next() {
    while (pos_ < text_.size() && IsSeparator(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
    // pos_ already sits past the token here, so a token that fails the checks below is still
    // consumed and the next call moves on.
    if (start == pos_) return std::nullopt;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // from_chars takes a minus but not a plus sign, so one plus is dropped: "+1.5e3" gives 1500,
    // while "++1" is still refused.
    if (*first == '+') ++first;
    // Straight to single precision, rounded once; out of range is refused.
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // end != last refuses trailing characters such as "1.5x"; "inf" and "nan" parse but fail
    // isfinite, and "1e40" fails with an out-of-range ec.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

RunResult WriteEngineDeck(const std::string& workDir, const Design& design, const Options& options,
                          const NecDeckRequest& request) {
    const NecDeckText deck = NecDeckCards(design, options, request);
    if (!deck.status) return deck.status;
    // An empty folder would be the current one, which others may share.
    if (workDir.empty()) return RunResult::Fail(kNecProblemMessage);
    // A scratch file in the run's own folder: no flush to the disk.
    if (!WriteScratchFile(EngineFile(workDir, kEngineDeck), deck.text)) return RunResult::Fail(kNecProblemMessage);
    return RunResult::Ok();
}

float StoredGain(float gainDbi, const Options& options) {
    // GainDisplay 0 is dBd, so 7.15 dBi is stored as 5.0; any other setting keeps dBi.
    return options.GainDisplay == 0 ? gainDbi - 2.15f : gainDbi;
}

bool PossibleAntennaValues(float r, float efficiency, float forwardDbi) {
    // The bounds are inclusive, so a forward gain of exactly 50 dBi passes, while r must be
    // strictly above zero.
    return r > 0.0f && efficiency <= 100.0f && forwardDbi >= kLowestNecGainDbi && forwardDbi <= kHighestNecGainDbi;
}

std::optional<NecBasicValues> ReadBasicValues(NecResultsFile& results) {
    NecBasicValues v;
    // Fields are filled in the engine's order; values consumed before a missing one stay consumed,
    // so the file cannot be reread after a failure.
    for (float* field : {&v.r, &v.x, &v.efficiency, &v.forwardDbi, &v.backwardDbi}) {
        const auto value = results.Next();
        if (!value) return std::nullopt;
        *field = *value;
    }
    if (!PossibleAntennaValues(v.r, v.efficiency, v.forwardDbi)) return std::nullopt;
    return v;
}

std::string NecErrorMessage(int code) {
    return kNecErrorPrefix + NumberText(code) + "\n" + EngineExitCodeMeaning(code);
}

namespace {

// The engine's reason for a failure, as it wrote it: at most a few lines,
// trailing line ends dropped; empty when it gave none.
std::string EngineReason(const std::string& workDir) {
    // The reason is capped at 2000 bytes; a missing file leaves gcount at zero and so gives an
    // empty reason.
    constexpr std::size_t kMostBytes = 2000;
    std::ifstream in(EngineFile(workDir, kEngineReason), std::ios::binary);
    std::string text(kMostBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

bool NecEngineStep(const NecEngine& engine, NecResultsFile& results) {
    UserInterface& ui = engine.ui;
    const std::string resultsPath = EngineFile(engine.workDir, kEngineResults);
    std::error_code ignored;
    // Deleting first means a run that writes no results is caught below instead of reading the
    // last run's file; a missing file is not an error.
    std::filesystem::remove(resultsPath, ignored);
    const int code = RunNecEngine(engine);
    if (code != 0) {
        // Give Up is the user's own choice, not a failure to explain.
        if (engine.state.givenUp) {
            ui.Message(kNecStoppedMessage);
        } else {
            // The engine's own words go under what the code means.
            const std::string reason = EngineReason(engine.workDir);
            ui.Message(NecErrorMessage(code) + (reason.empty() ? std::string() : "\n" + reason));
        }
        return false;
    }
    if (!std::filesystem::exists(resultsPath, ignored)) {
        ui.Message(kNecUnspecifiedMessage);
        return false;
    }
    auto loaded = NecResultsFile::Load(resultsPath);
    if (!loaded) {
        ui.Message(kNecProblemMessage);
        return false;
    }
    // results is replaced only here, so a failed step leaves the caller's file as it was.
    results = std::move(*loaded);
    return true;
}

std::optional<NecBasicValues> NecBasicValuesRun(const Design& design, const Options& options,
                                                const NecEngine& engine) {
    if (const RunResult deck = WriteEngineDeck(engine.workDir, design, options, BasicDeckRequest(options)); !deck) {
        engine.ui.Message(deck.message);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(engine, results)) return std::nullopt;
    const auto v = ReadBasicValues(results);
    // Engine failures were already shown by NecEngineStep; this message covers values that are
    // missing or not possible.
    if (!v) engine.ui.Message(kNecProblemMessage);
    return v;
}

std::optional<NecPatternCutResult> NecPatternCut(const Design& design, const Options& options,
                                                 const NecEngine& engine, const std::string& plane) {
    UserInterface& ui = engine.ui;
    if (const RunResult deck = WriteEngineDeck(engine.workDir, design, options, PatternDeckRequest(options, plane));
        !deck) {
        ui.Message(deck.message);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(engine, results)) return std::nullopt;

    NecPatternCutResult cut;
    const auto r = results.Next();
    const auto x = results.Next();
    const auto efficiency = results.Next();
    if (!r || !x || !efficiency) {
        ui.Message(kNecProblemMessage);
        return std::nullopt;
    }
    cut.zinR = *r;
    cut.zinX = *x;
    cut.efficiency = *efficiency;
    float forward = 0.0f;
    for (int i = 0; i < kPatternPoints; ++i) {
        const auto gain = results.Next();
        if (!gain) {
            ui.Message(kNecProblemMessage);
            return std::nullopt;
        }
        if (i == 0) forward = *gain;
        // The front-to-back ratio is the first gain minus the last, as the engine gave them: a
        // forward gain of 8 and a last gain of -12 give 20 dB.
        if (i == kPatternPoints - 1) cut.fbDb = forward - *gain;
        // Level relative to forward, lifted by 60 dB so that forward is 60 and
        // anything 60 dB or more down is 0.
        const float level = (*gain + 60.0f) - forward;
        // The floored level feeds the beamwidth test below; point 0 sits near 60 and never meets
        // it, and point 20 reaching 57 first gives 20π/120 ≈ 0.524 rad, 30 degrees.
        cut.levels[i] = level < 0.0f ? 0.0f : level;
        // First point at or below -3 dB: the half-power angle is i * 0.75
        // degrees, the full beamwidth twice that, in radians.
        if (cut.beamwidthRad == 0.0f && cut.levels[i] <= 57.0f)
            cut.beamwidthRad = static_cast<float>(i * 3.141592654 / 120.0);
    }
    cut.forwardDbi = forward;
    // This is checked only after every gain is read, since forwardDbi is the first gain.
    if (!PossibleAntennaValues(cut.zinR, cut.efficiency, cut.forwardDbi)) {
        ui.Message(kNecProblemMessage);
        return std::nullopt;
    }
    return cut;
}

}  // namespace elemira
