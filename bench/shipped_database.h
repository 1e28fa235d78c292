#pragma once

// The shipped units and their symbols, read from the build folder a benchmark program stands in.

#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"

#include <filesystem>

namespace quantora::bench {

// The nearest folder above the running program that holds default.dat.
inline std::filesystem::path BuildFolder() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (std::filesystem::path folder = self.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "default.dat") || folder == folder.root_path()) {
            return folder;
        }
    }
    return self.parent_path();
}

// Reads default.dat and default.aliases of the build folder into `database`.
inline void ReadShippedDatabase(UnitsDatabase& database) {
    FileStream stream(BuildFolder() / "default.dat", FileStream::Mode::Read);
    ReadDatabaseFile(database, stream);
    database.SetAliases(UnitAliases::ReadFile(BuildFolder() / kAliasesFileName));
}

} // namespace quantora::bench
