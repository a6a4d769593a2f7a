/*
 * Chooses a picture format from a file name's extension and words the message for a name that has
 * neither extension.
 */
#include "plots/picture_format.h"

#include <cctype>

namespace elemira {

namespace {

// Only the text's characters are lowered, so ending must be given in lower case.
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    const std::size_t start = text.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[start + i])) != ending[i]) return false;
    return true;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOfPath(const std::string& path) {
    // A bare ".png" is a hidden file's name, not an extension.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The length test needs at least one character before the extension: ".png" alone gives
    // nothing, while "plot.PNG" gives Png. Only the part after the last '/' is looked at.
    if (name.size() > 4 && EndsWithNoCase(name, ".png")) return PictureFormat::Png;
    if (name.size() > 4 && EndsWithNoCase(name, ".svg")) return PictureFormat::Svg;
    return std::nullopt;
}

std::string UnknownPictureFormatMessage(const std::string& path) {
    return "A picture is saved as PNG or SVG: the file name " + path + " must end in .png or .svg";
}

}  // namespace elemira
