#pragma once
// What every reader of another program's design file must hold, whatever
// the bytes: a refusal with a reason, or a design the program can hold
// (2 to 24 elements of finite, positive dimensions, spacings rising from 0,
// a finite frequency above 0) that its own writer writes and the reader
// reads back to the same elements.

#include <cmath>
#include <cstdlib>

#include "files/import_text.h"

namespace elemira::fuzzing {

inline void CheckOutcome(const ImportResult& result) {
    if (!result.Ok()) {
        if (result.refusal->reason.empty()) std::abort();
        return;
    }
    const Design& d = result.design;
    if (d.ElementCount < 2 || d.ElementCount > kMaxElements) std::abort();
    if (!(std::isfinite(d.FrequencyMHz) && d.FrequencyMHz > 0.0f)) std::abort();
    if (d.ElementSpacing[1] != 0.0f) std::abort();
    for (int i = 1; i <= d.ElementCount; ++i) {
        if (!(std::isfinite(d.ElementLength[i]) && d.ElementLength[i] > 0.0f)) std::abort();
        if (!(std::isfinite(d.ElementDiameter[i]) && d.ElementDiameter[i] > 0.0f)) std::abort();
        if (!std::isfinite(d.ElementSpacing[i])) std::abort();
        if (i > 1 && !(d.ElementSpacing[i] > d.ElementSpacing[i - 1])) std::abort();
    }
}

// The second reading of what was written from the first gives the same elements.
inline void CheckSameElements(const Design& first, const ImportResult& again) {
    if (!again.Ok() || again.design.ElementCount != first.ElementCount) std::abort();
    for (int i = 1; i <= first.ElementCount; ++i)
        if (again.design.ElementLength[i] != first.ElementLength[i] ||
            again.design.ElementSpacing[i] != first.ElementSpacing[i] ||
            again.design.ElementDiameter[i] != first.ElementDiameter[i])
            std::abort();
}

}  // namespace elemira::fuzzing
