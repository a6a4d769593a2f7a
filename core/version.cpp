#include "core/version.h"

namespace elemira {

const char* ProgramTitle() { return "Elemira Version 5.0"; }

}  // namespace elemira
