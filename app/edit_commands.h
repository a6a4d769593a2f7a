#pragma once
// Editing the design from the main window: the four header prompts, adding
// and deleting elements, the element browser's fill and OK, and File Exit.
// Free of widgets: the window turns its events into these calls and shows
// the element browser itself.
//
// A change of an element or of the frequency clears the results (ClearResults):
// gain, F/B and impedance of the design as it was must neither stay on screen
// nor be saved beside elements they do not describe. The double-click paths
// recalculate straight after.

#include <optional>
#include <string>
#include <string_view>

#include "app/context.h"
#include "app/design_steps.h"
#include "core/user_interface.h"

namespace elemira {

// How a header box or an element line was opened: a double click
// recalculates afterwards, the Enter key does not.
enum class OpenedBy { DoubleClick, EnterKey };

void EditTitle(AppContext& ctx, UserInterface& ui);
void EditSource(AppContext& ctx, UserInterface& ui);
void EditComments(AppContext& ctx, UserInterface& ui);
void EditFrequency(AppContext& ctx, UserInterface& ui, OpenedBy how);

// Edit, Add Element: one element after the last ("Sorry 24 elements max").
void AddElement(AppContext& ctx, UserInterface& ui);

// The Delete key on element line k (element k + 1).
void DeleteElement(AppContext& ctx, UserInterface& ui, int lineIndex);

// What the element browser shows for one element.
struct ElementBrowserFields {
    int element = 0;          // 1..ElementCount, also the browser's tag
    std::string caption;      // ElemNumber
    std::string spacing;      // Spacetext
    std::string length;       // LengthText, including the boom correction
    std::string diameter;     // DiamText
    bool spacingLocked = false;  // the reflector stays at 0
};

// The fields in unit (the program's unit of lengths): each box shows its
// value with the digits that store it back unchanged when OK is pressed.
ElementBrowserFields FillElementBrowser(const Design& design, int element, LengthUnit unit = LengthUnit::Metres);

// The browser's OK with the texts as typed, read in the context's unit
// (inches also as fractions, "40 15/32"). Returns true when the values
// were stored and the browser may close; false (after telling the user) when
// it must stay open, with nothing stored.
bool ApplyElementBrowser(AppContext& ctx, UserInterface& ui, const ElementBrowserFields& typed);

// The check when the focus leaves the spacing box: "Spacing too small" when
// the typed spacing does not lie strictly between its neighbours' spacings.
std::optional<std::string> SpacingBoxProblem(const Design& design, int element, std::string_view spacingText,
                                             LengthUnit unit = LengthUnit::Metres);

// After the browser is hidden, by OK or Cancel: the design counts as changed,
// a double click recalculates, and the window is redrawn.
void ElementBrowserClosed(AppContext& ctx, UserInterface& ui, OpenedBy how);

// The whole element-line command: fill, show (the caller's modal browser,
// which calls ApplyElementBrowser on OK), then ElementBrowserClosed.
template <typename ShowBrowser>
void EditElement(AppContext& ctx, UserInterface& ui, int lineIndex, OpenedBy how, ShowBrowser&& showModal) {
    if (lineIndex < 0 || lineIndex >= ctx.design.ElementCount) return;
    ChangeStep step(ctx, ElementStepName("Edit", lineIndex + 1));
    showModal(FillElementBrowser(ctx.design, lineIndex + 1, ctx.Units));
    ElementBrowserClosed(ctx, ui, how);
}

// File, Exit: true when the program may end (asks first if unsaved).
bool ExitRequested(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
