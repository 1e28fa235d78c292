// Reading and writing the units database file, and the factor look-up that runs on every
// keystroke.
#include "core/database/database_file.h"
#include "core/database/units_database.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quantora {
namespace {

// 100 categories of 100 units each, with names of realistic length.
void Fill(UnitsDatabase& db, int categories, int units) {
    // Each unit gets factor 1 + u/7 (unit 14 gets 3.0). Names repeat across categories but stay
    // unique within one.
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
    // 10000 is the 100 × 100 units filled above, so it must follow any change to Fill's arguments.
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
        // A fresh stream over the same bytes starts each read at the beginning. The fresh database
        // keeps reads from piling onto earlier ones.
        MemoryStream stream(file.Bytes());
        benchmark::DoNotOptimize(ReadDatabaseFile(db, stream));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadDatabaseFromMemory)->Unit(benchmark::kMicrosecond);

// The same through a real file, as at start and exit.
std::filesystem::path BenchFile() {
    // The process id in the name keeps two benchmark processes running at once from sharing one
    // file.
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
    // Removed after the loop, so the last write is what stays until then.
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

// Files named "units.dat" that are no database: each must be refused at once, whatever its
// size, rather than read whole. 0: a link to /dev/zero, 1: a FIFO, 2: a sparse file of 1 GB,
// 3: a good file announcing 2^31-1 records.
void BM_RefuseHostileUnitsFile(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path path = BenchFile();
    switch (state.range(0)) {
    case 0:
        fs::create_symlink("/dev/zero", path);
        break;
    case 1:
        ::mkfifo(path.c_str(), 0600);
        break;
    case 2: {
        // Creates an empty file first, which resize_file then extends to 2^30 bytes.
        FileStream(path, FileStream::Mode::CreateWrite).Close();
        fs::resize_file(path, std::uintmax_t{1} << 30);
        break;
    }
    default: {
        UnitsDatabase source;
        Fill(source, 10, 10);
        FileStream stream(path, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(source, stream);
        // Bytes 4 to 7 become FF FF FF 7F, which read little-endian is 2^31-1, the count the
        // comment above names.
        stream.Seek(4);
        const std::uint8_t count[4] = {0xFF, 0xFF, 0xFF, 0x7F};
        stream.Write(count, sizeof count);
        stream.Close();
    }
    }
    for (auto _ : state) {
        UnitsDatabase db;
        try {
            // The refusal may come from opening the file or from reading it. Either way an
            // exception ends the pass. Reaching SkipWithError means the file was read through.
            FileStream stream(path, FileStream::Mode::Read);
            ReadDatabaseFile(db, stream);
            state.SkipWithError("read without an error");
        } catch (const std::exception&) {
        }
    }
    // For case 0, fs::remove deletes the link itself and leaves /dev/zero in place.
    fs::remove(path);
}
// DenseRange(0, 3) runs the four cases of the switch, one benchmark each.
BENCHMARK(BM_RefuseHostileUnitsFile)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FindFactorLastOf2000(benchmark::State& state) {
    UnitsDatabase db;
    Fill(db, 20, 10);
    db.AddCategory("Big", 0);
    for (int u = 0; u < 2000; ++u) {
        // Factors run 1 to 2000, and "Big" is added after the 20 filled categories, so the look-up
        // must pass them and 1999 units of its own category.
        db.AddUnit("Big", "unit number " + std::to_string(u) + " (example)", "", 1.0L + u, 0);
    }
    // Must match the name format of u = 1999 above exactly, or FindFactor times a miss instead.
    const std::string last = "unit number 1999 (example)";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.FindFactor("Big", last));
    }
}
BENCHMARK(BM_FindFactorLastOf2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quantora
