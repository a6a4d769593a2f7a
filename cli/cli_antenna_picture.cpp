#include "cli/cli_antenna_picture.h"

#include "cli/picture_module_loader.h"
#include "render/picture_module.h"

namespace elemira::cli {

RunResult SaveAntennaPicture(const Design& design, const std::string& path) {
    std::string why;
    const auto save = reinterpret_cast<SaveAntennaPngFunction>(PictureModuleSymbol(kSaveAntennaPngSymbol, why));
    if (save == nullptr) return RunResult::Fail(why);
    char message[512] = {};
    if (save(&design, path.c_str(), message, sizeof message) != 0) return RunResult::Ok();
    return RunResult::Fail(message);
}

}  // namespace elemira::cli
