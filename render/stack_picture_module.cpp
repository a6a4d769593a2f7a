// The picture module's entry for the stacking picture; built into the
// module only (not the render library), beside render/picture_module.cpp.
#include "render/stack_picture_module.h"

#include <cstring>

#include "render/module_gui.h"
#include "render/stack_picture.h"

extern "C" __attribute__((visibility("default"))) int elemira_save_stack_png(const elemira::StackResult* result,
                                                                              const char* title, const char* path,
                                                                              char* message, std::size_t capacity) {
    elemira::EnsureModuleGuiApplication();
    const elemira::RunResult saved =
        elemira::SaveStackPng(*result, title != nullptr ? title : "", path != nullptr ? path : "");
    if (saved) return 1;
    if (message != nullptr && capacity > 0) {
        std::strncpy(message, saved.message.c_str(), capacity - 1);
        message[capacity - 1] = '\0';
    }
    return 0;
}
