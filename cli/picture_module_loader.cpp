#include "cli/picture_module_loader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/program_dir.h"
#include "render/picture_module.h"

#ifndef ELEMIRA_CLI_STATIC
#include <dlfcn.h>
#endif

namespace elemira::cli {

#ifdef ELEMIRA_CLI_STATIC

void* PictureModuleSymbol(const char*, std::string& why) {
    // Not reached: a run that draws is handed to the twin at start.
    why = std::string("The picture module is loaded by ") + kPictureTwinFile;
    return nullptr;
}

bool HandPicturesToTwin(char** argv) {
    bool pictures = false;
    for (char** arg = argv + 1; *arg != nullptr; ++arg)
        pictures = pictures || std::strcmp(*arg, "--png") == 0 || std::strcmp(*arg, "--svg") == 0;
    if (!pictures) return false;
    const std::string twin = ExecutableDir() + kPictureTwinFile;
    execv(twin.c_str(), argv);
    std::cerr << "elemira-cli: the picture program cannot be started: " << twin << ": " << std::strerror(errno)
              << '\n';
    return true;
}

#else

void* PictureModuleSymbol(const char* name, std::string& why) {
    // Loaded once and kept: a process draws at most a few pictures.
    static void* module = dlopen((ExecutableDir() + kPictureModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        why = std::string("The picture module cannot be loaded: ") + (error != nullptr ? error : kPictureModuleFile);
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) why = std::string("The picture module has no ") + name;
    return symbol;
}

bool HandPicturesToTwin(char**) { return false; }

#endif

}  // namespace elemira::cli
