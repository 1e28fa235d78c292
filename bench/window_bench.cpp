// The conversion window's speed on the offscreen platform: from process start to the first
// result shown, one keystroke with Show All Results on in the largest shipped category until
// the output list is repainted, a switch to that category, and Copy All Conversions in it.

#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "qt_benchmark_main.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Messages would block a measurement; none is expected, so they are only counted.
class SilentPrompts : public quantora::Prompts {
public:
    // Each message hook returns at once and both questions answer false, so no call waits on a
    // user, and any prompt offering a retry or a confirmation takes the refusing branch.
    void Beep() override {}
    void Information(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    bool RetryCancel(const std::string&) override { return false; }
    bool YesCancel(const std::string&) override { return false; }
};

// Resolves the running benchmark binary through the Linux /proc symlink. The shipped database is
// looked for beside it, and the start-up benchmark executes this same path again as its child.
fs::path BenchProgram() {
    return fs::read_symlink("/proc/self/exe");
}

// A program folder with the shipped database, in the largest category with Show All Results
// on and a unit selected on each side.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() {
        // mkdtemp replaces the trailing XXXXXX in place in the string's buffer, so after the call
        // the pattern is the new folder's name. Failure aborts, because every measurement needs
        // this folder.
        std::string pattern = (fs::temp_directory_path() / "quantora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        const fs::path shipped = BenchProgram().parent_path() / quantora::kDefaultFileName;
        fs::copy_file(shipped, folder_ / quantora::kDefaultFileName);
        // The shipped file is copied under both names, so the load finds a units file as well as
        // the default one.
        fs::copy_file(shipped, folder_ / quantora::kUnitsFileName);
        // The largest category must be known before quantora.ini is written, because the ini names
        // it in two places.
        largest_ = LargestCategory();
        std::ofstream(folder_ / "quantora.ini")
            << "[general]\nAktualCate=" << largest_ << "\nsplit=1\n[" << largest_
            << "]\nhodnota=1\nlist2m=00\n";
    }
    // The error_code overload keeps the destructor from throwing; a failed removal just leaves the
    // folder behind.
    ~ProgramFolderFixture() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    // Copying is deleted so that exactly one object removes the temporary folder.
    ProgramFolderFixture(const ProgramFolderFixture&) = delete;
    ProgramFolderFixture& operator=(const ProgramFolderFixture&) = delete;

    const fs::path& Folder() const { return folder_; }
    const std::string& Largest() const { return largest_; }

private:
    // Loads the copied files through ProgramFolder as the window does, then keeps the category
    // with the strictly highest UnitCount. On a tie the earlier category wins, and an empty
    // database returns an empty name.
    std::string LargestCategory() const {
        quantora::UnitsDatabase database;
        SilentPrompts prompts;
        quantora::LoadDatabase(database, quantora::ProgramFolder(folder_ / "quantora"), true,
                               prompts);
        std::string largest;
        // Starting at -1 lets a first category with zero units still become the result.
        int most = -1;
        for (database.FirstCategory(); database.HasCategory(); database.NextCategory()) {
            const std::string name = database.CurrentCategoryName();
            const int count = database.UnitCount(name);
            if (count > most) {
                most = count;
                largest = name;
            }
            database.SelectCategory(name);
        }
        return largest;
    }

    fs::path folder_;
    std::string largest_;
};

// The child of the start-up measurement: shows the window and ends the moment a result is shown.
int FirstResultChild(const char* folder) {
    // QApplication keeps references to argc and argv, so they must outlive it; the name sits in a
    // writable array because argv is char*.
    int argc = 1;
    char name[] = "quantora";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    SilentPrompts prompts;
    auto* window =
        new quantora::TForm1(quantora::ProgramFolder(fs::path(folder) / "quantora"), prompts, {});
    window->show();
    auto* result = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    // The first result shown is the moment Edit2 gets text. The loop has no timeout and spins the
    // event loop until that happens.
    while (result->text().isEmpty()) {
        QApplication::processEvents();
    }
    window->repaint();
    // _Exit ends the process without destructors or Qt shutdown, so the parent's clock stops at
    // the result rather than after teardown.
    std::_Exit(0);
}

