#pragma once
// Toolbox, Options confirmed with OK: the dialog's working copy put into
// force and kept in the options file.

#include "app/context.h"
#include "core/options.h"
#include "core/user_interface.h"

namespace elemira {

// Writes the options file in the work folder from `chosen`, then puts
// `chosen` into force. When the file cannot be written (or a code is one the
// program does not know) the user is told and the options in force stay as
// they were; false then.
bool SaveOptions(AppContext& ctx, UserInterface& ui, const Options& chosen);

}  // namespace elemira
