#include "options/conductors.h"

#include <cctype>

namespace elemira {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::vector<Conductor>& Conductors() {
    static const std::vector<Conductor> list = {
        {"Lossless", 0.0},           {"Copper (5.8E7)", 5.8E7}, {"Aluminium (3.82E7)", 3.82E7},
        {"Brass (1.5E7)", 1.5E7},    {"Iron (1.03E7)", 1.03E7}, {"Stainless Steel (0.11E7)", 1.1E6},
    };
    return list;
}

double ConductivityForEntry(std::string_view entry) {
    const std::string_view prefix = entry.substr(0, 2);
    if (prefix == "Co") return 5.8E7;
    if (prefix == "Al") return 3.82E7;
    if (prefix == "Br") return 1.5E7;
    if (prefix == "Ir") return 1.03E7;
    if (prefix == "St") return 1.1E6;
    return 0.0;  // "Lo" and anything unknown
}

std::optional<Conductor> FindConductor(std::string_view word) {
    const std::string wanted = Lower(word);
    if (wanted.empty()) return std::nullopt;
    for (const Conductor& c : Conductors()) {
        const std::string full = Lower(c.name);
        const std::string first = full.substr(0, full.find(' '));
        if (wanted == full || wanted == first) return c;
    }
    return std::nullopt;
}

}  // namespace elemira
