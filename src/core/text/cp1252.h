#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quantora {

// All text of the database, the settings file and the engine is single-byte code page 1252,
// as the database files store it. These two functions are the one crossing point to UTF-8.

// Code page 1252 bytes to UTF-8. Every byte has a character (the five bytes the code page
// leaves undefined map to the C1 controls of the same number).
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to code page 1252. A character the code page cannot hold, and every malformed UTF-8
// sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view text);
// The same into `out`, replacing what it held: a caller converting line after line keeps one
// buffer.
void Utf8ToCp1252(std::string_view text, std::string& out);

// Whether every character of the UTF-8 text has a code page 1252 byte (and the text is
// well-formed UTF-8).
bool FitsCp1252(std::string_view utf8);

// UTF-8 to code page 1252 when every character fits (FitsCp1252), else nothing: the check and
// the conversion in one pass.
std::optional<std::string> Utf8ToCp1252IfItFits(std::string_view utf8);

} // namespace quantora