void BM_ProcessStartToFirstResult(benchmark::State& state) {
    ProgramFolderFixture fixture;
    const std::string program = BenchProgram().string();
    // Each iteration forks and executes this program again in child mode. Process start, Qt set-up
    // and the window build are therefore all inside the manual time, taken from before fork to
    // after waitpid.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        // In the child, the offscreen platform is set before exec so the new Qt process needs no
        // display. Exit code 127 is reached only if execl itself fails.
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(program.c_str(), program.c_str(), "--first-result-child",
                    fixture.Folder().c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        // A crash, a failed exec or any nonzero exit ends the run with an error instead of
        // recording a time.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the window did not start");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ProcessStartToFirstResult)->UseManualTime()->Unit(benchmark::kMillisecond);

// One window for the in-process measurements.
struct Window {
    ProgramFolderFixture fixture;
    SilentPrompts prompts;
    std::unique_ptr<quantora::TForm1> form;
    // Members are built in declaration order, so the fixture's folder exists before the form reads
    // it. The fixed size keeps the painted area the same each run, and processEvents lets the
    // first show and layout finish before timing.
    Window() {
        form = std::make_unique<quantora::TForm1>(
            quantora::ProgramFolder(fixture.Folder() / "quantora"), prompts, QStringList());
        form->resize(760, 560);
        form->show();
        QApplication::processEvents();
    }
};

void BM_KeystrokeWithAllResults(benchmark::State& state) {
    Window window;
    auto* quantity = window.form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* output = window.form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("123")};
    int next = 0;
    // Alternating between "12" and "123" makes every setText a real change, so the conversion runs
    // each time. The explicit repaints paint synchronously, keeping painting inside the timed
    // loop.
    for (auto _ : state) {
        quantity->setText(texts[next]);
        next = 1 - next;
        output->viewport()->repaint();
        window.form->findChild<QLineEdit*>(QStringLiteral("Edit2"))->repaint();
    }
    // The unit count comes from the output list's rows after the last keystroke.
    state.SetLabel(window.fixture.Largest() + ", " + std::to_string(output->count()) + " units");
}
BENCHMARK(BM_KeystrokeWithAllResults)->Unit(benchmark::kMicrosecond);

void BM_SwitchToLargestCategory(benchmark::State& state) {
    Window window;
    const QString largest = QString::fromStdString(window.fixture.Largest());
    for (auto _ : state) {
        // The untimed switch to Fractions makes each timed ChooseCategory a real change into the
        // largest category.
        state.PauseTiming();
        window.form->ChooseCategory(QStringLiteral("Fractions"));
        state.ResumeTiming();
        window.form->ChooseCategory(largest);
        window.form->repaint();
    }
}
BENCHMARK(BM_SwitchToLargestCategory)->Unit(benchmark::kMillisecond);

// Copy All Conversions with Show All Results off: a collecting pass over every unit of the
// largest category, the lines and the clipboard text.
void BM_CopyAllConversions(benchmark::State& state) {
    Window window;
    auto* showAll = window.form->findChild<QAction*>(QStringLiteral("ShowAllResults1"));
    // trigger toggles the checkable action, so it is called only when the loaded settings left
    // Show All Results on.
    if (showAll->isChecked()) {
        showAll->trigger();
    }
    auto* copyAll = window.form->findChild<QAction*>(QStringLiteral("CopyAllConversions1"));
    for (auto _ : state) {
        copyAll->trigger();
    }
    // Counts the newlines in the last copied text plus one; for example, "a\nb" gives 2 lines.
    const qsizetype lines = QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) + 1;
    state.SetLabel(window.fixture.Largest() + ", " + std::to_string(lines) + " lines");
}
BENCHMARK(BM_CopyAllConversions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Child mode needs exactly the flag and a folder. Any other command line goes to the benchmark
    // runner.
    if (argc == 3 && std::string(argv[1]) == "--first-result-child") {
        return FirstResultChild(argv[2]);
    }
    return RunQtBenchmarks(argc, argv);
}
