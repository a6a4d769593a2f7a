#pragma once
// The picture module (libelemira-pictures.so, Qt) is loaded only by a run
// that asks for a picture. The everyday elemira-cli is a static program,
// which starts in about half the time of one the dynamic loader must set up
// but cannot load a module: it hands any run with --png or --svg, whole, to
// its dynamic twin elemira-cli-pictures (same sources, same answers), which
// loads the module here.

#include <string>

namespace elemira::cli {

inline constexpr const char* kPictureTwinFile = "elemira-cli-pictures";

// The module's entry point called name, or nullptr with the reason in why.
void* PictureModuleSymbol(const char* name, std::string& why);

// In the static program: when argv asks for a picture, runs the twin in this
// process's place with the same arguments. Returns only when that is not
// needed (false) or the twin cannot be started (true, the reason printed).
bool HandPicturesToTwin(char** argv);

}  // namespace elemira::cli
