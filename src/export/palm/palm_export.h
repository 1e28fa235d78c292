#pragma once

#include "core/database/byte_stream.h"

#include <cstdint>
#include <filesystem>

namespace quantora {

class UnitsDatabase;

// Writes the whole database as the two Palm OS database files of the handheld edition: the
// values file (numbers and flags) and the names file, both carrying `version`. Categories
// without units and "Thermal Resistivity" are left out. Repairs the default order of every
// category first. Both streams are written front to back without seeking.
void ExportPalmDatabases(UnitsDatabase& database, ByteStream& valuesFile, ByteStream& namesFile,
                         std::uint16_t version);

// The same onto two files, created or truncated. Failures to create or write a file throw
// std::system_error; a file written up to that point stays as it is.
void ExportPalmDatabases(UnitsDatabase& database, const std::filesystem::path& valuesFile,
                         const std::filesystem::path& namesFile, std::uint16_t version);

} // namespace quantora
