#include "files/design_file.h"

#include <ctime>
#include <string_view>

#include "core/number_text.h"
#include "core/design_state.h"
#include "core/text_reader.h"
#include "core/text_file_writer.h"

namespace elemira {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr size_t kPrintZone = 14;

// A text field must stay on its line, or every field after it would shift.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string NumberField(float value) { return NumberText(value) + " "; }

// Pads a field to the start of the next 14-character print zone.
void AppendZoned(std::string& line, const std::string& field) {
    line += field;
    const size_t rest = line.size() % kPrintZone;
    if (rest != 0) line.append(kPrintZone - rest, ' ');
}

}  // namespace

std::string DesignFileText(const Design& d) {
    std::string text;
    auto line = [&](const std::string& s) { text += s + kLineBreak; };
    line(kDesignFileHeader);
    line(OneLine(d.Title));
    line(OneLine(d.LastSaved));
    line(OneLine(d.Source));
    line(OneLine(d.Comments));
    line(NumberField(d.ResultGain));
    line(NumberField(d.ResultFB));
    line(NumberField(d.ResultZinR));
    line(NumberField(d.ResultZinX));
    line(NumberText(static_cast<int>(d.ElementCount)) + " ");
    for (int i = 1; i <= d.ElementCount && i <= kMaxElements; ++i) {
        std::string element;
        AppendZoned(element, NumberField(d.ElementLength[i]));
        AppendZoned(element, NumberField(d.ElementSpacing[i]));
        element += NumberField(d.ElementDiameter[i]);
        line(element);
    }
    line(NumberField(d.FrequencyMHz));
    return text;
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &local);
    return buf;
}

void ClearFileFields(Design& d) {
    ClearElementsTextsAndResults(d);
    d.FrequencyMHz = 0.0f;
    d.LastSaved = "NONE";
}

DesignReadResult ReadDesignText(const std::string& text, Design& d) {
    // An editor that saves UTF-8 may put a byte-order mark before the first
    // line; it is no part of the marker, as in the options file.
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    TextReader reader(text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text);
    std::string header;
    if (!reader.ReadLine(header) || header.compare(0, 6, kDesignFileMarker) != 0)
        return {DesignReadStatus::NotDesignFile, kNotDesignFileProblem};

    ClearFileFields(d);
    int count = 0;
    bool read = reader.ReadLine(d.Title) && reader.ReadLine(d.LastSaved) && reader.ReadLine(d.Source) &&
                reader.ReadLine(d.Comments) && reader.ReadFloat(d.ResultGain) && reader.ReadFloat(d.ResultFB) &&
                reader.ReadFloat(d.ResultZinR) && reader.ReadFloat(d.ResultZinX) && reader.ReadInt(count);
    if (read && (count < 0 || count > kMaxElements))
        return {DesignReadStatus::Damaged, "line " + std::to_string(reader.TokenLine()) + " gives " +
                                               std::to_string(count) + " elements (0 to 24 allowed)"};
    d.ElementCount = static_cast<int16_t>(count);
    for (int i = 1; read && i <= count; ++i)
        read = reader.ReadFloat(d.ElementLength[i]) && reader.ReadFloat(d.ElementSpacing[i]) &&
               reader.ReadFloat(d.ElementDiameter[i]);
    read = read && reader.ReadFloat(d.FrequencyMHz);
    if (!read) return {DesignReadStatus::Damaged, reader.FailureText()};
    // A number after the frequency means the element count does not match
    // the element lines: read as it stands, the next length would become
    // the frequency. (Words after it are a note and stay allowed.)
    if (reader.NumberFollows())
        return {DesignReadStatus::NotDesignFile,
                "numbers follow the frequency on line " + std::to_string(reader.TokenLine()) +
                    ": the element count does not match the element lines"};
    return {};
}

DesignReadResult ReadDesignFile(const std::string& path, Design& design) {
    const auto text = ReadWholeFile(path);
    if (!text) return {DesignReadStatus::Damaged, "it cannot be read"};
    return ReadDesignText(*text, design);
}

bool WriteDesignFile(const std::string& path, const Design& design) {
    return WriteTextFile(path, DesignFileText(design));
}

}  // namespace elemira
