#pragma once
// The cut list: what a builder cuts and drills to make the design. Per
// element its name, the length to cut (the stored length plus the boom
// correction, when the elements pass through a conducting boom), for the
// driven element the two halves either side of its feed gap, its diameter
// and where it goes on the boom, measured from the boom's rear end (the
// reflector's position plus the overhang behind it); then the boom's length
// and the rod to buy: the total length per diameter.
//
// Every figure is in the builder's unit and rounded as a builder marks it
// (core/length_units.h: 0.1 mm, or 1/64 inch); the material totals add the
// rounded pieces, so they are the sum of what the list says to cut.

#include <string>
#include <vector>

#include "core/design.h"
#include "core/length_units.h"
#include "core/run_result.h"

namespace elemira {

struct CutListRequest {
    LengthUnit unit = LengthUnit::Millimetres;
    // What each element gains for a conducting boom (BoomCorrectionFactor x
    // BoomDiameter, as Design::DisplayedLength adds it); 0 without a boom.
    float boomCorrectionM = 0.0f;
    float boomDiameterM = 0.0f;  // shown in the heading; 0 = no boom
    std::string boomMethod;      // the rule's name for the heading ("NBS"), "" without a boom
    // The boom runs this far beyond the reflector and beyond the last
    // director.
    float overhangM = 0.0f;
    // The gap between the driven element's halves at its feed point.
    float feedGapM = 0.0f;
};

struct CutListElement {
    std::string name;          // "Ref.", "Drv.", "D1", ...
    double cutLength = 0.0;    // the whole element, with the boom correction
    bool split = false;        // the driven element: two halves either side of the gap
    double halfLength = 0.0;   // each half of the driven element; 0 for the others
    double diameter = 0.0;
    double position = 0.0;     // from the boom's rear end
};

struct CutListMaterial {
    double diameter = 0.0;
    double totalLength = 0.0;  // the rounded pieces of this diameter added up
    int pieces = 0;            // rods cut, the driven element's halves counted as two
};

struct CutList {
    RunResult status;  // refused with the reason; nothing else then
    LengthUnit unit = LengthUnit::Millimetres;
    std::vector<CutListElement> elements;
    double boomLength = 0.0;  // rear end to front end: both overhangs and the reflector-to-last-director run
    std::vector<CutListMaterial> material;  // by rising diameter
    // Echoed from the request, in unit and rounded as the lengths are.
    double overhang = 0.0;
    double feedGap = 0.0;
    double boomCorrection = 0.0;
    double boomDiameter = 0.0;
    std::string boomMethod;
};

// Diameters are rounded finer than lengths (0.01 mm, 0.001 inch, 0.00001 m):
// a 1/4 inch rod must stay 6.35 mm.
double RoundDiameter(double value, LengthUnit unit);

// The cut list of a design of two or more elements. Refused ("Insufficient
// Data") below two elements, and with the reason when the overhang or the
// gap is negative or not a number, an element has no length, or the gap
// leaves nothing of the driven element.
CutList MakeCutList(const Design& design, const CutListRequest& request);

}  // namespace elemira
