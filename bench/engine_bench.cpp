// The per-keystroke path of the conversion engine: one conversion of a plain number, one of a
// quantity that names units, Show All Results over a large category, and the formatter alone.

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/engine/result_formatter.h"
#include "core/settings/settings_record.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using namespace quantora;

// A category of `units` units with names of mixed lengths, foot and inch among them. With
// `aliases`, every unit has three symbols and aliases, more than the shipped units have.
struct Setup {
    explicit Setup(int units, const char* quantity, bool showAll, bool aliases = false) {
        database.LoadCategory("Length", 0, 0);
        UnitAliases unitAliases;
        for (int i = 0; i < units - 2; ++i) {
            UnitRecord unit;
            unit.Name = "length unit " + std::string(static_cast<std::size_t>(i % 17), 'x') +
                        std::to_string(i);
            unit.Factor = 1.0L + i * 0.37L;
            database.LoadUnit("Length", unit, true);
            const std::string number = std::to_string(i);
            unitAliases.Add("Length", unit.Name, {"lu" + number, true});
            unitAliases.Add("Length", unit.Name, {"Lu" + number, true});
            unitAliases.Add("Length", unit.Name, {"length units " + number, false});
        }
        for (const auto& [name, factor] :
             {std::pair{"foot", 0.3048L}, std::pair{"inch", 0.0254L}}) {
            UnitRecord unit;
            unit.Name = name;
            unit.Factor = factor;
            database.LoadUnit("Length", unit, true);
        }
        unitAliases.Add("Length", "foot", {"ft", true});
        unitAliases.Add("Length", "foot", {"feet", false});
        unitAliases.Add("Length", "inch", {"in", true});
        unitAliases.Add("Length", "inch", {"inches", false});
        if (aliases) {
            database.SetAliases(std::move(unitAliases));
        }
        settings.AktualCate = "Length";
        settings.GeSoUnit = false;
        settings.split = showAll;
        engine.FillUnitLists("Length");
        view.SelectInputs({view.RowOf("foot")});
        view.SelectOutputs({view.RowOf("length unit xxx3")});
        view.SetQuantityText(quantity);
    }

    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
    ConversionEngine engine{database, settings, view};
};

void BM_ConvertPlainNumber(benchmark::State& state) {
    Setup setup(200, "2.5", false);
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
}
BENCHMARK(BM_ConvertPlainNumber);

void BM_ConvertFootPlusInch(benchmark::State& state) {
    Setup setup(200, "5 foot + 3 inch", false);
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
}
BENCHMARK(BM_ConvertFootPlusInch);

// The same category with its symbols and aliases: the everyday way of writing the quantity,
// and names as before with the aliases to look through as well.
void BM_ConvertWithAliases(benchmark::State& state, const char* quantity) {
    Setup setup(200, quantity, false, true);
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
}
BENCHMARK_CAPTURE(BM_ConvertWithAliases, FeetAndInchesBySymbols, "5 ft 11 in");
BENCHMARK_CAPTURE(BM_ConvertWithAliases, FootPlusInchByNames, "5 foot + 3 inch");

void BM_ShowAllResults(benchmark::State& state) {
    Setup setup(1500, "2.5", true);
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.ResultValues().data());
    }
}
BENCHMARK(BM_ShowAllResults)->Unit(benchmark::kMicrosecond);

void BM_FormatResult(benchmark::State& state) {
    ResultFormat format;
    format.notation = static_cast<int>(state.range(0));
    const long double values[] = {2.5L, 12345678901.0L, 1.0L / 3.0L, 0.00001L, 1234567.891L};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatResult(values[i++ % 5], format);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_FormatResult)->DenseRange(0, 3);

// A small category of its own for the special kinds and the splits: the names and factors,
// the category, the quantity, the input and the output rows.
struct SmallSetup {
    SmallSetup(const char* category,
               std::initializer_list<std::pair<const char*, long double>> units,
               const char* quantity, const char* input,
               std::initializer_list<const char*> outputs) {
        database.AddCategory(category, 0);
        for (const auto& [name, factor] : units) {
            database.AddUnit(category, name, "", factor, 0);
        }
        settings.AktualCate = category;
        engine.FillUnitLists(category);
        view.SelectInputs({view.RowOf(input)});
        view.SelectOutputs({});
        for (const char* output : outputs) {
            view.SetOutputSelected(view.RowOf(output), true);
        }
        view.SetQuantityText(quantity);
    }

    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
    ConversionEngine engine{database, settings, view};
};

void BM_SplitOverThreeUnits(benchmark::State& state) {
    SmallSetup setup("Length",
                     {{"meter", 1.0L}, {"yard", 0.9144L}, {"foot", 0.3048L}, {"inch", 0.0254L}},
                     "1234.5", "inch", {"yard", "foot", "inch"});
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
    state.SetLabel(setup.view.Result()); // shows that the pass converted
}
BENCHMARK(BM_SplitOverThreeUnits);

void BM_ConvertToRoman(benchmark::State& state) {
    SmallSetup setup(
        "Numbers",
        {{"binary", 2.0L}, {"decimal", 10.0L}, {"hexadecimal", 16.0L}, {"Roman numerals", 0.0L}},
        "3888888", "decimal", {"Roman numerals"});
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
    state.SetLabel(setup.view.Result()); // shows that the pass converted
}
BENCHMARK(BM_ConvertToRoman);

} // namespace
