/*
 * Element 3 becomes "D1": directors count from the third element, without NumberText's leading
 * blank.
 */
#include "core/element_names.h"

#include "core/number_text.h"

namespace elemira {

std::string ElementName(int element) {
    if (element == 1) return "Ref.";
    if (element == 2) return "Drv.";
    return "D" + TrimmedNumberText(element - 2);
}

}  // namespace elemira
