#include "files/yagi_from_wires.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/number_text.h"

namespace elemira {
namespace {

Point3 Minus(const Point3& p, const Point3& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Point3 Plus(const Point3& p, const Point3& q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
Point3 Times(const Point3& p, double k) { return {p.x * k, p.y * k, p.z * k}; }
double Dot(const Point3& p, const Point3& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
double Norm(const Point3& p) { return std::sqrt(Dot(p, p)); }

// Coordinates in files are rounded to a few decimals, so "parallel", "on one
// line" and "touching" hold to a thousandth of the antenna's size: far finer
// than any real deviation from a Yagi (a V, a stacked pair, a crossed beam)
// and far coarser than the rounding of any file.
constexpr double kRelativeTolerance = 1e-3;

// Dimensions and frequencies no beam has: a micrometre of wire is no
// element, and past these the model's single-precision sums lose all sense.
constexpr float kSmallestMetres = 1e-6f;
constexpr float kLargestMetres = 1e4f;
constexpr float kLargestDiameter = 100.0f;
constexpr const char* kDimensionRange = "0.000001 m to 10000 m";
constexpr float kLowestMHz = 0.001f;
constexpr float kHighestMHz = 1e6f;

// A wire seen along the elements' axis u: where it starts and ends on u,
// and where its line stands in the plane square to u.
struct AxialWire {
    std::size_t index = 0;
    double lo = 0.0, hi = 0.0;
    Point3 lateral;
};

struct Element {
    double lo = 0.0, hi = 0.0;
    Point3 lateral;
    double diameterTimesLength = 0.0;
    double wireLength = 0.0;
    double smallestDiameter = std::numeric_limits<double>::infinity();
    double largestDiameter = 0.0;
    int line = 0;
    std::vector<std::size_t> wires;

    double Length() const { return hi - lo; }
    double Centre() const { return (lo + hi) / 2.0; }
    // The wires' own diameter when they share one, so a value written out
    // and read back stays bit for bit; else their length-weighted mean.
    double Diameter() const {
        return smallestDiameter == largestDiameter ? smallestDiameter : diameterTimesLength / wireLength;
    }
};

// Shown to seven digits as the program shows dimensions; a value beyond
// single precision in its double form, so it is written as a number too.
std::string Rounded(double value) {
    const float single = static_cast<float>(value);
    return std::isfinite(single) ? TrimmedNumberText(single) : TrimmedNumberText(value);
}
std::string Millimetres(double metres) { return Rounded(metres * 1000.0) + " mm"; }
std::string Metres(double metres) { return Rounded(metres) + " m"; }

// The wires grouped into elements: wires on one line that touch end to end
// form one element; wires that overlap on one line are refused.
struct Grouping {
    std::optional<ImportRefusal> refusal;
    std::vector<Element> elements;
};

Grouping GroupIntoElements(const WireAntenna& antenna, const std::vector<AxialWire>& axial, double tolerance) {
    Grouping out;
    std::vector<std::vector<AxialWire>> lines;
    for (const AxialWire& w : axial) {
        auto same = std::find_if(lines.begin(), lines.end(), [&](const std::vector<AxialWire>& l) {
            return Norm(Minus(l.front().lateral, w.lateral)) <= tolerance;
        });
        if (same == lines.end())
            lines.push_back({w});
        else
            same->push_back(w);
    }
    for (std::vector<AxialWire>& l : lines) {
        std::stable_sort(l.begin(), l.end(), [](const AxialWire& p, const AxialWire& q) { return p.lo < q.lo; });
        Element* current = nullptr;
        std::size_t reaching = 0;  // the wire whose end is the element's end so far
        for (const AxialWire& w : l) {
            const ImportWire& wire = antenna.wires[w.index];
            if (current != nullptr && w.lo <= current->hi + tolerance) {
                if (w.lo < current->hi - tolerance) {
                    out.refusal = ImportRefusal{wire.line, "the wire overlaps the wire of line " +
                                                               std::to_string(antenna.wires[reaching].line)};
                    return out;
                }
                if (w.hi > current->hi) {
                    current->hi = w.hi;
                    reaching = w.index;
                }
                current->line = std::min(current->line, wire.line);
            } else {
                out.elements.push_back({});
                current = &out.elements.back();
                current->lo = w.lo;
                current->hi = w.hi;
                current->lateral = w.lateral;
                current->line = wire.line;
                reaching = w.index;
            }
            const double diameter = 2.0 * wire.radius;
            current->diameterTimesLength += diameter * (w.hi - w.lo);
            current->wireLength += w.hi - w.lo;
            current->smallestDiameter = std::min(current->smallestDiameter, diameter);
            current->largestDiameter = std::max(current->largestDiameter, diameter);
            current->wires.push_back(w.index);
        }
    }
    return out;
}

// The wires' own checks: a length and a radius above 0.
std::optional<ImportRefusal> WireProblem(const ImportWire& w) {
    if (!(Norm(Minus(w.b, w.a)) > 0.0)) return ImportRefusal{w.line, "the wire has no length: its two ends are one point"};
    if (!(w.radius > 0.0))
        return ImportRefusal{w.line, "the wire's radius must be above 0 (it is " + TrimmedNumberText(w.radius) + ")"};
    return std::nullopt;
}

// The largest extent of the antenna: the diagonal of the box round every wire.
double AntennaSize(const std::vector<ImportWire>& wires) {
    Point3 low = wires.front().a, high = wires.front().a;
    for (const ImportWire& w : wires)
        for (const Point3& p : {w.a, w.b}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    return Norm(Minus(high, low));
}

double Perpendicular(const Point3& d, const Point3& unit) { return Norm(Minus(d, Times(unit, Dot(d, unit)))); }

Point3 CommonAxis(const std::vector<ImportWire>& wires, double tolerance) {
    std::size_t best = 0, bestCount = 0;
    double bestLength = 0.0;
    for (std::size_t i = 0; i < wires.size(); ++i) {
        const Point3 d = Minus(wires[i].b, wires[i].a);
        const double length = Norm(d);
        const Point3 unit = Times(d, 1.0 / length);
        std::size_t count = 0;
        for (const ImportWire& w : wires)
            if (Perpendicular(Minus(w.b, w.a), unit) <= tolerance) ++count;
        if (count > bestCount || (count == bestCount && length > bestLength)) {
            best = i;
            bestCount = count;
            bestLength = length;
        }
    }
    const Point3 d = Minus(wires[best].b, wires[best].a);
    return Times(d, 1.0 / Norm(d));
}

struct BoomLine {
    bool found = false;
    Point3 origin, direction;
};

// Of the lines through two element centres, the one through most centres;
// the longer pair when two lines hold as many.
BoomLine BestBoomLine(const std::vector<Element>& elements, double tolerance) {
    BoomLine best;
    std::size_t bestCount = 0;
    double bestLength = 0.0;
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Point3 span = Minus(elements[j].lateral, elements[i].lateral);
            const double length = Norm(span);
            if (!(length > tolerance)) continue;
            const Point3 direction = Times(span, 1.0 / length);
            std::size_t count = 0;
            for (const Element& e : elements)
                if (Perpendicular(Minus(e.lateral, elements[i].lateral), direction) <= tolerance) ++count;
            if (count > bestCount || (count == bestCount && length > bestLength)) {
                best = {true, elements[i].lateral, direction};
                bestCount = count;
                bestLength = length;
            }
        }
    return best;
}

}  // namespace

ImportResult YagiFromWires(const WireAntenna& antenna) {
    const std::vector<ImportWire>& wires = antenna.wires;
    if (wires.empty()) return ImportResult::Refuse(0, "the file holds no wires");
    if (wires.size() > kMaxImportWires)
        return ImportResult::Refuse(0, "the file holds " + std::to_string(wires.size()) +
                                           " wires: more than a beam of at most 24 elements is made of");
    for (const ImportWire& w : wires)
        if (auto problem = WireProblem(w)) return {problem, {}, {}};

    const double size = AntennaSize(wires);
    if (!std::isfinite(size)) return ImportResult::Refuse(0, "the antenna's dimensions are beyond any number range");
    const double tolerance = kRelativeTolerance * size;

    // The elements' axis: the direction most wires share (the longer wire
    // when two directions are shared alike), so the one wire that is off is
    // the one named.
    const Point3 u = CommonAxis(wires, tolerance);
    std::vector<AxialWire> axial;
    for (std::size_t i = 0; i < wires.size(); ++i) {
        const ImportWire& w = wires[i];
        const Point3 d = Minus(w.b, w.a);
        if (Perpendicular(d, u) > tolerance)
            return ImportResult::Refuse(w.line, "the wire is not parallel to the others: a Yagi's elements are");
        const double ta = Dot(w.a, u), tb = Dot(w.b, u);
        const Point3 lateral = Times(Plus(Minus(w.a, Times(u, ta)), Minus(w.b, Times(u, tb))), 0.5);
        axial.push_back({i, std::min(ta, tb), std::max(ta, tb), lateral});
    }

    Grouping grouping = GroupIntoElements(antenna, axial, tolerance);
    if (grouping.refusal) return {grouping.refusal, {}, {}};
    std::vector<Element>& elements = grouping.elements;
    const int n = static_cast<int>(elements.size());
    if (n > kMaxElements)
        return ImportResult::Refuse(0, "the antenna has " + std::to_string(n) + " elements: at most 24 are held");
    if (n < 2)
        return ImportResult::Refuse(0, "the antenna has one element: a beam needs at least a reflector and a "
                                       "driven element");

    // Every centre on the plane square to the elements through the middle
    // one's centre...
    std::vector<double> centres;
    for (const Element& e : elements) centres.push_back(e.Centre());
    std::nth_element(centres.begin(), centres.begin() + n / 2, centres.end());
    const double middle = centres[static_cast<std::size_t>(n / 2)];
    for (const Element& e : elements)
        if (std::abs(e.Centre() - middle) > tolerance)
            return ImportResult::Refuse(e.line, "the element's centre is off the line of the other centres: the "
                                                "elements are not square to one boom line");
    // ...and on one line in that plane, the boom: the line most centres lie
    // on, so the one element off it is the one named.
    const BoomLine line = BestBoomLine(elements, tolerance);
    if (!line.found)
        return ImportResult::Refuse(elements.back().line, "the element continues another one on its line: a Yagi's "
                                                          "elements stand side by side along the boom");
    std::vector<double> position(static_cast<std::size_t>(n));
    std::vector<int> byLine(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) byLine[i] = i;
    std::stable_sort(byLine.begin(), byLine.end(), [&](int p, int q) { return elements[p].line < elements[q].line; });
    for (int i : byLine) {
        const Point3 offset = Minus(elements[i].lateral, line.origin);
        position[i] = Dot(offset, line.direction);
        if (Norm(Minus(offset, Times(line.direction, position[i]))) > tolerance)
            return ImportResult::Refuse(elements[i].line, "the element is off the boom line of the others: the "
                                                          "elements are not on one boom line");
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) { return position[p] < position[q]; });
    for (int i = 1; i < n; ++i)
        if (position[order[i]] - position[order[i - 1]] <= tolerance)
            return ImportResult::Refuse(elements[order[i]].line, "the element stands at the same place on the boom "
                                                                 "as the element of line " +
                                                                     std::to_string(elements[order[i - 1]].line));

    ImportResult result;
    result.notes = antenna.notes;

    // The fed element: exactly one.
    std::vector<int> elementOfWire(wires.size(), -1);
    for (int i = 0; i < n; ++i)
        for (std::size_t w : elements[i].wires) elementOfWire[w] = i;
    int fed = -1;
    for (const ImportFeed& feed : antenna.feeds) {
        if (feed.wire >= wires.size()) return ImportResult::Refuse(feed.line, "the source is on no wire of the file");
        const int e = elementOfWire[feed.wire];
        if (fed >= 0 && e != fed)
            return ImportResult::Refuse(feed.line, "a second element is fed (the first is the element of line " +
                                                       std::to_string(elements[fed].line) +
                                                       "): a Yagi has one driven element");
        fed = e;
        const ImportWire& w = wires[feed.wire];
        const double at = Dot(Plus(w.a, Times(Minus(w.b, w.a), feed.where)), u);
        const double off = std::abs(at - elements[e].Centre());
        if (off > std::max(tolerance, 0.02 * elements[e].Length()))
            result.notes.push_back("line " + std::to_string(feed.line) + ": the source sits " + Metres(off) +
                                   " from the centre of its element; the driven element is fed at its centre");
    }
    if (fed < 0) return ImportResult::Refuse(0, "no element is fed: the file has no source on a wire");

    // The reflector is the one element behind the fed one, on the side away
    // from the directors; with one element on each side, the longer is the
    // reflector.
    const int k = static_cast<int>(std::find(order.begin(), order.end(), fed) - order.begin());
    const int behind = k, ahead = n - 1 - k;
    bool reverse = false;
    if (n == 2)
        reverse = k == 0;
    else if (behind == 1 && ahead == 1)
        reverse = elements[order[2]].Length() > elements[order[0]].Length();
    else if (behind == 1)
        reverse = false;
    else if (ahead == 1)
        reverse = true;
    else
        return ImportResult::Refuse(elements[fed].line,
                                    "the fed element has " + std::to_string(behind) + " elements on one side and " +
                                        std::to_string(ahead) +
                                        " on the other: the beam needs one reflector behind the driven element "
                                        "and the directors in front");
    if (reverse) std::reverse(order.begin(), order.end());
    if (n == 2 && elements[order[0]].Length() < elements[fed].Length())
        result.notes.push_back("the parasitic element is shorter than the driven one: it is taken as the "
                               "reflector, so the forward direction is from it to the driven element");

    Design& d = result.design;
    d.ElementCount = static_cast<int16_t>(n);
    const double rear = position[order[0]];
    for (int i = 0; i < n; ++i) {
        const Element& e = elements[order[i]];
        const float length = static_cast<float>(e.Length());
        const float diameter = static_cast<float>(e.Diameter());
        const float spacing = static_cast<float>(std::abs(position[order[i]] - rear));
        if (!(length >= kSmallestMetres && length <= kLargestMetres))
            return ImportResult::Refuse(e.line, "the element's length, " + Metres(e.Length()) + ", is outside " +
                                                    kDimensionRange);
        if (!(diameter >= kSmallestMetres && diameter <= kLargestDiameter))
            return ImportResult::Refuse(e.line, "the element's diameter, " + Metres(e.Diameter()) +
                                                    ", is outside 0.000001 m to 100 m");
        if (!(spacing <= kLargestMetres))
            return ImportResult::Refuse(e.line, "the element stands " + Metres(spacing) + " from the reflector, " +
                                                    "beyond 10000 m");
        if (i > 0 && !(spacing > d.ElementSpacing[i]))
            return ImportResult::Refuse(e.line, "the element stands at the same place on the boom as the element "
                                                "before it");
        d.ElementLength[i + 1] = length;
        d.ElementDiameter[i + 1] = diameter;
        d.ElementSpacing[i + 1] = spacing;
        if (e.smallestDiameter != e.largestDiameter)
            result.notes.push_back("line " + std::to_string(e.line) + ": the element is made of tubes of " +
                                   Millimetres(e.smallestDiameter) + " to " + Millimetres(e.largestDiameter) +
                                   "; it is held as one of " + Millimetres(e.Diameter()) +
                                   " (their mean over the length)");
    }

    const float frequency = static_cast<float>(antenna.frequencyMHz);
    if (!(antenna.frequencyMHz > 0.0))
        return ImportResult::Refuse(antenna.frequencyLine, "the frequency must be a number of MHz above 0");
    if (!(frequency >= kLowestMHz && frequency <= kHighestMHz))
        return ImportResult::Refuse(antenna.frequencyLine, "the frequency, " + TrimmedNumberText(frequency) +
                                                               " MHz, is outside 0.001 MHz to 1000000 MHz");
    d.FrequencyMHz = frequency;
    d.Title = antenna.title.empty() ? "NONE" : antenna.title;
    d.Comments = antenna.comments.empty() ? "NONE" : antenna.comments;
    return result;
}

}  // namespace elemira
