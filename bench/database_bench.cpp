// Reading and writing the units database file, and the factor look-up that runs on every
// keystroke.
#include "core/database/database_file.h"
#include "core/database/units_database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace quantora {
namespace {

// 100 categories of 100 units each, with names of realistic length.
void Fill(UnitsDatabase& db, int categories, int units) {
    for (int c = 0; c < categories; ++c) {
        const std::string category = "Category number " + std::to_string(c);
        db.AddCategory(category, 0);
        for (int u = 0; u < units; ++u) {
            db.AddUnit(category, "unit number " + std::to_string(u) + " (example)", "",
                       1.0L + u / 7.0L, 0);
        }
    }
}

void BM_WriteDatabaseToMemory(benchmark::State& state) {
    UnitsDatabase db;
    Fill(db, 100, 100);
    for (auto _ : state) {
        MemoryStream stream;
        WriteDatabaseFile(db, stream);
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WriteDatabaseToMemory)->Unit(benchmark::kMicrosecond);

void BM_ReadDatabaseFromMemory(benchmark::State& state) {
    UnitsDatabase source;
    Fill(source, 100, 100);
    MemoryStream file;
    WriteDatabaseFile(source, file);
    for (auto _ : state) {
        UnitsDatabase db;
        MemoryStream stream(file.Bytes());
        benchmark::DoNotOptimize(ReadDatabaseFile(db, stream));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadDatabaseFromMemory)->Unit(benchmark::kMicrosecond);

// The same through a real file, as at start and exit.
std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() /
           ("quantora-bench-" + std::to_string(::getpid()) + ".dat");
}

void BM_WriteDatabaseFile(benchmark::State& state) {
    UnitsDatabase db;
    Fill(db, 100, 100);
    const auto path = BenchFile();
    for (auto _ : state) {
        FileStream stream(path, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, stream);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteDatabaseFile)->Unit(benchmark::kMicrosecond);

void BM_ReadDatabaseFile(benchmark::State& state) {
    UnitsDatabase source;
    Fill(source, 100, 100);
    const auto path = BenchFile();
    {
        FileStream stream(path, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(source, stream);
    }
    for (auto _ : state) {
        UnitsDatabase db;
        FileStream stream(path, FileStream::Mode::Read);
        benchmark::DoNotOptimize(ReadDatabaseFile(db, stream));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDatabaseFile)->Unit(benchmark::kMicrosecond);

void BM_FindFactorLastOf2000(benchmark::State& state) {
    UnitsDatabase db;
    Fill(db, 20, 10);
    db.AddCategory("Big", 0);
    for (int u = 0; u < 2000; ++u) {
        db.AddUnit("Big", "unit number " + std::to_string(u) + " (example)", "", 1.0L + u, 0);
    }
    const std::string last = "unit number 1999 (example)";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.FindFactor("Big", last));
    }
}
BENCHMARK(BM_FindFactorLastOf2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quantora
