#include "cli/cli_antenna_picture.h"

#include <dlfcn.h>

#include "core/program_dir.h"
#include "render/picture_module.h"

namespace elemira::cli {

RunResult SaveAntennaPicture(const Design& design, const std::string& path) {
    // The loader counts references: the plots' own load shares this one.
    static void* module = dlopen((ExecutableDir() + kPictureModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        return RunResult::Fail(std::string("The picture module cannot be loaded: ") + (why ? why : kPictureModuleFile));
    }
    const auto save = reinterpret_cast<SaveAntennaPngFunction>(dlsym(module, kSaveAntennaPngSymbol));
    if (save == nullptr) return RunResult::Fail(std::string("The picture module has no ") + kSaveAntennaPngSymbol);
    char message[512] = {};
    if (save(&design, path.c_str(), message, sizeof message) != 0) return RunResult::Ok();
    return RunResult::Fail(message);
}

}  // namespace elemira::cli
