#include "app/whole_beam_command.h"

#include <chrono>
#include <memory>
#include <optional>

#include "app/band_evaluators.h"
#include "app/basic_calculation.h"
#include "app/design_steps.h"
#include "app/engine_runs.h"
#include "app/whole_beam_objective.h"
#include "nec/local_engine_batch.h"
#include "nec/remote_engine_batch.h"

namespace elemira {

namespace {

// Score changes below this are no improvement: a hundredth of a dB of mean
// gain is beyond what either engine can tell from its own rounding.
constexpr double kScoreToleranceDb = 0.005;

constexpr const char* kStartOutside = "The starting design is outside the limits: ";

// One search of one engine, from `from`.
struct Phase {
    VectorSearchRecord record;
    std::optional<ScoredCandidate> best;
    std::optional<ScoredCandidate> first;
};

class Runner {
public:
    Runner(const Design& start, const WholeBeamPlan& plan, const WholeBeamRequest& request,
           const WholeBeamWatch& watch, int budget)
        : start_(start), plan_(plan), request_(request), watch_(watch), budget_(budget) {}

    Phase Search(BandEvaluator& engine, WholeBeamEngine which, const SearchPoint& from, SearchMethod method) {
        WholeBeamObjective objective(start_, plan_, request_.goals, engine);
        VectorSearchRequest search;
        search.box = plan_.box;
        search.start = from;
        search.scale = plan_.scale;
        search.method = method;
        search.seed = request_.seed;
        search.evaluations = request_.evaluations;
        search.scoreTolerance = kScoreToleranceDb;
        search.stopRequested = watch_.stopRequested;
        const int before = spent_;
        search.progress = [this, which, before, &objective](const SearchProgress& p) {
            if (!watch_.progress || !objective.Best()) return;
            WholeBeamProgress shown;
            shown.engine = which;
            shown.evaluations = before + p.evaluations;
            shown.budget = budget_;
            shown.best = objective.Best()->figures;
            if (shownStart_) shown.start = *shownStart_;
            else if (objective.First()) shown.start = objective.First()->figures;
            shown.goalsMet = p.goalsMet;
            watch_.progress(shown);
        };
        Phase phase;
        phase.record = VectorSearch(search, objective);
        spent_ += phase.record.evaluations;
        phase.best = objective.Best();
        phase.first = objective.First();
        // The objective chooses its best by the search's own rule, so its
        // best is the record's point.
        return phase;
    }

    // The start alone, scored by one engine run.
    std::pair<CandidateScore, std::optional<ScoredCandidate>> ScoreStart(BandEvaluator& engine) {
        WholeBeamObjective objective(start_, plan_, request_.goals, engine);
        const std::vector<CandidateScore> got = objective.Evaluate({plan_.start});
        const CandidateScore score = got.empty() ? CandidateScore::Stop() : got.front();
        if (score.evaluated) ++spent_;
        return {score, objective.First()};
    }

