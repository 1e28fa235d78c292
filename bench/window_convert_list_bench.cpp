// The Convert List dialog's whole update for a pasted column of 10,000 quantities on the
// offscreen platform: the paste into the quantities, every slice of conversion and the results
// shown, until the last line has its result. The longest turn of the event loop in between is
// reported too: it is how long typing or scrolling could wait meanwhile. And one keystroke in
// such a column.

#include "hundred_lengths.h"
#include "qt_benchmark_main.h"
#include "ui/main/convert_list_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace quantora;

constexpr int kLines = 10000;

// Different quantities, one a line, every hundredth refused; `variant` makes each paste new.
QString Column(int variant) {
    QString text;
    for (int line = 0; line < kLines; ++line) {
        text += line % 100 == 99
                    ? QStringLiteral("abc")
                    : QString::number(line) + QLatin1Char('.') + QString::number(variant);
        text += QStringLiteral("\r\n");
    }
    return text;
}

void BM_PasteAndConvertTenThousandLines(benchmark::State& state) {
    HundredLengths lengths;
    double longestTurn = 0;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConvertListDialog dialog(lengths.database, lengths.settings, "foot", "meter", {});
        dialog.show();
        auto* quantities = dialog.findChild<QPlainTextEdit*>(QStringLiteral("QuantityList"));
        QApplication::clipboard()->setText(Column(++variant));
        QApplication::processEvents();
        state.ResumeTiming();

        quantities->paste();
        while (!dialog.Converted()) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        }

        state.PauseTiming();
        dialog.close();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longestTurn;
    state.SetLabel(std::to_string(kLines) + " lines");
}
BENCHMARK(BM_PasteAndConvertTenThousandLines)->Unit(benchmark::kMillisecond);

// One character typed into the first line of a converted column of 10,000 lines: the other lines
// are answered from what the list keeps, then all results are shown again.
void BM_TypeIntoTenThousandLines(benchmark::State& state) {
    HundredLengths lengths;
    ConvertListDialog dialog(lengths.database, lengths.settings, "foot", "meter", {});
    dialog.show();
    auto* quantities = dialog.findChild<QPlainTextEdit*>(QStringLiteral("QuantityList"));
    quantities->setPlainText(Column(0));
    while (!dialog.Converted()) {
        QApplication::processEvents();
    }
    quantities->moveCursor(QTextCursor::Start);
    quantities->moveCursor(QTextCursor::EndOfLine);
    int typed = 0;
    for (auto _ : state) {
        quantities->insertPlainText(QString::number(typed++ % 10));
        while (!dialog.Converted()) {
            QApplication::processEvents();
        }
    }
    state.SetLabel(std::to_string(kLines) + " lines");
}
BENCHMARK(BM_TypeIntoTenThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
