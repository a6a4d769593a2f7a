#pragma once
// Convergence test (Toolbox menu): the basic NEC-2 run repeated with 5, 7,
// ..., 33 segments per element, gain, front-to-back ratio and input impedance
// of each written to a CSV file, so the user can see how far the NEC-2
// results depend on the segmentation and choose SegmentsPerElement. It always
// uses the NEC-2 engine and changes neither the design nor the main window.

#include <string>
#include <vector>

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

inline constexpr const char* kConvergenceHeader = "No Seg, Gain, F/B, ZR, ZI";

// Asks for the CSV file, runs the test into it and says where it went.
void ConvergenceTest(AppContext& ctx, UserInterface& ui);

// One run of the test: the segments per element and what NEC-2 gave.
struct ConvergenceRow {
    int segments = 0;
    float gain = 0.0f;  // in the unit the options name
    float fb = 0.0f;
    float r = 0.0f;
    float x = 0.0f;
};

// The test into the CSV file at path (created or replaced). False after the
// message of the first failure; the lines written before it stay. The runs
// written are also appended to rows when one is given.
bool ConvergenceTestToFile(AppContext& ctx, UserInterface& ui, const std::string& path,
                           std::vector<ConvergenceRow>* rows = nullptr);

// What the Toolbox command says at the end of a test that ran through.
std::string ConvergenceDoneMessage(const std::string& path);

}  // namespace elemira
