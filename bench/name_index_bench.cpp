// Building the index of every unit's name, symbol and alias from the shipped units and their
// aliases file, as the first look-up of a typed name does; with its size as counters.

#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/unit_name_index.h"
#include "core/database/units_database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>

namespace {

using namespace quantora;

std::filesystem::path BuildFolder() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (std::filesystem::path folder = self.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "default.dat") || folder == folder.root_path()) {
            return folder;
        }
    }
    return self.parent_path();
}

void BM_BuildNameIndex(benchmark::State& state) {
    UnitsDatabase database;
    FileStream stream(BuildFolder() / "default.dat", FileStream::Mode::Read);
    ReadDatabaseFile(database, stream);
    database.SetAliases(UnitAliases::ReadFile(BuildFolder() / kAliasesFileName));
    database.Aliases().Empty(); // the file read and checked before the timing
    // The memory of the first index, the only one then held.
    const std::size_t before = mallinfo2().uordblks;
    database.NameIndex();
    const std::size_t bytes = mallinfo2().uordblks - before;
    for (auto _ : state) {
        state.PauseTiming();
        database.SetHideHidden(database.HideHidden()); // a change: the next look-up builds anew
        state.ResumeTiming();
        benchmark::DoNotOptimize(&database.NameIndex());
    }
    const UnitNameIndex& index = database.NameIndex();
    state.counters["keys"] = static_cast<double>(index.KeyCount());
    state.counters["places"] = static_cast<double>(index.PlaceCount());
    state.counters["units"] = 0;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        state.counters["units"] += static_cast<double>(database.CategoryAt(c).Units.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildNameIndex)->Unit(benchmark::kMicrosecond);

} // namespace
