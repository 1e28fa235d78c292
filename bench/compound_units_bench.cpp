// Quantities of units of several categories on the shipped units: one conversion of a download
// time ("4 GB / (20 Mbit/s)" in hours) as the command line does it, the same typed in the
// window's Time category, and a longer product of powers. Each run after the first finds the
// names it has looked up before, as a batch or a keystroke does.
//
// The shipped files are read from the build folder this program stands in.

#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/compound_units.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <benchmark/benchmark.h>

#include <filesystem>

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

struct Shipped {
    Shipped() {
        FileStream stream(BuildFolder() / "default.dat", FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
        database.SetAliases(UnitAliases::ReadFile(BuildFolder() / kAliasesFileName));
        database.SetHideHidden(true);
        settings.GeSoUnit = false;
    }

    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
};

void BM_CompoundConversion(benchmark::State& state, const char* quantity, const char* output) {
    Shipped shipped;
    CompoundUnitReader reader(shipped.database);
    if (reader.Convert(quantity, output, quantity, output).Outcome !=
        CompoundConversion::Status::Converted) {
        state.SkipWithError("the quantity does not convert");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Convert(quantity, output, quantity, output));
    }
}
BENCHMARK_CAPTURE(BM_CompoundConversion, DownloadTime, "4 GB / (20 Mbit/s)", "h");
BENCHMARK_CAPTURE(BM_CompoundConversion, Torque, "20 lbf * 2 ft", "N*m");
BENCHMARK_CAPTURE(BM_CompoundConversion, Powers, "9.81 kg m/s\xB2 * (3 m)^2 / 1 m", "kWh");

// The window's pass: the quantity typed in Time, converted into hours.
void BM_CompoundInTheWindow(benchmark::State& state) {
    Shipped shipped;
    ConversionController controller(shipped.database, shipped.settings, shipped.view);
    controller.ChooseCategory("Time");
    shipped.view.SetQuantityText("4 GB / (20 Mbit/s)");
    const int hour = controller.FindUnit("hour");
    if (!controller.ConvertWith(-1, {hour}).Valid) {
        state.SkipWithError("the quantity does not convert in Time");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.Convert());
    }
}
BENCHMARK(BM_CompoundInTheWindow);

} // namespace
