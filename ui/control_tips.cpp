/*
 * Holds a fixed table of tooltip texts keyed by object name, some prefixed with a window's object
 * name and a slash, and copies them onto a window's controls. GiveControlTips walks every
 * descendant of the window and tries four keys in turn, from window-specific to shared and from
 * exact name to group name. It must therefore run after the window has created and named its
 * controls. ShownToolTip reads back what a control would show, climbing through its parents but
 * not past its window.
 */
#include "ui/control_tips.h"

#include <QHash>

namespace elemira {

namespace {

// The table is built once, on the first call, and shared by every window; a key with a slash
// matches only inside the window of that object name.
const QHash<QString, QString>& Tips() {
    static const QHash<QString, QString> tips = {
        // The main window: header and results.
        {"titletext", "The design's title (any key opens the prompt)"},
        {"sourcetext", "Where the design comes from (double-click or Enter to change)"},
        {"commenttext", "Notes on the design (double-click or Enter to change)"},
        {"freqtext", "The design frequency in MHz (double-click or Enter to change)"},
        {"filebox", "The file the design was opened from or saved to"},
        {"lastsavedbox", "The date the design was last saved"},
        {"mhzlab", "Forward gain at the design frequency, in dBd or dBi as the options say"},
        {"fbbox", "Front-to-back ratio at the design frequency, in dB"},
        {"zinbox", "Input impedance at the driven element's centre, R + jX in ohms"},
        {"CalcType", "The engine that made these results"},
        {"effval", "Radiation efficiency in per cent (NEC-2 with lossy conductors)"},
        {"boombox", "The conducting boom's diameter and the correction rule of the lengths"},
        {"matchbox", "The matching network last designed, with its dimensions"},
        // The element browser.
        {"Spacetext", "Distance from the reflector along the boom, in the unit of Options, General (metres, millimetres or inches)"},
        {"LengthText", "Element length tip to tip, boom correction included, in the unit of Options, General (metres, millimetres or inches)"},
        {"DiamText", "Element diameter, in the unit of Options, General (metres, millimetres or inches)"},
        // Shared OK and Cancel of the dialogs.
        {"Command1", "Keep what is entered and close"},
        {"Command2", "Close without changing anything"},
        // The options window.
        {"OptionsForm/Option1", "Which page of options to show"},
        {"OptionsForm/Option2", "Which engine's settings to show"},
        {"BCAlgoOption", "How element lengths are corrected for a conducting boom"},
        {"ScaleAlgoOption", "How Toolbox, Scale moves the design to a new frequency and diameter"},
        {"GainOption", "Gain shown in dBd (over a dipole) or dBi (over an isotropic antenna)"},
        {"Option3", "Arithmetic precision of the Classic model"},
        {"AutoEK", "NEC-2: the extended thin-wire kernel for thick segments (length to diameter below 4)"},
        {"TermPrompt", "NEC-2: offer Give Up while the engine runs"},
        {"NumSegCombo", "NEC-2 segments per element (odd; more is finer and slower)"},
        {"ElCondCombo", "The elements' metal, for NEC-2 conductor losses"},
        {"BCalcOption", "The engine of Calculate, Basic"},
        {"PlotCalcOption", "The engine of Calculate, Pattern"},
        {"SweepCalcOption", "The engine of Calculate, Sweep and Overall"},
        {"AutoCalcOption", "The engine of the optimisers"},
        {"GraphOption", "How the radiation pattern is drawn"},
        {"Show3DBOption", "Draw the -3 dB circle or line on pattern plots"},
        {"SLFloorComb", "Sidelobes deeper than this many dB below forward are not counted"},
        {"EorHOption", "Which planes the pattern plots show"},
        {"UnitsOption",
         "The unit lengths are shown and typed in; design files, decks and the command-line tool stay in metres"},
        // The optimiser form.
        {"ElSelComb", "The element whose length or spacing the search moves"},
        {"SpacLenOpt", "Move the element's length or its spacing from the reflector"},
        {"MaxSideOpt", "Minimise the largest sidelobe or the average of the sidelobes"},
        {"EHOpt", "The pattern plane whose sidelobes are minimised"},
        {"GoBut", "Start the search"},
        {"Cancelbut", "Close without searching"},
        // The matcher.
        {"Check1", "Resonate the driven element to the reactance this network suits before designing it"},
        {"Command4", "Resonate the driven element to the reactance this network suits"},
        {"Command3", "Design the network with the values entered"},
        {"matchme/Option1", "The matching network to design"},
        {"matchme/Text1_0", "The feed line's impedance in ohms"},
        {"matchme/Text1_1", "Diameter of the arm, rod or folded conductor, in the unit of Options, General (metres, millimetres or inches)"},
        {"matchme/Text1_2", "Centre-to-centre spacing of the arm or rod from the element, in the unit of Options, General (metres, millimetres or inches)"},
        {"matchme/Text1_3", "The omega's second capacitor, across the feed end, in pF"},
    };
    return tips;
}

// "Option3(1)" and "Text1_2" belong to "Option3" and "Text1".
QString GroupName(const QString& name) {
    // A name with an opening parenthesis is cut there, otherwise at its last underscore:
    // "Option3(1)" gives "Option3" and "Text1_2" gives "Text1".
    qsizetype end = name.indexOf('(');
    if (end < 0) end = name.lastIndexOf('_');
    // A cut at position 0, or no cut at all, returns the name whole, so "(1)" and "Label1" map to
    // themselves.
    return end > 0 ? name.left(end) : name;
}

}  // namespace

void GiveControlTips(QWidget& window) {
    // A window's own tip ("matchme/Option1") before the one every window
    // shares ("Command1"), the name before its group's.
    const QString own = window.objectName() + "/";
    // findChildren searches recursively by default, so radio buttons inside group boxes are
    // reached too.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // A tip already set, such as one a constructor gave, is kept, and unnamed widgets have
        // nothing to look up.
        if (!w->toolTip().isEmpty() || name.isEmpty()) continue;
        // For "Option1(0)" in "OptionsForm", the keys are "OptionsForm/Option1(0)",
        // "OptionsForm/Option1", "Option1(0)" and "Option1"; the first one found wins.
        for (const QString& key : {own + name, own + GroupName(name), name, GroupName(name)}) {
            const auto tip = Tips().constFind(key);
            if (tip == Tips().constEnd()) continue;
            w->setToolTip(*tip);
            break;
        }
    }
}

QString ShownToolTip(const QWidget& widget) {
    // Climbs the parent chain and stops after checking the top-level window, so a tip from a
    // dialog's owner is never returned.
    for (const QWidget* w = &widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->toolTip().isEmpty()) return w->toolTip();
    return {};
}

}  // namespace elemira
