#pragma once
// File, Save Picture of the plot and matcher windows: the picture, drawn
// again from its drawing at the size it has on the screen, as a PNG bitmap
// or an SVG drawing, chosen by the extension of the file name.

#include <QString>

#include <string>

#include "core/user_interface.h"
#include "render/picture_file.h"

namespace elemira {

// Asks for the file in the save dialog, opened in the folder of the design
// file designPath. A cancelled dialog does nothing; a name ending neither in
// .png nor in .svg is refused with a message, and so is a file that cannot
// be written (the message says so; an older file of that name stays as it
// was). Returns the path written, "" when nothing was.
std::string SavePictureAs(UserInterface& ui, const std::string& designPath, const PictureDrawing& draw,
                          const PictureGeometry& geometry, const QString& title);

}  // namespace elemira
