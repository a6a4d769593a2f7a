/*
 * Saves a plot picture: the save dialog opens in the design's folder, the file's extension picks
 * the format, and SavePicture writes the file. Each refusal or failure is told to the user and
 * returns an empty path.
 */
#include "ui/save_picture.h"

#include "files/file_dialogs.h"
#include "plots/picture_format.h"

namespace elemira {

std::string SavePictureAs(UserInterface& ui, const std::string& designPath, const PictureDrawing& draw,
                          const PictureGeometry& geometry, const QString& title) {
    const std::string path = SavePictureDialog(ui, DialogStartFolder(designPath));
    if (path.empty()) return {};
    const std::optional<PictureFormat> format = PictureFormatOfPath(path);
    if (!format) {
        ui.Message(UnknownPictureFormatMessage(path));
        return {};
    }
    const RunResult saved = SavePicture(draw, geometry, *format, title, path);
    if (!saved) {
        ui.Message(saved.message);
        return {};
    }
    return path;
}

}  // namespace elemira
