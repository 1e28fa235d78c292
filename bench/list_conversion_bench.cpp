// Convert List over a pasted column of 10,000 quantities: every line converted afresh (a paste,
// or a change of units), and the same column again after one line was edited, where the kept
// answers serve every other line.

#include "core/window/list_conversion.h"
#include "hundred_lengths.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quantora;

constexpr int kLines = 10000;

// A spreadsheet column of different quantities: mostly numbers, every tenth an expression,
// every fiftieth naming its unit, every hundredth refused, and some blank cells.
std::string Column() {
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        const std::string number = std::to_string(line) + "." + std::to_string(line % 7);
        if (line % 100 == 99) {
            text += "abc" + number;
        } else if (line % 50 == 49) {
            text += number + " ft";
        } else if (line % 10 == 9) {
            text += "(" + number + "+1)*2";
        } else if (line % 97 != 96) {
            text += number;
        }
        text += "\r\n";
    }
    return text;
}

void BM_ConvertListAfresh(benchmark::State& state) {
    HundredLengths lengths;
    ListConversion list(lengths.database, lengths.settings, "Length");
    const std::string text = Column();
    for (auto _ : state) {
        // New units forget every kept answer, as a paste of new quantities has none.
        list.SetUnits(list.FindUnit("foot"), list.FindUnit("meter"));
        benchmark::DoNotOptimize(list.ConvertText(text));
    }
    state.SetLabel(std::to_string(kLines) + " lines");
}
BENCHMARK(BM_ConvertListAfresh)->Unit(benchmark::kMillisecond);

void BM_ConvertListAfterOneEdit(benchmark::State& state) {
    HundredLengths lengths;
    ListConversion list(lengths.database, lengths.settings, "Length");
    list.SetUnits(list.FindUnit("foot"), list.FindUnit("meter"));
    std::string text = Column();
    list.ConvertText(text);
    int edit = 0;
    for (auto _ : state) {
        // One more digit typed at the end of the first line.
        text.insert(text.find('\r'), 1, static_cast<char>('0' + edit++ % 10));
        benchmark::DoNotOptimize(list.ConvertText(text));
    }
    state.SetLabel(std::to_string(kLines) + " lines");
}
BENCHMARK(BM_ConvertListAfterOneEdit)->Unit(benchmark::kMillisecond);

} // namespace