    int Spent() const { return spent_; }
    // The start as the searches that follow show it.
    void SetStart(const BandFigures& figures) { shownStart_ = figures; }

private:
    const Design& start_;
    const WholeBeamPlan& plan_;
    const WholeBeamRequest& request_;
    const WholeBeamWatch& watch_;
    int budget_;
    int spent_ = 0;
    std::optional<BandFigures> shownStart_;
};

// A first search that could not begin: the refusal to show.
std::string StartRefusal(const VectorSearchRecord& record) {
    if (record.end == VectorSearchEnd::StartRejected) return kStartOutside + record.message;
    if (record.end == VectorSearchEnd::Stopped) return "The optimisation was stopped before it began.";
    return record.message;
}

}  // namespace

WholeBeamResult OptimiseWholeBeam(AppContext& ctx, const WholeBeamRequest& request, const WholeBeamWatch& watch,
                                  DeckBatchSolver* solver) {
    const auto began = std::chrono::steady_clock::now();
    WholeBeamResult out;
    out.engine = request.engine;
    out.method = request.method;
    out.seed = request.seed;
    out.gainUnit = ctx.options.GainDisplay == 0 ? "dBd" : "dBi";
    const bool nec = request.engine != WholeBeamEngine::Classic;
    out.segments = nec ? ctx.options.SegmentsPerElement : 0;
    out.design = ctx.design;

    if (request.evaluations < 1 || request.evaluations > kMaxBeamEvaluations) {
        out.refusal = "The budget must be from 1 to 1000000 evaluations.";
        return out;
    }
    WholeBeamPlanning planning = PlanWholeBeam(ctx.design, request);
    if (!planning.plan) {
        out.refusal = planning.refusal;
        return out;
    }
    const WholeBeamPlan& plan = *planning.plan;
    const Design start = ctx.design;

    std::unique_ptr<DeckBatchSolver> own;
    if (nec && solver == nullptr) {
        if (ctx.EngineFolder.Path().empty()) {
            const std::string why = ctx.EngineFolder.Problem();
            out.refusal = std::string(kNoEngineFolderMessage) + (why.empty() ? "none was made" : why);
            return out;
        }
        if (request.hostsFile.empty()) {
            own = std::make_unique<LocalEngineBatch>(ctx.EngineFolder.Path(), request.jobs, kNecSolver,
                                                     request.timeoutSeconds);
        } else {
            auto remote =
                std::make_unique<RemoteEngineBatch>(request.hostsFile, ctx.EngineFolder.Path(), request.timeoutSeconds);
            if (!remote->Problem().empty()) {
                out.refusal = remote->Problem();
                return out;
            }
            own = std::move(remote);
        }
        solver = own.get();
    }
    const bool twoEngines = request.engine == WholeBeamEngine::ClassicThenNec2;
    Runner runner(start, plan, request, watch, twoEngines ? 2 * request.evaluations : request.evaluations);
    ClassicBandEvaluator classic(ctx.options);
    std::optional<NecBandEvaluator> necEngine;
    if (nec) necEngine.emplace(ctx.options, *solver, BatchWait{watch.processEvents, watch.stopRequested});

    Phase last;
    std::optional<ScoredCandidate> startFigures;
    if (!twoEngines) {
        BandEvaluator& engine = nec ? static_cast<BandEvaluator&>(*necEngine) : classic;
        last = runner.Search(engine, request.engine, plan.start, request.method);
        if (!last.best || !last.first) {
            out.refusal = StartRefusal(last.record);
            return out;
        }
        startFigures = last.first;
    } else {
        const Phase first = runner.Search(classic, WholeBeamEngine::Classic, plan.start, request.method);
        if (!first.best || !first.first) {
            out.refusal = StartRefusal(first.record);
            return out;
        }
        last = first;
        startFigures = first.first;
        // A stop, or an engine failure, ends the run at the Classic result.
        if (first.record.end != VectorSearchEnd::Stopped && first.record.end != VectorSearchEnd::Failed) {
            // The start in NEC-2, for the figures side by side and as the
            // fallback when the Classic result breaks a limit in NEC-2.
            const auto [startScore, necStart] = runner.ScoreStart(*necEngine);
            if (startScore.kind == CandidateScore::Kind::Rejected) {
                out.refusal = kStartOutside + startScore.message + " (NEC-2)";
                return out;
            }
            if (startScore.kind == CandidateScore::Kind::Failed) {
                out.refusal = startScore.message;
                return out;
            }
            if (startScore.kind == CandidateScore::Kind::Score && necStart) {
                startFigures = necStart;
                runner.SetStart(necStart->figures);
                last = runner.Search(*necEngine, WholeBeamEngine::Nec2, first.best->x, SearchMethod::NelderMead);
                if (last.record.end == VectorSearchEnd::StartRejected)
                    last = runner.Search(*necEngine, WholeBeamEngine::Nec2, plan.start, SearchMethod::NelderMead);
                // Never worse than the start as NEC-2 sees it.
                if (!last.best || necStart->score.score < last.best->score.score) {
                    if (last.record.end == VectorSearchEnd::StartRejected) last.record.end = VectorSearchEnd::Converged;
                    last.best = necStart;
                    last.record.x = plan.start;
                }
            } else {
                last.record.end = VectorSearchEnd::Stopped;
            }
        }
    }

    out.ran = true;
    out.start = startFigures->figures;
    out.final = last.best->figures;
    out.design = DesignAt(start, plan, last.record.x);
    out.evaluations = runner.Spent();
    out.end = last.record.end;
    out.goalsMet = last.best->score.goalsMet;
    if (last.record.end == VectorSearchEnd::Failed) out.failure = last.record.message;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return out;
}

DesignStep ApplyWholeBeam(AppContext& ctx, UserInterface& ui, const WholeBeamResult& result) {
    // One step of the history too, so Edit, Undo takes the whole run back.
    ChangeStep recorded(ctx, kWholeBeamStepName);
    DesignStep step;
    step.name = kWholeBeamStepName;
    step.before = ctx.design;
    step.gainDisplay = ctx.options.GainDisplay;
    for (int e = 1; e <= ctx.design.ElementCount && e <= result.design.ElementCount; ++e) {
        ctx.design.ElementLength[e] = result.design.ElementLength[e];
        ctx.design.ElementSpacing[e] = result.design.ElementSpacing[e];
    }
    ctx.design.Unsaved = true;
    BasicCalculation(ctx, ui);
    step.after = ctx.design;
    return step;
}

}  // namespace elemira
