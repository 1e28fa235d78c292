#pragma once

#include "core/database/byte_stream.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace quantora {

class UnitsDatabase;

// Writes the whole database as the two Palm OS database files of the handheld edition: the
// values file (numbers and flags) and the names file, both carrying `version`. Categories
// without units and "Thermal Resistivity" are left out. Repairs the default order of every
// category first. Both streams are written front to back without seeking.
void ExportPalmDatabases(UnitsDatabase& database, ByteStream& valuesFile, ByteStream& namesFile,
                         std::uint16_t version);

// The same onto two files, created or truncated. Returns false, writing nothing, when the two
// paths name one file (SamePalmFile). Failures to create or write a file throw
// std::system_error; a file written up to that point stays as it is.
[[nodiscard]] bool ExportPalmDatabases(UnitsDatabase& database,
                                       const std::filesystem::path& valuesFile,
                                       const std::filesystem::path& namesFile,
                                       std::uint16_t version);

// The message for an export whose two files are one.
inline constexpr const char* kTwoDifferentFiles = "You have to enter two different files.";

// Whether the two paths name one file, so that the second database would be written over the
// first: two existing paths of the same file (a link, another spelling), or the same absolute
// path with "." and ".." resolved and the letters A to Z compared ignoring case. An export
// refuses such a pair before it writes anything.
bool SamePalmFile(const std::filesystem::path& valuesFile, const std::filesystem::path& namesFile);

// A source of random numbers: called with n, returns a whole number from 0 to n - 1.
using RandomBelow = std::function<int(int)>;

// A source seeded from the clock, so that every run draws anew.
RandomBelow ClockSeededRandom();

// The version of a new export: 2 to 32767, drawn again while it equals the version of the last
// export, so that the handheld tells two exports in a row apart.
std::uint16_t DrawPalmVersion(std::int32_t lastVersion, const RandomBelow& randomBelow);

} // namespace quantora
