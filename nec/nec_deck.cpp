#include "nec/nec_deck.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "nec/nec_design_checks.h"
#include "core/text_file_writer.h"

namespace elemira {

namespace {

constexpr const char* kCardEnd = "\r\n";

// Text of a comment card: what nec2c reads of a line (about 133
// characters) minus the card's label, with room to spare, so that no part
// of a long title or comment is read as a card of its own.
constexpr std::size_t kCommentChars = 72;

// Field formats of the cards. Coordinates, radii and frequencies are the
// shortest decimals that read back as the design's own single values (a
// 6.3 mm rod's radius is 0.00315), always with a point or an exponent so
// every NEC-2 reader takes them as reals.
std::string Integer(int value) { return NumberText(value); }
std::string Real(float value) {
    std::string text = ShortestText(value);
    if (text.find_first_of(".e") == std::string::npos) text += '.';
    return text;
}
std::string Length(float metres) { return Real(metres); }
// No zero before the point below 1 MHz (.5), as the frequency cards have
// always been written.
std::string Frequency(float mhz) {
    std::string text = Real(mhz);
    if (text.starts_with("0.") && text.size() > 2) text.erase(0, 1);
    return text;
}

// A text as comment pieces: every control character (a line break would
// end the card there) becomes a blank, and a text longer than
// kCommentChars is cut into pieces, at the last blank that leaves a piece
// within the limit, else at the limit (never inside a UTF-8 character).
// An empty text is one empty piece.
std::vector<std::string> CommentPieces(const std::string& text) {
    std::string clean = text;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (clean.size() - start > kCommentChars) {
        std::size_t cut = start + kCommentChars;
        const std::size_t blank = clean.rfind(' ', cut);
        if (blank != std::string::npos && blank > start) {
            cut = blank;
        } else {
            // Back to the first byte of a character: continuation bytes are 10xxxxxx.
            while (cut > start + 1 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
        }
        pieces.push_back(clean.substr(start, cut - start));
        start = cut;
        while (start < clean.size() && clean[start] == ' ' && clean.size() - start > kCommentChars) ++start;
    }
    pieces.push_back(clean.substr(start));
    return pieces;
}

// The step of a swept deck's FR card: the range over the steps, in double.
double SweepStepMHz(const NecDeckRequest& request) {
    return (static_cast<double>(request.toMHz) - request.fromMHz) / request.steps;
}

std::optional<std::string> SweptFrequencyProblem(const NecDeckRequest& request) {
    const std::string range =
        "the sweep from " + TrimmedNumberText(request.fromMHz) + " to " + TrimmedNumberText(request.toMHz) + " MHz";
    if (!std::isfinite(request.fromMHz) || !std::isfinite(request.toMHz) || !(request.toMHz > request.fromMHz))
        return "The To Frequency must be Higher than the From Frequency: " + range + " cannot be run.";
    // The frequencies rise from the first: it is the lowest.
    if (NecFrequencyProblem(request.fromMHz))
        return std::string("The NEC-2 engine computes frequencies from ") + kNecLowestText + " MHz up: " + range +
               " cannot be run.";
    return std::nullopt;
}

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
    // Every frequency the engine is to solve, checked before anything is
    // written: nec2c spins without end on a negative one.
    if (request.steps != 1) {
        if (auto problem = SweptFrequencyProblem(request)) return {RunResult::Fail(*problem), {}};
    }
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

    // Title, date and source, then the comments, whose last piece ends the
    // comment cards.
    for (const std::string* text : {&design.Title, &design.LastSaved, &design.Source})
        for (const std::string& piece : CommentPieces(*text)) card("CM " + piece);
    const std::vector<std::string> comments = CommentPieces(design.Comments);
    for (std::size_t k = 0; k < comments.size(); ++k)
        card((k + 1 == comments.size() ? "CE " : "CM ") + comments[k]);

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
        // nec2c adds the step to the start once per frequency in double
        // precision: the step in full reaches the end of the range, where a
        // step cut to single precision fell short of it.
        card("FR 0 " + Integer(request.steps + 1) + " 0 0  " + Frequency(request.fromMHz) + "  " +
             ShortestText(SweepStepMHz(request)));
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
