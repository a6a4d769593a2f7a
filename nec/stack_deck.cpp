#include "nec/stack_deck.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"
#include "nec/nec_design_checks.h"

namespace elemira {

namespace {

constexpr const char* kCardEnd = "\r\n";

// A coordinate or radius in metres: the shortest plain decimal that reads
// back as the same single value, so every beam of the stack is the design
// as stored.
std::string Metres(double metres) {
    const float value = static_cast<float>(metres);
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value == 0.0f ? 0.0f : value, std::chars_format::fixed);
    return std::string(buffer, done.ptr);
}

std::string Integer(int value) { return TrimmedNumberText(value); }

}  // namespace

std::vector<StackCopy> StackCopies(int count, StackLayout layout, double distanceM, double sideDistanceM) {
    if (count <= 1) return {StackCopy{}};
    if (layout == StackLayout::Box) {
        const double x = sideDistanceM / 2.0, z = distanceM / 2.0;
        return {{-x, -z}, {x, -z}, {-x, z}, {x, z}};
    }
    // In a line, centred: +-d/2 for two, +-d/2 and +-3d/2 for four.
    std::vector<StackCopy> copies;
    for (int k = 0; k < count; ++k) {
        const double offset = (k - (count - 1) / 2.0) * distanceM;
        copies.push_back(layout == StackLayout::Horizontal ? StackCopy{offset, 0.0} : StackCopy{0.0, offset});
    }
    return copies;
}

std::optional<std::string> StackGeometryProblem(const Design& design, const std::vector<StackCopy>& copies) {
    for (std::size_t a = 0; a < copies.size(); ++a) {
        for (std::size_t b = a + 1; b < copies.size(); ++b) {
            const double across = std::fabs(copies[a].zM - copies[b].zM);
            const double along = std::fabs(copies[a].xM - copies[b].xM);
            for (int i = 1; i <= design.ElementCount; ++i) {
                // Element i of both beams stands at the same place on the
                // boom: parallel wires one above the other need more than a
                // diameter between their axes, wires in line more than a
                // diameter between their ends.
                const double diameter = design.ElementDiameter[i];
                if (across > diameter || along - design.ElementLength[i] > diameter) continue;
                return "The beams cannot stand " + FormatMask(std::hypot(across, along), "0.0##") +
                       " m apart: their elements would touch (side by side the beams need more than their longest "
                       "element between their centres).";
            }
        }
    }
    return std::nullopt;
}

NecDeckText StackDeckCards(const Design& design, const Options& options, const std::vector<StackCopy>& copies,
                           int points, const std::string& plane) {
    const int segments = options.SegmentsPerElement;
    if (segments < 1) return {RunResult::Fail("The number of segments per element must be at least 1"), {}};
    if (auto problem = NecDesignProblem(design, design.FrequencyMHz)) return {RunResult::Fail(*problem), {}};
    if (auto problem = StackGeometryProblem(design, copies)) return {RunResult::Fail(*problem), {}};
    const KernelCheck kernel = NeedsExtendedKernel(design, segments);
    if (!kernel.status) return {kernel.status, {}};

    std::string deck;
    auto card = [&deck](const std::string& line) {
        deck += line;
        deck += kCardEnd;
    };
    const int n = design.ElementCount;
    const int beams = static_cast<int>(copies.size());
    card("CM Elemira stack of " + Integer(beams) + (beams == 1 ? " beam" : " beams"));
    card("CE ");
    const std::string seg = Integer(segments);
    for (int c = 0; c < beams; ++c) {
        for (int i = 1; i <= n; ++i) {
            const double half = design.ElementLength[i] / 2.0f;
            const std::string y = Metres(design.ElementSpacing[i]);
            const std::string z = Metres(copies[c].zM);
            card("GW " + Integer(c * n + i) + " " + seg + " " + Metres(copies[c].xM - half) + " " + y + " " + z + " " +
                 Metres(copies[c].xM + half) + " " + y + " " + z + " " + Metres(design.ElementDiameter[i] / 2.0f));
        }
    }
    card("GE 0");
    if (options.AutoEK && kernel.extended) card("EK");
    // Loads come before the sources: an LD card after an EX card starts a
    // new excitation in NEC-2 and the sources before it are lost.
    const std::string source = Integer(SourceSegment(segments));
    if (beams > 1)
        for (int c = 0; c < beams; ++c)
            card("LD 4 " + Integer(c * n + 2) + " " + source + " " + source + " 0 " + NumberText(kStackFeedReactanceOhm));
    if (options.Conductivity != 0.0) {
        const std::string conductivity = NumberText(options.Conductivity);
        for (int tag = 1; tag <= beams * n; ++tag) card("LD 5 " + Integer(tag) + " 1 " + seg + " " + conductivity);
    }
    for (int c = 0; c < beams; ++c) card("EX 0 " + Integer(c * n + 2) + " " + source + " 0 1 0");
    card("FR 0 1 0 0 " + FormatMask(design.FrequencyMHz, "###0.0######") + " 1");
    card(RadiationPatternCard(points, plane));
    card("EN");
    return {RunResult::Ok(), std::move(deck)};
}

}  // namespace elemira
