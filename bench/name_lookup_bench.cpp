// Finding units by what the user types, on the shipped units and their symbols and aliases:
// the look-up of one typed name (by its full name, a symbol, an alias), the categories two
// symbols name, and a keystroke's conversion of a quantity written by symbols against the same
// written by names. Then one conversion with an aliases file that gives one unit a great many
// aliases, from reading the file to the result.
//
// The shipped files are read from the build folder this program stands in.

#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/category_inference.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// The shipped database and aliases, in the category Length, as the window starts.
struct Shipped {
    Shipped() {
        FileStream stream(BuildFolder() / "default.dat", FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
        database.SetAliases(UnitAliases::ReadFile(BuildFolder() / kAliasesFileName));
        database.SetHideHidden(true);
        settings.GeSoUnit = false;
        controller.ChooseCategory("Length");
    }

    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
    ConversionController controller{database, settings, view};
};

void BM_LookUpName(benchmark::State& state, const char* typed) {
    Shipped shipped;
    if (!shipped.controller.LookUpUnit(typed).Found()) {
        state.SkipWithError("the name names no unit of Length");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shipped.controller.LookUpUnit(typed));
    }
}
BENCHMARK_CAPTURE(BM_LookUpName, FullName, "foot");
BENCHMARK_CAPTURE(BM_LookUpName, Symbol, "ft");
BENCHMARK_CAPTURE(BM_LookUpName, Alias, "feet");

void BM_CategoriesNaming(benchmark::State& state) {
    Shipped shipped;
    const std::vector<std::string> typed = {"ft", "m"};
    if (CategoriesNaming(shipped.database, typed).Common.empty()) {
        state.SkipWithError("no category has both");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CategoriesNaming(shipped.database, typed));
    }
}
BENCHMARK(BM_CategoriesNaming)->Name("BM_CategoriesNaming/TwoSymbols");

// One keystroke: the quantity into centimetres, the input units read from the quantity.
void BM_ConvertKeystroke(benchmark::State& state, const char* quantity) {
    Shipped shipped;
    shipped.view.SelectOutputs({shipped.view.RowOf("centimeter")});
    shipped.view.SetQuantityText(quantity);
    ConversionEngine& engine = shipped.controller.Engine();
    engine.Convert();
    if (shipped.view.Result() != "180.34") {
        state.SkipWithError(("unexpected result " + shipped.view.Result()).c_str());
        return;
    }
    for (auto _ : state) {
        engine.Convert();
        benchmark::DoNotOptimize(shipped.view.Result().data());
    }
}
BENCHMARK_CAPTURE(BM_ConvertKeystroke, FeetAndInchesBySymbols, "5 ft 11 in");
BENCHMARK_CAPTURE(BM_ConvertKeystroke, FootPlusInchByNames, "5 foot + 11 inch");

// One conversion by a symbol where the aliases file gives the foot `state.range(0)` aliases:
// the file's text read, the category's aliases gathered, "3 ft" converted into metres.
void BM_ConvertWithManyAliases(benchmark::State& state) {
    std::string file = "Quantora aliases 1\ncategory\tLength\nsymbol\tfoot\tft\nsymbol\tmeter\tm\n";
    for (long i = 0; i < state.range(0); ++i) {
        file += "alias\tfoot\tfoot number " + std::to_string(i) + "\n";
    }
    for (auto _ : state) {
        UnitsDatabase database;
        database.AddCategory("Length", 0);
        database.AddUnit("Length", "meter", "", 1.0L, 0);
        database.AddUnit("Length", "foot", "", 0.3048L, 0);
        database.AddUnit("Length", "inch", "", 0.0254L, 0);
        database.SetAliases(*UnitAliases::Parse(file));
        SettingsRecord settings;
        settings.GeSoUnit = false;
        MemoryView view;
        ConversionController controller(database, settings, view);
        controller.ChooseCategory("Length");
        view.SelectOutputs({view.RowOf("meter")});
        view.SetQuantityText("3 ft");
        controller.Engine().Convert();
        if (view.Result() != "0.9144") {
            state.SkipWithError(("unexpected result " + view.Result()).c_str());
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertWithManyAliases)
    ->RangeMultiplier(4)
    ->Range(1000, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
