// A keystroke in Length of the shipped units with the explanation line shown and hidden, in the
// same run: the conversion alone, and the conversion followed by working out the explanation
// and joining its text as the line shows it. Quantities: two units side by side, a number with
// a comma, and a refused one whose reason looks for the closest unit name.

#include "core/engine/conversion_engine.h"
#include "core/engine/explanation.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"
#include "shipped_database.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quantora;

const char* const kQuantities[] = {"5 ft 11 in", "1,000", "5 fot"};

struct Setup {
    Setup() {
        bench::ReadShippedDatabase(database);
        settings.AktualCate = "Length";
        engine.FillUnitLists("Length");
        view.SelectInputs({view.RowOf("foot")});
        view.SelectOutputs({view.RowOf("meter")});
    }
    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
    ConversionEngine engine{database, settings, view};
};

void BM_Keystroke(benchmark::State& state) {
    static Setup setup;
    const bool explanationShown = state.range(1) != 0;
    setup.view.SetQuantityText(kQuantities[state.range(0)]);
    std::string line;
    for (auto _ : state) {
        setup.engine.Convert();
        if (explanationShown) {
            const Explanation explanation = Explain(setup.engine, setup.view, setup.settings);
            line.clear();
            for (const std::string& part : explanation.Lines) {
                line += line.empty() ? part : "; " + part;
            }
            line += explanation.Note;
            benchmark::DoNotOptimize(line.data());
        }
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
    state.SetLabel(std::string(kQuantities[state.range(0)]) +
                   (explanationShown ? ", explanation shown" : ", explanation hidden"));
}
BENCHMARK(BM_Keystroke)->ArgsProduct({{0, 1, 2}, {0, 1}});

} // namespace
