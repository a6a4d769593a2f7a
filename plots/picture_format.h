#pragma once
// The two kinds of picture file a plot or the match diagram is saved as: a
// PNG bitmap at the picture's pixel size, or an SVG drawing that stays sharp
// at any size in a document. A file name says which by its extension.

#include <optional>
#include <string>

namespace elemira {

enum class PictureFormat { Png, Svg };

// Png for a name ending in ".png", Svg for ".svg" (either in any case of
// letters); nothing for any other name.
std::optional<PictureFormat> PictureFormatOfPath(const std::string& path);

// What the user is told when a picture's file name asks for neither.
std::string UnknownPictureFormatMessage(const std::string& path);

// The smallest and largest picture the plots are drawn at, in pixels. Below
// the smallest, texts of the plots' own size would run into each other;
// above the largest, one picture would take more memory than a screen or a
// page needs.
inline constexpr int kMinPicturePixelsWide = 600;
inline constexpr int kMinPicturePixelsHigh = 400;
inline constexpr int kMaxPicturePixelsWide = 6000;
inline constexpr int kMaxPicturePixelsHigh = 4000;

}  // namespace elemira
