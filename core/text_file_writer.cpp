#include "core/text_file_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace elemira {

std::string TemporaryPathFor(const std::string& path) { return path + ".saving"; }

bool WriteTextFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::string temporary = TemporaryPathFor(path);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            written = static_cast<bool>(out);
        }
        out.close();
        written = written && !out.fail();
    }
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temporary, path, ec);
        if (!ec) return true;
    }
    // Remove only a file we created; a folder standing in the way stays.
    if (std::filesystem::is_regular_file(temporary, ec)) std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace elemira
