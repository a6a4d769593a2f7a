#pragma once
// The picture module's GUI platform: text needs one, and a command-line run
// has none of its own, so the module makes an offscreen one the first time
// any of its entries draws. Defined in render/picture_module.cpp.

namespace elemira {

void EnsureModuleGuiApplication();

}  // namespace elemira
