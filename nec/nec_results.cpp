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

namespace elemira {

namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void ClearDesignResults(Design& design) {
    design.ResultGain = 0.0f;
    design.ResultFB = 0.0f;
    design.ResultZinR = 0.0f;
    design.ResultZinX = 0.0f;
    design.ResultModel = "NONE";
    design.ResultSegments.clear();
    design.ResultConductor.clear();
}

void SetNecLabels(AppContext& ctx) {
    ctx.design.ResultModel = "Nec 2";
    ctx.design.ResultSegments = NumberText(static_cast<int>(ctx.options.SegmentsPerElement));
    ctx.design.ResultConductor = ctx.options.ConductorName;
}

// The start of every run into the design's results: refused during another
// run; the old results cleared; a design needs at least 2 elements.
bool StartDesignRun(AppContext& ctx, UserInterface& ui) {
    if (EngineBusy(ctx, ui)) return false;
    ClearDesignResults(ctx.design);
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return false;
    }
    return true;
}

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
    if (start == pos_) return std::nullopt;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (*first == '+') ++first;
    // Straight to single precision, rounded once; out of range is refused.
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool WriteEngineDeck(const AppContext& ctx, const NecDeckRequest& request) {
    return WriteNecDeck(EngineFile(ctx, kEngineDeck), ctx.design, ctx.options, request).ok;
}

float StoredGain(float gainDbi, const Options& options) {
    return options.GainDisplay == 0 ? gainDbi - 2.15f : gainDbi;
}

std::optional<NecBasicValues> ReadBasicValues(NecResultsFile& results) {
    NecBasicValues v;
    for (float* field : {&v.r, &v.x, &v.efficiency, &v.forwardDbi, &v.backwardDbi}) {
        const auto value = results.Next();
        if (!value) return std::nullopt;
        *field = *value;
    }
    return v;
}

std::string NecErrorMessage(int code) {
    return kNecErrorPrefix + NumberText(code) + "\n" + EngineExitCodeMeaning(code);
}

bool NecEngineStep(AppContext& ctx, UserInterface& ui, NecResultsFile& results) {
    const std::string resultsPath = EngineFile(ctx, kEngineResults);
    std::error_code ignored;
    std::filesystem::remove(resultsPath, ignored);
    const int code = RunNecEngine(ctx, ui);
    if (code != 0) {
        // Give Up is the user's own choice, not a failure to explain.
        if (ctx.engine.givenUp)
            ui.Message(kNecStoppedMessage);
        else
            ui.Message(NecErrorMessage(code));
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
    results = std::move(*loaded);
    return true;
}

bool NecBasicRun(AppContext& ctx, UserInterface& ui) {
    if (!StartDesignRun(ctx, ui)) return false;
    if (!WriteEngineDeck(ctx, BasicDeckRequest(ctx.options))) {
        ui.Message(kNecProblemMessage);
        return false;
    }
    NecResultsFile results;
    if (!NecEngineStep(ctx, ui, results)) return false;
    // An engine that exits with success but writes no numbers (an empty file)
    // has not solved the deck: that is a failed run, not results of zero.
    const auto v = ReadBasicValues(results);
    if (!v) {
        ui.Message(kNecProblemMessage);
        return false;
    }
    Design& d = ctx.design;
    d.ResultZinR = v->r;
    d.ResultZinX = v->x;
    d.ResultEfficiency = v->efficiency;
    d.ResultFB = v->forwardDbi - v->backwardDbi;
    d.ResultGain = StoredGain(v->forwardDbi, ctx.options);
    SetNecLabels(ctx);
    return true;
}

std::optional<NecPatternCutResult> NecPatternCut(AppContext& ctx, UserInterface& ui, const std::string& plane) {
    if (!WriteEngineDeck(ctx, PatternDeckRequest(ctx.options, plane))) {
        ui.Message(kNecProblemMessage);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(ctx, ui, results)) return std::nullopt;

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
        if (i == kPatternPoints - 1) cut.fbDb = forward - *gain;
        // Level relative to forward, lifted by 60 dB so that forward is 60 and
        // anything 60 dB or more down is 0.
        const float level = (*gain + 60.0f) - forward;
        cut.levels[i] = level < 0.0f ? 0.0f : level;
        // First point at or below -3 dB: the half-power angle is i * 0.75
        // degrees, the full beamwidth twice that, in radians.
        if (cut.beamwidthRad == 0.0f && cut.levels[i] <= 57.0f)
            cut.beamwidthRad = static_cast<float>(i * 3.141592654 / 120.0);
    }
    cut.forwardDbi = forward;
    return cut;
}

bool NecPatternRun(AppContext& ctx, UserInterface& ui) {
    if (!StartDesignRun(ctx, ui)) return false;
    const int planes = ctx.options.PatternPlane;
    std::optional<NecPatternCutResult> e;
    std::optional<NecPatternCutResult> h;
    if (planes == 0 || planes == 2) {
        e = NecPatternCut(ctx, ui, "E");
        if (!e || e->beamwidthRad == 0.0f) return false;
    }
    if (planes == 1 || planes == 2) {
        h = NecPatternCut(ctx, ui, "H");
        if (!h || h->beamwidthRad == 0.0f) return false;
    }
    if (!e && !h) return false;

    ResultSeries& s = ctx.series;
    if (e) s.NecPatternE = e->levels;
    if (h) s.NecPatternH = h->levels;
    s.NecBeamwidthE = e ? e->beamwidthRad : 0.0f;
    s.NecBeamwidthH = h ? h->beamwidthRad : 0.0f;
    // With both planes the design results come from the H cut, read last.
    const NecPatternCutResult& last = h ? *h : *e;
    Design& d = ctx.design;
    d.ResultZinR = last.zinR;
    d.ResultZinX = last.zinX;
    d.ResultEfficiency = last.efficiency;
    d.ResultFB = last.fbDb;
    d.ResultGain = StoredGain(last.forwardDbi, ctx.options);
    SetNecLabels(ctx);
    return true;
}

}  // namespace elemira
