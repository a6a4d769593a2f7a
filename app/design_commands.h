#pragma once
// File, Open / Save / Save As: the design file commands and the Unsaved flag
// around them.

#include <string>

namespace elemira {

struct AppContext;
class UserInterface;

// File, Open. Asks before discarding unsaved changes, drops the match, then
// shows the open dialog until a whole design file is read or the user
// cancels; a file refused says why. The design read comes without a boom
// correction. A file is read into a fresh record and adopted only when every
// field was read, so a refused file leaves the held design as it was.
void OpenDesign(AppContext& ctx, UserInterface& ui);

// Opens the design file at path as File, Open opens the file chosen in its
// dialog (the file manager's "open with", elemira FILE.yag at start-up):
// the same reading, the same message for a file that is not a design, and
// a message for one that cannot be read. False when the held design stays.
bool OpenDesignFile(AppContext& ctx, UserInterface& ui, const std::string& path);

// File, Save: writes to the design's own file.
void SaveDesign(AppContext& ctx, UserInterface& ui);

// File, Save As: asks for a file name and writes the design there.
void SaveDesignAs(AppContext& ctx, UserInterface& ui);

// Save As to a name already chosen (the command line's -o): the design is
// written to exactly `path`, no extension added, and takes it as its file.
// False, after the message, when it was not written.
bool SaveDesignTo(AppContext& ctx, UserInterface& ui, const std::string& path);

}  // namespace elemira
