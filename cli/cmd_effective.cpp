// elemira-cli effective rect|lshape|folded: the round diameter equivalent to
// a rectangular or L-shaped section or to a folded element of two
// conductors, with the text the window shows. Each value must be wholly a
// finite number of metres. The window falls back to the
// driven element's diameter when a value is not above 0; without a design
// that is refused here.
#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "core/number_text.h"
#include "tools/effective_diameter.h"

namespace elemira::cli {
namespace {

// The value of a number flag; nothing when the flag is missing or its
// value is not wholly a finite number (then bad is set, after the message).
std::optional<float> Value(const CliArgs& args, const std::string& flag, bool& bad) {
    std::optional<double> value;
    if (!CliNumber(args, flag, value)) bad = true;
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

int Usage() {
    std::cerr << "elemira-cli: effective needs rect --a A --b B, lshape --a A --b B, or folded --element-diam D1 "
                 "--arm-diam D2 --spacing S (metres)\n";
    return 2;
}

int RunEffective(const CliArgs& args, AppContext&, CliUi&) {
    if (args.positional.size() != 1) return Usage();
    const std::string& kind = args.positional[0];
    EffectiveDiameter result;
    if (kind == "rect" || kind == "lshape") {
        bool bad = false;
        const auto a = Value(args, "--a", bad), b = Value(args, "--b", bad);
        if (bad) return 2;
        if (!a || !b) return Usage();
        const CrossSection section{*a, *b, 0.0f};
        result = kind == "rect" ? RectangleEffectiveDiameter(section) : LShapeEffectiveDiameter(section);
        if (!result.ok) {
            std::cerr << "elemira-cli: both sides must be numbers of metres above 0\n";
            return 1;
        }
    } else if (kind == "folded") {
        bool bad = false;
        const auto element = Value(args, "--element-diam", bad), arm = Value(args, "--arm-diam", bad),
                   spacing = Value(args, "--spacing", bad);
        if (bad) return 2;
        if (!element || !arm || !spacing) return Usage();
        result = FoldedEffectiveDiameter(FoldedElement{*element, *arm, *spacing, 0.0f});
        if (!result.ok) {
            std::cerr << "elemira-cli: the diameters and the spacing must be numbers of metres above 0\n";
            return 1;
        }
    } else {
        return Usage();
    }

    if (args.Has("--json")) {
        JsonWriter json;
        json.BeginObject().Key("diameter").Number(result.diameterM).Key("message").String(result.message).EndObject();
        std::cout << json.Text() << '\n';
        return 0;
    }
    // The window's two lines, with the line ends of this system.
    for (char c : result.message)
        if (c != '\r') std::cout << c;
    std::cout << '\n';
    return 0;
}

const CliRegistration reg{{"effective",
                           "effective rect|lshape --a A --b B | folded --element-diam D1 --arm-diam D2 --spacing S "
                           "[--json]  the round diameter equivalent to an element section",
                           RunEffective, {"--a", "--b", "--element-diam", "--arm-diam", "--spacing"}, {"--json"}}};

}  // namespace
}  // namespace elemira::cli
