#pragma once
// The design formats of other programs the program reads and writes:
// MMANA-GAL ".maa" files, NEC-2 card decks and yagiuda input files. Which
// one a file is: the caller's word, else the file's extension, else its
// content.

#include <optional>
#include <string>
#include <string_view>

#include "files/import_text.h"

namespace elemira {

enum class DesignFormat { Maa, Nec, Yagiuda };

// "maa", "nec", "yagiuda": the names on the command line and in JSON.
const char* FormatKey(DesignFormat format);
std::optional<DesignFormat> FormatFromKey(std::string_view key);

// What the user reads: "MMANA-GAL file", "NEC-2 deck", "yagiuda input file".
const char* FormatName(DesignFormat format);

// ".maa" (also ".mma") and ".nec" (also ".nec2"), any case; yagiuda files
// have no extension of their own.
std::optional<DesignFormat> FormatFromExtension(std::string_view path);

// From the text: yagiuda's keywords, MMANA's *** section headers, NEC-2
// cards at the start of the lines. nullopt when it looks like none.
std::optional<DesignFormat> FormatFromContent(std::string_view text);

// Reads text of a known format.
ImportResult ReadDesignAs(DesignFormat format, std::string_view text);

// A file read as a design: the format used and the outcome.
struct ImportedFile {
    DesignFormat format = DesignFormat::Maa;
    ImportResult result;
};

// Reads the file at path (at most kMaxImportBytes; a folder, a device or a
// FIFO is refused) in the format given, else the one its extension or
// content says; refused when the format cannot be told.
ImportedFile ImportDesignFile(const std::string& path, std::optional<DesignFormat> format = std::nullopt);

}  // namespace elemira
