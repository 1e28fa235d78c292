/*
 * Creates the Help menu actions and opens the shipped help pages, the tip of the day and the about
 * box from them. Pages are looked up in the help folder among the program's shipped files.
 * OpenPage first asks the desktop to show a page and otherwise falls back to the program's own
 * help window, which is created once and reused. When a page file is missing, the user hears a
 * beep and sees a message.
 */
#include "ui/main/help_commands.h"

#include "export/palm/palm_export.h"
#include "platform/prompts.h"
#include "ui/main/about_dialog.h"
#include "ui/main/help_window.h"
#include "ui/main/tip_dialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>

namespace quantora {
namespace {

constexpr const char* kContentsPage = "index.html";
constexpr const char* kMetricPrefixesPage = "metric.html";
constexpr const char* kNoHelp = "HTML Help is needed to start the Quantora Help.";

} // namespace

HelpCommands::HelpCommands(QWidget& window, SettingsRecord& settings, Prompts& prompts,
                           const ProgramFolder& folder)
    : QObject(&window), window_(window), settings_(settings), prompts_(prompts), folder_(folder) {
    // Unlike the edit commands, every action here has its hint set as its tooltip.
    const auto make = [this](const char* name, const QString& caption, const QString& hint) {
        auto* action = new QAction(caption, &window_);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        return action;
    };
    TipoftheDay1 =
        make("TipoftheDay1", QStringLiteral("Tip of the Day..."), QStringLiteral("Tip of the Day"));
    HelpTopics1 = make("HelpTopics1", QStringLiteral("&Help Topics"), QStringLiteral("Help"));
    // F1 opens the contents as well as the menu item.
    HelpTopics1->setShortcut(QKeySequence(Qt::Key_F1));
    MetricPrefixes1 = make("MetricPrefixes1", QStringLiteral("&Metric Prefixes"),
                           QStringLiteral("Metric Prefixes"));
    About1 = make("About1", QStringLiteral("&About..."), QStringLiteral("About Quantora"));
    connect(TipoftheDay1, &QAction::triggered, this, &HelpCommands::TipoftheDay1Click);
    connect(HelpTopics1, &QAction::triggered, this, &HelpCommands::HelpTopics1Click);
    connect(MetricPrefixes1, &QAction::triggered, this, &HelpCommands::MetricPrefixes1Click);
    connect(About1, &QAction::triggered, this, &HelpCommands::About1Click);
}

std::vector<QAction*> HelpCommands::Commands() const {
    return {TipoftheDay1, HelpTopics1, MetricPrefixes1, About1};
}

QUrl HelpCommands::PageUrl(const char* page) const {
    const std::filesystem::path file = folder_.ShippedFile(std::string("help/") + page);
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

bool HelpCommands::OpenPage(const char* page) {
    const QUrl url = PageUrl(page);
    // A missing file is the only case that returns false.
    if (!QFileInfo::exists(url.toLocalFile())) {
        return false;
    }
    if (QDesktopServices::openUrl(url)) {
        return true;
    }
    // No program of the desktop shows the page: the program shows it itself.
    if (helpWindow_ == nullptr) {
        // Built on first need with the contents page as its start, parented to the window and kept
        // for every later page.
        helpWindow_ = new HelpWindow(PageUrl(kContentsPage), &window_);
    }
    helpWindow_->ShowPage(url);
    return true;
}

void HelpCommands::ReportNoHelp() {
    prompts_.Beep();
    prompts_.Information(kNoHelp);
}

void HelpCommands::TipoftheDay1Click() {
    // The tip dialog gets the settings record and a random source seeded from the clock.
    ShowTipOfTheDay(&window_, settings_, ClockSeededRandom());
}

void HelpCommands::HelpTopics1Click() {
    if (!OpenPage(kContentsPage)) {
        ReportNoHelp();
    }
}

void HelpCommands::MetricPrefixes1Click() {
    // Without the page itself, the contents are the next best thing.
    if (!OpenPage(kMetricPrefixesPage) && !OpenPage(kContentsPage)) {
        ReportNoHelp();
    }
}

void HelpCommands::About1Click() {
    // The about box is given the addresses of the contents, problems and command-line pages
    // whether or not those files exist.
    AboutDialog about(&window_, PageUrl(kContentsPage), PageUrl("files.html#problems"),
                      PageUrl("command-line.html"));
    about.exec();
}

} // namespace quantora
