// The Find dialog on the shipped database (every category and unit an entry): opening it until
// it is painted, and one change of the search text until the list is repainted, from a text that
// lists few entries to the empty text that lists them all and back.

#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "qt_benchmark_main.h"
#include "ui/manage/find_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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

// The shipped database beside this program, as the window loads it.
quantora::UnitsDatabase& Shipped() {
    static quantora::UnitsDatabase database;
    static const bool loaded = [] {
        SilentPrompts prompts;
        const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
        return quantora::LoadDatabase(database, quantora::ProgramFolder(folder / "quantora"), true,
                                      prompts) != quantora::DatabaseLoad::EndProgram;
    }();
    if (!loaded) {
        std::abort();
    }
    return database;
}

void BM_FindDialogOpen(benchmark::State& state) {
    quantora::SettingsRecord settings;
    std::size_t entries = 0;
    for (auto _ : state) {
        quantora::FindDialog dialog(Shipped(), settings);
        dialog.show();
        dialog.repaint();
        entries = static_cast<std::size_t>(
            dialog.findChild<QListWidget*>(QStringLiteral("MatchList"))->count());
    }
    state.SetLabel(std::to_string(entries) + " entries");
}
BENCHMARK(BM_FindDialogOpen)->Unit(benchmark::kMillisecond);

void BM_FindDialogFilter(benchmark::State& state) {
    quantora::SettingsRecord settings;
    settings.pgsdl5sort = state.range(0) != 0;
    quantora::FindDialog dialog(Shipped(), settings);
    dialog.show();
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("MatchList"));
    const QString texts[] = {QStringLiteral("me"), QString()};
    int next = 0;
    for (auto _ : state) {
        search->setText(texts[next]);
        next = 1 - next;
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_FindDialogFilter)->Arg(0)->Arg(1)->ArgName("startOnly")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
