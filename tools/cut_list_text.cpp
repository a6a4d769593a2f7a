#include "tools/cut_list_text.h"

#include <charconv>

#include "core/number_text.h"

namespace elemira {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kNameWidth = 9;
constexpr int kLengthWidth = 20;
constexpr int kDiameterWidth = 12;

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Row(const std::string& name, const std::string& length, const std::string& diameter,
                const std::string& position) {
    return Trimmed(PadRight(name, kNameWidth) + PadRight(length, kLengthWidth) + PadRight(diameter, kDiameterWidth) +
                   position);
}

// Shortest decimal that reads back as the value: "1027.8", "40.453125", "0".
std::string PlainDecimal(double value) {
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value == 0.0 ? 0.0 : value);
    return std::string(buffer, done.ptr);
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line + kCrLf;
}

std::string WithUnit(const char* heading, LengthUnit unit) { return std::string(heading) + " (" + UnitSymbol(unit) + ")"; }

}  // namespace

std::string CutListLengthText(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return FormatMask(value, "0.0");
    case LengthUnit::Inches: return InchFraction(value) + " (" + FormatMask(value, "0.000") + ")";
    case LengthUnit::Metres: break;
    }
    return FormatMask(value, "0.0000");
}

std::string CutListDiameterText(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return FormatMask(value, "0.00");
    case LengthUnit::Inches: return FormatMask(value, "0.000");
    case LengthUnit::Metres: break;
    }
    return FormatMask(value, "0.00000");
}

std::vector<std::string> CutListLines(const CutList& list, const std::string& title, float frequencyMHz) {
    const LengthUnit unit = list.unit;
    const std::string symbol = UnitSymbol(unit);
    const auto length = [unit](double v) { return CutListLengthText(v, unit); };
    std::vector<std::string> lines;
    lines.push_back("CUT LIST  " + title);
    lines.push_back("Frequency " + TrimmedNumberText(frequencyMHz) + " MHz; lengths in " + UnitName(unit) +
                    ", positions from the rear end of the boom");
    if (list.boomDiameter != 0.0)
        lines.push_back("Boom correction: every element " + length(list.boomCorrection) + " " + symbol +
                        " longer for a " + CutListDiameterText(list.boomDiameter, unit) + " " + symbol + " boom (" +
                        list.boomMethod + " rule)");
    else
        lines.push_back("No boom correction");
    lines.push_back("Boom overhang " + length(list.overhang) + " " + symbol + " at each end; feed gap " +
                    length(list.feedGap) + " " + symbol);
    lines.push_back("");
    lines.push_back(Row("Element", "Cut length", "Diameter", "Position"));
    for (const CutListElement& e : list.elements) {
        lines.push_back(Row(e.name, length(e.cutLength), CutListDiameterText(e.diameter, unit), length(e.position)));
        if (e.split)
            lines.push_back(std::string(kNameWidth, ' ') + "2 halves of " + length(e.halfLength) + " either side of the " +
                            length(list.feedGap) + " " + symbol + " gap");
    }
    lines.push_back("");
    lines.push_back("Boom length " + length(list.boomLength) + " " + symbol);
    lines.push_back("");
    lines.push_back("Material");
    lines.push_back(Trimmed(PadRight("Diameter", kDiameterWidth) + PadRight("Total length", kLengthWidth) + "Pieces"));
    for (const CutListMaterial& rod : list.material)
        lines.push_back(PadRight(CutListDiameterText(rod.diameter, unit), kDiameterWidth) +
                        PadRight(length(rod.totalLength), kLengthWidth) + TrimmedNumberText(rod.pieces));
    return lines;
}

std::string CutListText(const CutList& list, const std::string& title, float frequencyMHz) {
    std::string text;
    for (const std::string& line : CutListLines(list, title, frequencyMHz)) text += line + kCrLf;
    return text;
}

std::string CutListCsv(const CutList& list, const std::string& title) {
    const LengthUnit unit = list.unit;
    std::string out;
    out += CsvLine({"Cut list", title});
    out += CsvLine({WithUnit("Boom correction", unit), PlainDecimal(list.boomCorrection),
                    WithUnit("Overhang", unit), PlainDecimal(list.overhang), WithUnit("Feed gap", unit),
                    PlainDecimal(list.feedGap)});
    out += kCrLf;
    out += CsvLine({"Element", WithUnit("Cut length", unit), WithUnit("Half length", unit), WithUnit("Diameter", unit),
                    WithUnit("Position", unit)});
    for (const CutListElement& e : list.elements)
        out += CsvLine({e.name, PlainDecimal(e.cutLength), e.split ? PlainDecimal(e.halfLength) : std::string(),
                        PlainDecimal(e.diameter), PlainDecimal(e.position)});
    out += kCrLf;
    out += CsvLine({WithUnit("Boom length", unit), PlainDecimal(list.boomLength)});
    out += kCrLf;
    out += CsvLine({WithUnit("Diameter", unit), WithUnit("Total length", unit), "Pieces"});
    for (const CutListMaterial& rod : list.material)
        out += CsvLine({PlainDecimal(rod.diameter), PlainDecimal(rod.totalLength), TrimmedNumberText(rod.pieces)});
    return out;
}

}  // namespace elemira
