#include "nec/nec_deck.h"

#include <cmath>

#include "core/number_text.h"
#include "nec/nec_design_checks.h"
#include "core/text_file_writer.h"

namespace elemira {

namespace {

constexpr const char* kCardEnd = "\r\n";

// Field formats of the cards. Coordinates and radii keep at most four
// decimals (0.1 mm), always with the point so every NEC-2 reader takes them
// as reals; frequencies keep three (1 kHz).
std::string Integer(int value) { return NumberText(value); }
std::string Length(float metres) { return FormatMask(metres, "#0.####"); }
std::string Frequency(float mhz) { return FormatMask(mhz, "####.###"); }

}  // namespace

int SourceSegment(int segments) { return static_cast<int>(std::lrint((segments + 1) / 2.0)); }

std::string RadiationPatternCard(int points, const std::string& plane) {
    // Mode 0, theta count, phi count, XNDA 1000 (vertical, horizontal and
    // total gain, not normalised), first theta 90, first phi 90, steps.
    // The E plane is theta = 90 with phi swept from the forward direction
    // (+Y, phi 90) round to the back (phi 270); the H plane is phi = 90 with
    // theta swept from 90 to 270.
    if (plane == "E") return points == 2 ? "RP 0 1 2 1000 90 90 1 180" : "RP 0 1 241 1000 90 90 1 0.75";
    return points == 2 ? "RP 0 2 1 1000 90 90 180 1" : "RP 0 241 1 1000 90 90 0.75 1";
}

NecDeckRequest BasicDeckRequest(const Options& options) {
    NecDeckRequest request;
    request.segments = options.SegmentsPerElement;
    request.points = 2;
    request.plane = options.PatternPlane == 1 ? "H" : "E";
    request.steps = 1;
    return request;
}

KernelCheck NeedsExtendedKernel(const Design& design, int segmentsPerElement) {
    if (segmentsPerElement < 1)
        return {RunResult::Fail("The number of segments per element must be at least 1"), false};
    for (int i = 1; i <= design.ElementCount; ++i) {
        if (design.ElementDiameter[i] == 0.0f)
            return {RunResult::Fail("Element" + NumberText(i) +
                                    " has a diameter of 0: it cannot be written as a NEC-2 wire"),
                    false};
        // Single precision on purpose: a ratio of exactly 4 must count.
        const float segmentLength = design.ElementLength[i] / static_cast<float>(segmentsPerElement);
        const float ratio = segmentLength / design.ElementDiameter[i];
        if (!(ratio > 4.0f)) return {RunResult::Ok(), true};
    }
    return {RunResult::Ok(), false};
}

NecDeckText NecDeckCards(const Design& design, const Options& options, const NecDeckRequest& request) {
    if (request.segments < 1)
        return {RunResult::Fail("The number of segments per element must be at least 1"), {}};
    if (request.steps < 1) return {RunResult::Fail("The number of frequency steps must be at least 1"), {}};
    const float highestMHz = request.steps == 1 ? design.FrequencyMHz : std::fmax(request.fromMHz, request.toMHz);
    if (auto problem = NecDesignProblem(design, highestMHz)) return {RunResult::Fail(*problem), {}};

    // The kernel is decided by the options' segment count, also when the
    // deck itself uses another (the convergence test), so that every deck of
    // one test uses the same kernel.
    const KernelCheck kernel = NeedsExtendedKernel(design, options.SegmentsPerElement);
    if (!kernel.status) return {kernel.status, {}};

    std::string deck;
    auto card = [&deck](const std::string& line) {
        deck += line;
        deck += kCardEnd;
    };

    card("CM " + design.Title);
    card("CM " + design.LastSaved);
    card("CM " + design.Source);
    card("CE " + design.Comments);

    const std::string segments = Integer(request.segments);
    for (int i = 1; i <= design.ElementCount; ++i) {
        const float half = design.ElementLength[i] / 2.0f;
        const float y = design.ElementSpacing[i];
        const float radius = design.ElementDiameter[i] / 2.0f;
        card("GW " + Integer(i) + "  " + segments + "  " + Length(-half) + "  " + Length(y) + " 0 " + Length(half) +
             "  " + Length(y) + " 0 " + Length(radius));
    }
    card("GE 0 ");
    if (options.AutoEK && kernel.extended) card("EK ");
    card("EX 0  2 " + Integer(SourceSegment(request.segments)) + " 0 1 0 ");

    if (options.Conductivity != 0.0) {
        const std::string conductivity = NumberText(options.Conductivity);
        for (int i = 1; i <= design.ElementCount; ++i)
            card("LD 5 " + Integer(i) + " 1 " + segments + "  " + conductivity);
    }

    if (request.steps == 1) {
        card("FR 0 1 0 0  " + Frequency(design.FrequencyMHz) + " 1 ");
    } else {
        const float stepMHz = (request.toMHz - request.fromMHz) / static_cast<float>(request.steps);
        card("FR 0 " + Integer(request.steps + 1) + " 0 0  " + Frequency(request.fromMHz) + "  " +
             NumberText(stepMHz));
    }
    card(RadiationPatternCard(request.points, request.plane));
    card("EN ");
    return {RunResult::Ok(), std::move(deck)};
}

RunResult WriteDeckFile(const std::string& path, const std::string& text) {
    // Through a temporary file: a deck that cannot be written leaves an old
    // file of that name as it was.
    if (!WriteTextFile(path, text)) return RunResult::Fail("Cannot write the file " + path);
    return RunResult::Ok();
}

RunResult WriteNecDeck(const std::string& path, const Design& design, const Options& options,
                       const NecDeckRequest& request) {
    if (path.empty()) return RunResult::Ok();
    const NecDeckText deck = NecDeckCards(design, options, request);
    if (!deck.status) return deck.status;
    return WriteDeckFile(path, deck.text);
}

}  // namespace elemira
