#pragma once
// Design texts are bytes as the user's editor or an older program saved
// them: UTF-8 or a single-byte Windows character set. They are kept and
// written back byte for byte; only to show them or put them into JSON are
// they made into UTF-8.

#include <string>
#include <string_view>

namespace elemira {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// bytes themselves when they are valid UTF-8, else each byte read as
// Windows-1252 (the five bytes that code page leaves open read as the C1
// controls of the same number, as web browsers read them).
std::string Utf8Text(std::string_view bytes);

}  // namespace elemira
