#pragma once
// The names the element table gives the elements: "Ref." for element 1,
// "Drv." for element 2, "D1", "D2", ... for the directors. Other windows and
// the command-line tool name elements the same way, so a builder finds the
// same element under the same name everywhere.

#include <string>

namespace elemira {

// element is 1-based.
std::string ElementName(int element);

}  // namespace elemira
