#pragma once

#include <cmath>

namespace elemira {

// ln(x) * 0.434294481903252 rounded to single: the program's one base-10
// logarithm, for every dB figure formed from a single-precision ratio.
inline float Log10(float x) { return static_cast<float>(std::log(static_cast<double>(x)) * 0.434294481903252); }

}  // namespace elemira
