#include "app/edit_commands.h"

#include <cmath>

#include "core/number_text.h"
#include "core/design_state.h"
#include "app/basic_calculation.h"
#include "app/design_steps.h"
#include "files/text_encoding.h"

namespace elemira {

namespace {

// A header text: an empty answer (also Cancel) keeps the old text. It is
// proposed as the window shows it (Windows-1252 bytes as their characters).
void EditHeaderText(AppContext& ctx, UserInterface& ui, const char* prompt, const char* stepName,
                    std::string& field) {
    ChangeStep step(ctx, stepName);
    const std::string answer = ui.Input(prompt, kDefaultTitle, Utf8Text(field));
    if (answer.empty()) return;
    field = answer;
    ctx.design.Unsaved = true;
    ui.RefreshMainWindow();
}

// Every calculation divides by the wavelength 299.7925 / f, so a frequency
// must be a finite number above 0 once it is held in single precision.
bool UsableFrequency(float mhz) { return std::isfinite(mhz) && mhz > 0.0f; }

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

float AsSingle(std::string_view text) { return static_cast<float>(LeadingNumber(text)); }

// A typed length in unit as single metres; a value beyond the single range
// reads as 0, as a typed number does.
float AsLength(std::string_view text, LengthUnit unit) {
    const double metres = LeadingLength(text, unit);
    return std::fabs(metres) < 3.4e38 ? static_cast<float>(metres) : 0.0f;
}

float BoomCorrection(const Design& d) {
    return d.BoomDiameter != 0.0f ? d.BoomCorrectionFactor * d.BoomDiameter : 0.0f;
}

}  // namespace

void EditTitle(AppContext& ctx, UserInterface& ui) { EditHeaderText(ctx, ui, "Edit Title", "Edit title", ctx.design.Title); }
void EditSource(AppContext& ctx, UserInterface& ui) { EditHeaderText(ctx, ui, "Edit Source", "Edit source", ctx.design.Source); }
void EditComments(AppContext& ctx, UserInterface& ui) {
    EditHeaderText(ctx, ui, "Edit Comments", "Edit comments", ctx.design.Comments);
}

void EditFrequency(AppContext& ctx, UserInterface& ui, OpenedBy how) {
    ChangeStep step(ctx, "Set frequency");
    const std::string answer =
        ui.Input("Enter new frequency in Mhz: ", kDefaultTitle, NumberText(ctx.design.FrequencyMHz));
    if (answer.empty()) return;
    const float mhz = AsSingle(answer);
    if (!UsableFrequency(mhz)) {
        ui.Message("The frequency must be a number greater than 0 MHz; the design frequency is unchanged.");
        return;
    }
    step.Rename("Set frequency to " + TrimmedNumberText(mhz) + " MHz");
    // Results of another frequency must not stand beside this one; a double
    // click brings fresh ones at once.
    if (ctx.design.FrequencyMHz != mhz) ClearResults(ctx.design);
    ctx.design.FrequencyMHz = mhz;
    ctx.design.Unsaved = true;
    if (how == OpenedBy::DoubleClick) BasicCalculation(ctx, ui);
    ui.RefreshMainWindow();
}

void AddElement(AppContext& ctx, UserInterface& ui) {
    Design& d = ctx.design;
    if (d.ElementCount > kMaxElements - 1) {
        ui.Message("Sorry 24 elements max");
        return;
    }
    const int n = d.ElementCount;
    ChangeStep step(ctx, ElementStepName("Add", n + 1));
    // The wavelength first: at the start-up frequency it is exactly 1 m, so
    // a new design there steps by exactly 0.1 m from a 0.5 m element.
    const float wavelengthM = UsableFrequency(d.FrequencyMHz) ? kSpeedOfLight / d.FrequencyMHz : 0.0f;
    const float firstLengthM = 0.5f * wavelengthM;
    const float spacingM = n == 0 ? 0.0f : d.ElementSpacing[n] + 0.1f * wavelengthM;
    if (!(wavelengthM > 0.0f && std::isfinite(firstLengthM) && std::isfinite(spacingM))) {
        ui.Message("The design frequency must be a number greater than 0 MHz to place a new element; set the "
                   "frequency first.");
        return;
    }
    if (n == 0) {
        // A half-wave reflector at the boom's start, 5 mm thick.
        d.ElementSpacing[1] = 0.0f;
        d.ElementLength[1] = firstLengthM;
        d.ElementDiameter[1] = 0.005f;
    } else {
        // A copy of the last element a tenth of a wavelength further on.
        d.ElementSpacing[n + 1] = spacingM;
        d.ElementLength[n + 1] = d.ElementLength[n];
        d.ElementDiameter[n + 1] = d.ElementDiameter[n];
    }
    d.Unsaved = true;
    d.ElementCount = static_cast<int16_t>(n + 1);
    ClearResults(d);  // they describe the design without the new element
    ui.RefreshMainWindow();
}

void DeleteElement(AppContext& ctx, UserInterface& ui, int lineIndex) {
    Design& d = ctx.design;
    if (lineIndex < 0 || lineIndex >= d.ElementCount) return;  // no element on that line
    ChangeStep step(ctx, ElementStepName("Delete", lineIndex + 1));
    if (lineIndex < 2) {
        ui.Message("Cannot Delete Driver and Reflector");
    } else {
        // The elements behind move up one place and keep their own spacings.
        for (int j = lineIndex + 1; j <= d.ElementCount - 1; ++j) {
            d.ElementLength[j] = d.ElementLength[j + 1];
            d.ElementSpacing[j] = d.ElementSpacing[j + 1];
            d.ElementDiameter[j] = d.ElementDiameter[j + 1];
        }
        --d.ElementCount;
        ClearResults(d);
    }
    d.Unsaved = true;
    ui.RefreshMainWindow();
}

ElementBrowserFields FillElementBrowser(const Design& d, int e, LengthUnit unit) {
    ElementBrowserFields f;
    f.element = e;
    f.spacingLocked = e == 1;
    if (e == 1)
        f.caption = " Editing the Reflector (Element No. 1)";
    else if (e == 2)
        f.caption = " Editing the Driven Element (Element No. 2)";
    else
        f.caption = " Editing Director " + NumberText(e - 2) + " (Element No." + NumberText(e) + " )";
    f.spacing = LengthEditText(d.ElementSpacing[e], unit);
    f.length = LengthEditText(d.DisplayedLength(e), unit);
    f.diameter = LengthEditText(d.ElementDiameter[e], unit);
    return f;
}

bool ApplyElementBrowser(AppContext& ctx, UserInterface& ui, const ElementBrowserFields& typed) {
    Design& d = ctx.design;
    const int e = typed.element;
    if (e < 1 || e > d.ElementCount) return true;  // the element is gone: nothing to store

    const LengthUnit unit = ctx.Units;
    const std::string units = UnitName(unit);
    // A box left as it was shown keeps the stored value itself: its text is
    // the value rounded to the unit (and the length carries the boom
    // correction), so reading it back could move the metres by a last digit.
    const ElementBrowserFields shown = FillElementBrowser(d, e, unit);
    const auto unchanged = [](const std::string& typedText, const std::string& shownText) {
        return Trimmed(typedText) == Trimmed(shownText);
    };
    const float oldSpacing = d.ElementSpacing[e];
    if (e != 1) {
        const float spacing = unchanged(typed.spacing, shown.spacing) ? oldSpacing : AsLength(typed.spacing, unit);
        if (!std::isfinite(spacing)) {
            ui.Message("The spacing must be a number of " + units + " from the reflector.");
            return false;
        }
        d.ElementSpacing[e] = spacing;
        if (!CheckSpacings(d, ui)) {
            d.ElementSpacing[e] = oldSpacing;
            return false;
        }
    }

    // The user sees and types the length with the boom correction; the
    // design holds it without.
    const float length = unchanged(typed.length, shown.length) ? d.ElementLength[e]
                                                               : AsLength(typed.length, unit) - BoomCorrection(d);
    const float diameter =
        unchanged(typed.diameter, shown.diameter) ? d.ElementDiameter[e] : AsLength(typed.diameter, unit);
    const std::string symbol = UnitSymbol(unit);
    std::string problem;
    if (!(std::isfinite(length) && length > 0.0f)) {
        problem = BoomCorrection(d) != 0.0f
                      ? "The length must be a number greater than the boom correction of" +
                            LengthEditText(BoomCorrection(d), unit) + " " + symbol + "."
                      : "The length must be a number greater than 0 " + symbol + ".";
    } else if (!(std::isfinite(diameter) && diameter > 0.0f)) {
        problem = "The diameter must be a number greater than 0 " + symbol + ".";
    }
    if (!problem.empty()) {
        d.ElementSpacing[e] = oldSpacing;
        ui.Message(problem);
        return false;
    }
    // Results of the element as it was must not stay on screen or go into
    // the file; a double click recalculates after the browser closes.
    if (d.ElementSpacing[e] != oldSpacing || d.ElementLength[e] != length || d.ElementDiameter[e] != diameter)
        ClearResults(d);
    d.ElementLength[e] = length;
    d.ElementDiameter[e] = diameter;
    return true;
}

std::optional<std::string> SpacingBoxProblem(const Design& d, int e, std::string_view spacingText,
                                             LengthUnit unit) {
    if (e <= 1 || e > d.ElementCount) return std::nullopt;
    const float v = AsLength(spacingText, unit);
    // Written as "not greater" / "not smaller" so that a NaN is refused too.
    const bool pastPrevious = !(v > d.ElementSpacing[e - 1]);
    const bool pastNext = e < d.ElementCount && !(v < d.ElementSpacing[e + 1]);
    if (pastPrevious || pastNext) return std::string("Spacing too small");
    return std::nullopt;
}

void ElementBrowserClosed(AppContext& ctx, UserInterface& ui, OpenedBy how) {
    ctx.design.Unsaved = true;
    if (how == OpenedBy::DoubleClick) BasicCalculation(ctx, ui);
    ui.RefreshMainWindow();
}

bool ExitRequested(AppContext& ctx, UserInterface& ui) {
    if (!ctx.design.Unsaved) return true;
    return ui.Message("Data not saved, Do you really want to exit?", MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace elemira
