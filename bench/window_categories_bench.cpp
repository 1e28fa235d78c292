// The window's start as the number of categories grows: a generated database of N categories of
// two units each, the window built, shown and painted once. The tab bar, the category box and
// the category menu each hold one entry per category, so the time should grow no faster than N.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "qt_benchmark_main.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every message returns immediately and both questions refuse, so building the window never blocks
// on a dialog.
class SilentPrompts : public quantora::Prompts {
public:
    void Beep() override {}
    void Information(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    bool RetryCancel(const std::string&) override { return false; }
    bool YesCancel(const std::string&) override { return false; }
};

// A program folder whose shipped database holds `count` categories.
class GeneratedFolder {
public:
    // Generates categories "Category 1" to "Category N", each with "unit 1" (factor 1) and "unit
    // 2" (factor 2). For example, a count of 3 gives 3 categories and 6 units. Only the default
    // file is written, marked as shipped.
    explicit GeneratedFolder(int count) {
        std::string pattern = (fs::temp_directory_path() / "quantora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        quantora::UnitsDatabase database;
        for (int index = 0; index < count; ++index) {
            const std::string name = "Category " + std::to_string(index + 1);
            database.LoadCategory(name, 0, 0);
            for (int order = 1; order <= 2; ++order) {
                quantora::UnitRecord unit;
                unit.Name = "unit " + std::to_string(order);
                unit.Factor = order;
                unit.DefaultOrder = order;
                database.LoadUnit(name, unit, false);
            }
        }
        quantora::FileStream stream(folder_ / quantora::kDefaultFileName,
                                    quantora::FileStream::Mode::CreateWrite);
        quantora::WriteDatabaseFile(database, stream, quantora::DatabaseMagic::Shipped);
        // Closing flushes the file before any window in the benchmark reads it.
        stream.Close();
        std::ofstream(folder_ / "quantora.ini") << "[general]\ntipbox=0\n";
    }
    // Removal errors are swallowed so the destructor cannot throw.
    ~GeneratedFolder() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;

    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

// Notes the window's first paint.
class PaintWatch : public QObject {
public:
    // Set by the filter on any Paint event reaching the watched object. It is never reset, so each
    // watch reports only whether a first paint happened.
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        // Returning the base result lets the paint go ahead; the filter only observes.
        return QObject::eventFilter(watched, event);
    }
};

void BM_WindowStartWithCategories(benchmark::State& state) {
    // One folder serves every iteration of an argument; only the window's construction, show and
    // first paint are timed.
    const GeneratedFolder folder(static_cast<int>(state.range(0)));
    SilentPrompts prompts;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<quantora::TForm1>(
            quantora::ProgramFolder(folder.Folder() / "quantora"), prompts, QStringList());
        // The filter is installed before show, so the first Paint event cannot be missed.
        PaintWatch watch;
        window->installEventFilter(&watch);
        window->show();
        while (!watch.painted) {
            // The 10 ms cap makes each call return, so the flag is rechecked often even when no
            // events arrive.
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Closing saves the settings: not part of the start.
        window.reset();
        // Lets events posted during teardown run before the next iteration starts its clock.
        QApplication::processEvents();
    }
    // Records the category count as N, so the timings can be read against it.
    state.SetComplexityN(state.range(0));
}
// Three fixed iterations per size, from 100 up to 20000 categories, since each start at the larger
// sizes is slow.
BENCHMARK(BM_WindowStartWithCategories)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The category menu's first opening after the start, which makes its entries, until it is painted.
void BM_CategoryMenuFirstOpen(benchmark::State& state) {
    // The window is rebuilt in every iteration so each popup is the menu's first opening. Only the
    // span from popup to the menu's first paint is timed.
    const GeneratedFolder folder(static_cast<int>(state.range(0)));
    SilentPrompts prompts;
    for (auto _ : state) {
        auto window = std::make_unique<quantora::TForm1>(
            quantora::ProgramFolder(folder.Folder() / "quantora"), prompts, QStringList());
        window->show();
        QApplication::processEvents();
        auto* menu = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        PaintWatch watch;
        menu->installEventFilter(&watch);
        const auto start = std::chrono::steady_clock::now();
        // The point 10,10 inside the window is mapped to screen coordinates, because popup expects
        // global positions.
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        while (!watch.painted) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The menu is closed before its window is destroyed.
        menu->close();
        window.reset();
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CategoryMenuFirstOpen)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
