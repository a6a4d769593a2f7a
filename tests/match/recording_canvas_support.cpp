// The recording canvas of the plot tests, built into this test program too
// for the match diagram's tests.
#include "plots/recording_canvas_support.cpp"
