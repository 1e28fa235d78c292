// A keystroke in the conversion window, in Length of the shipped units with one output unit, with
// the explanation line shown and hidden in the same run: the quantity changes by one character,
// and the result field, the explanation line and the output list are repainted.

#include "core/database/database_storage.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "qt_benchmark_main.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class SilentPrompts : public quantora::Prompts {
public:
    void Beep() override {}
    void Information(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    bool RetryCancel(const std::string&) override { return false; }
    bool YesCancel(const std::string&) override { return false; }
};

// A program folder with the shipped units and symbols, in Length, from foot to meter.
struct Window {
    // Copies the shipped database and default.aliases from the build folder into a fresh temporary
    // folder. It then writes an ini naming Length and builds the form from there.
    Window() {
        std::string pattern = (fs::temp_directory_path() / "quantora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
        for (const char* file : {quantora::kDefaultFileName, "default.aliases"}) {
            fs::copy_file(build / file, folder / file);
        }
        std::ofstream(folder / "quantora.ini")
            << "[general]\nAktualCate=Length\ntipbox=0\n[Length]\nhodnota=1\nlist1=foot\n";
        form = std::make_unique<quantora::TForm1>(quantora::ProgramFolder(folder / "quantora"),
                                                  prompts, QStringList());
        form->resize(760, 560);
        form->show();
        QApplication::processEvents();
        auto* output = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        // Meter is selected as the single output unit when the list holds it. If it does not, the
        // window's own selection stays.
        const auto meter = output->findItems(QStringLiteral("meter"), Qt::MatchExactly);
        if (!meter.isEmpty()) {
            output->setCurrentItem(meter.front());
        }
    }
    // The form is destroyed before the folder is removed, so nothing it does while closing happens
    // after the removal.
    ~Window() {
        form.reset();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
    // prompts is declared before form, so it is built before and destroyed after the form it is
    // passed to.
    SilentPrompts prompts;
    std::unique_ptr<quantora::TForm1> form;
};

// Each pair differs by one character, and a run alternates between the two texts of a pair.
// state.range(0) picks the pair.
const char* const kTexts[][2] = {
    {"5 ft 11 in", "5 ft 10 in"}, {"1,000", "1,001"}, {"5 fot", "5 fo"}};

void BM_WindowKeystroke(benchmark::State& state) {
    Window window;
    auto* explanation = window.form->findChild<QAction*>(QStringLiteral("Explanation1"));
    // A nonzero second argument means the explanation is shown. The action is triggered only when
    // its checked state differs, since trigger toggles it.
    const bool shown = state.range(1) != 0;
    if (explanation->isChecked() != shown) {
        explanation->trigger();
    }
    auto* quantity = window.form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* result = window.form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* line = window.form->findChild<QLabel*>(QStringLiteral("ExplanationLabel"));
    auto* output = window.form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    const auto* texts = kTexts[state.range(0)];
    int next = 0;
    for (auto _ : state) {
        quantity->setText(QString::fromLatin1(texts[next]));
        next = 1 - next;
        result->repaint();
        line->repaint();
        output->viewport()->repaint();
    }
    // The label ends with the explanation line's text after the last keystroke.
    state.SetLabel(std::string(texts[0]) +
                   (shown ? ", explanation shown" : ", explanation hidden") + " -> " +
                   line->text().toStdString());
}
// The product gives six runs: three text pairs, each with the explanation hidden and shown.
BENCHMARK(BM_WindowKeystroke)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
