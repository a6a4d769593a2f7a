#pragma once
// MMANA-GAL's ".maa" antenna files, read as a design and written from one.
//
//   title                      (a lone "*" instead: no title)
//   *
//   frequency in MHz
//   ***Wires***
//   wire count
//   x1, y1, z1, x2, y2, z2, radius, segments     one line a wire, metres
//   ***Source***
//   source count, 1
//   w2c, phase, volts          wire 2, centre (b: start, e: end; an offset
//                              in segments may follow: w2c-1)
//   ***Load***                 loads
//   ***Segmentation***         MMANA's automatic segmentation
//   ***G/H/M/R/AzEl/X***       ground, height, material, reference ohms...
//   ###Comment###
//   comment lines
//
// Sections are told by their order after the wires, not by the words of
// their headers, which vary between versions and languages; the older
// layout with one "wires loads sources" count line and no ***Wires***
// header is read too. Lines end in CR LF or LF; texts are kept as bytes
// (Windows-1251 or -1252 in files from MMANA).

#include <string>
#include <string_view>

#include "core/design.h"
#include "files/import_text.h"

namespace elemira {

ImportResult ReadMaaFile(std::string_view text);

// The design as MMANA-GAL opens it: element i a wire along Y centred on
// the X axis at x = its spacing (the beam looks along +X), free space, the
// source at the centre of the driven element (element 2), MMANA's automatic
// segmentation, the comments after ###Comment###. CR LF line ends.
std::string MaaFileText(const Design& design);

}  // namespace elemira
