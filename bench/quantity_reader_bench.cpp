// Reading a pasted quantity of nearly the longest accepted length, one conversion per
// iteration, for each shape that stresses the expression reader: long products, powers, sums,
// deeply nested parentheses and texts full of unit names. Every text stays within the length
// the reader accepts after it has put parentheses around the unit names, so each run measures
// the reader at work rather than its refusal of an overlong text.

#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/engine/quantity_limits.h"
#include "core/settings/settings_record.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

using namespace quantora;

constexpr std::size_t kTargetLength = 3990;

// `head`, then `step` repeated while the text stays within kTargetLength, then `tail`.
std::string Repeated(const std::string& head, const std::string& step, const std::string& tail) {
    std::string text = head;
    while (text.size() + step.size() + tail.size() <= kTargetLength) {
        text += step;
    }
    return text + tail;
}

// Groups of `depth` parentheses around "1+1", multiplied together.
std::string NestedGroups(int depth) {
    const std::string group = std::string(static_cast<std::size_t>(depth), '(') + "1+1" +
                              std::string(static_cast<std::size_t>(depth), ')');
    return Repeated(group, "*" + group, "");
}

// A product of ones inside `depth` parentheses.
std::string DeepProduct(int depth) {
    const std::string open(static_cast<std::size_t>(depth), '(');
    const std::string close(static_cast<std::size_t>(depth), ')');
    return Repeated(open + "1", "*1", close);
}

// "1 unit 0 + 1 unit 1 + ...", naming a different unit of the category in each term.
std::string ManyUnitNames(int units) {
    std::string text = "1 unit 0";
    for (int i = 1;; ++i) {
        const std::string term = " + 1 unit " + std::to_string(i % units);
        // Each name gains a pair of parentheses in the reader.
        if ((text.size() + term.size()) * 10 / 9 > kTargetLength) {
            return text;
        }
        text += term;
    }
}

constexpr int kUnits = 120;

// A length category of foot, inch and kUnits units named "unit 0", "unit 1", ...
struct Setup {
    explicit Setup(const std::string& quantity) {
        database.LoadCategory("Length", 0, 0);
        for (int i = 0; i < kUnits; ++i) {
            AddUnit("unit " + std::to_string(i), 1.0L + i * 0.25L);
        }
        AddUnit("foot", 0.3048L);
        AddUnit("inch", 0.0254L);
        settings.AktualCate = "Length";
        settings.GeSoUnit = false;
        settings.split = false;
        engine.FillUnitLists("Length");
        view.SelectInputs({view.RowOf("inch")});
        view.SelectOutputs({view.RowOf("foot")});
        view.SetQuantityText(quantity);
    }

    void AddUnit(std::string name, long double factor) {
        UnitRecord unit;
        unit.Name = std::move(name);
        unit.Factor = factor;
        database.LoadUnit("Length", unit, true);
    }

    UnitsDatabase database;
    SettingsRecord settings;
    MemoryView view;
    ConversionEngine engine{database, settings, view};
};

void BM_ReadQuantity(benchmark::State& state, const std::string& quantity) {
    if (quantity.size() > kMaxQuantityLength) {
        state.SkipWithError("the quantity is longer than the reader accepts");
        return;
    }
    Setup setup(quantity);
    setup.engine.Convert();
    if (setup.view.Result() == "invalid or incomplete expression") {
        state.SkipWithError("the quantity was refused instead of read");
        return;
    }
    for (auto _ : state) {
        setup.engine.Convert();
        benchmark::DoNotOptimize(setup.view.Result().data());
    }
    state.SetLabel(std::to_string(quantity.size()) + " characters");
}

BENCHMARK_CAPTURE(BM_ReadQuantity, Products, Repeated("1", "*1", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, ProductsNamingAUnit, Repeated("1 foot", "*1", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, Quotients, Repeated("1", "/1", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, Powers, Repeated("2", "^1", ""))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, PowersOfAUnit, Repeated("(foot)", "^1", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, Sums, Repeated("1", "+1", ""))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, SignedSums, Repeated("-1", "-+1e-1", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, SumsOfUnits, Repeated("1 foot", " + 2 inch - 1 foot", ""))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, NestedParentheses, NestedGroups(kMaxNesting - 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, ProductInDeepParentheses, DeepProduct(kMaxNesting - 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadQuantity, ManyUnitNames, ManyUnitNames(kUnits))
    ->Unit(benchmark::kMicrosecond);

} // namespace
