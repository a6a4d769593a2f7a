#include "cli/cli_window_text.h"

namespace elemira::cli {

void PrintIfAny(const std::string& line, std::ostream& out) {
    if (!line.empty()) out << line << '\n';
}

void PrintElementTable(const Design& design, const MainWindowTexts& texts, std::ostream& out) {
    out << kOneColumnTableHeader << '\n';
    for (int k = 0; k < kMaxElements; ++k) {
        if (!texts.elementVisible[k]) continue;
        out << (texts.elementLines[k].empty() ? std::string() : WholeElementLine(design, k + 1)) << '\n';
    }
}

void PrintResultLines(const MainWindowTexts& texts, std::ostream& out) {
    PrintIfAny(texts.gain, out);
    PrintIfAny(texts.fb, out);
    PrintIfAny(texts.zin, out);
    PrintIfAny(texts.engine, out);
    PrintIfAny(texts.efficiency, out);
    PrintIfAny(texts.reliability, out);
}

}  // namespace elemira::cli
