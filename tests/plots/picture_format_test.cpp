// A picture file's format comes from its name's extension, in any case of
// letters; anything else is no picture format.
#include <gtest/gtest.h>

#include "plots/picture_format.h"

namespace elemira {
namespace {

TEST(PictureFormat, ComesFromTheExtension) {
    const struct {
        const char* path;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"/home/me/plot.png", PictureFormat::Png},
        {"/home/me/plot.svg", PictureFormat::Svg},
        {"PLOT.PNG", PictureFormat::Png},
        {"plot.Svg", PictureFormat::Svg},
        {"my.plots/polar.v2.svg", PictureFormat::Svg},
        {"/home/me/plot.jpg", std::nullopt},
        {"/home/me/plot", std::nullopt},
        {"/home/me/png", std::nullopt},
        {"/home/me/.png", std::nullopt},        // a hidden file's whole name
        {"/home/me/plot.svg/", std::nullopt},   // a folder
        {"/home/me/plot.png.txt", std::nullopt},
        {"/home/me/plot.svgz", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureFormatOfPath(c.path), c.format) << c.path;
}

TEST(PictureFormat, RefusalNamesTheFileAndTheTwoExtensions) {
    EXPECT_EQ(UnknownPictureFormatMessage("/tmp/plot.gif"),
              "A picture is saved as PNG or SVG: the file name /tmp/plot.gif must end in .png or .svg");
}

}  // namespace
}  // namespace elemira
