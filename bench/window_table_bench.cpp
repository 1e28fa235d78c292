// Conversion tables of the largest shipped linear category, all its units down the side and
// ten columns across: building the table (cell texts and wrapped headers), building and
// painting every page as the preview does, and building and writing the whole PDF file.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/tables/conversion_table.h"
#include "qt_benchmark_main.h"
#include "ui/tables/table_printout.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The database is kept beside the choice, so the names in the choice refer to units loaded there.
struct LargestTable {
    quantora::UnitsDatabase database;
    quantora::TableChoice choice;
};

LargestTable& Largest() {
    // This function-local static is built once, on the first call, and shared by every benchmark
    // in the program.
    static const std::unique_ptr<LargestTable> largest = [] {
        auto made = std::make_unique<LargestTable>();
        const fs::path shipped = fs::read_symlink("/proc/self/exe").parent_path() / "default.dat";
        quantora::FileStream stream(shipped, quantora::FileStream::Mode::Read);
        quantora::ReadDatabaseFile(made->database, stream);
        std::size_t most = 0;
        for (std::size_t i = 0; i < made->database.CategoryCount(); ++i) {
            const quantora::CategoryRecord& category = made->database.CategoryAt(i);
            // Only linear categories count, and a strictly larger unit count is needed, so ties
            // keep the earlier category. Rows are rebuilt each time a new leader is found.
            if (quantora::KindOfCategoryName(category.Name) == quantora::KindLinear &&
                category.Units.size() > most) {
                most = category.Units.size();
                made->choice.Category = category.Name;
                made->choice.Rows.clear();
                for (const quantora::UnitRecord& unit : category.Units) {
                    made->choice.Rows.push_back(unit.Name);
                }
            }
        }
        // The ten columns are the first ten rows, in database order.
        made->choice.Columns.assign(made->choice.Rows.begin(), made->choice.Rows.begin() + 10);
        return made;
    }();
    return *largest;
}

// Each call builds a fresh table from the shared data with the table header font.
quantora::ConversionTable Build() {
    LargestTable& largest = Largest();
    return quantora::BuildConversionTable(largest.database, largest.choice,
                                          quantora::TableHeaderFont());
}

void BM_BuildLargestTable(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the returned table from being discarded as unused.
        benchmark::DoNotOptimize(Build());
    }
    state.SetLabel(Largest().choice.Category + ", " + std::to_string(Largest().choice.Rows.size()) +
                   " rows");
}
BENCHMARK(BM_BuildLargestTable)->Unit(benchmark::kMillisecond);

// Every page painted on a sheet of the preview's size at screen resolution.
void BM_BuildAndPaintEveryPage(benchmark::State& state) {
    QImage sheet(1123, 794, QImage::Format_RGB32);
    std::size_t pages = 0;
    for (auto _ : state) {
        const quantora::ConversionTable table = Build();
        pages = table.Pages().size();
        for (std::size_t page = 0; page < pages; ++page) {
            // A fresh painter per page on the same sheet, filled white first so each page starts
            // blank; it ends at scope exit before the next page begins.
            QPainter painter(&sheet);
            painter.fillRect(sheet.rect(), Qt::white);
            quantora::PaintTablePage(painter, table, static_cast<int>(page), true);
        }
    }
    state.SetLabel(std::to_string(pages) + " pages");
}
BENCHMARK(BM_BuildAndPaintEveryPage)->Unit(benchmark::kMillisecond);

void BM_BuildAndWritePdf(benchmark::State& state) {
    const fs::path file =
        fs::temp_directory_path() / ("quantora-table-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : state) {
        // A failed write ends the run with an error instead of a time.
        if (!quantora::WriteTablePdf(Build(), QString::fromStdString(file.string()))) {
            state.SkipWithError("the PDF file could not be written");
            break;
        }
    }
    std::error_code error;
    // With the error_code overloads, neither the size query nor the removal throws if the file is
    // missing.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file, error));
    fs::remove(file, error);
}
BENCHMARK(BM_BuildAndWritePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
