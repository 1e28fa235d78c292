#pragma once

#include "platform/program_folder.h"

#include <QObject>
#include <QUrl>

#include <vector>

class QAction;

namespace quantora {

class HelpWindow;
class Prompts;
struct SettingsRecord;

// The commands of the help menu: the tip of the day, the user guide and its page on metric
// prefixes, and the about box. The guide is a set of HTML pages shipped in the "help" folder
// beside the program (or in the shared folder of an installed copy), opened in the desktop's
// browser, or in a help window of the program's own where the desktop has no browser; when the
// pages are missing, the user hears the beep and reads why.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    HelpCommands(QWidget& window, SettingsRecord& settings, Prompts& prompts,
                 const ProgramFolder& folder);

    QAction* TipoftheDay1 = nullptr;
    QAction* HelpTopics1 = nullptr;
    QAction* MetricPrefixes1 = nullptr;
    QAction* About1 = nullptr;

    // All of them, for the menus and the toolbar.
    std::vector<QAction*> Commands() const;

    // The address of a page of the guide.
    QUrl PageUrl(const char* page) const;

    void TipoftheDay1Click();
    void HelpTopics1Click();
    void MetricPrefixes1Click();
    void About1Click();

private:
    // Opens the page in the desktop's browser, or in the help window where the desktop has
    // none; false when the page is missing.
    bool OpenPage(const char* page);
    void ReportNoHelp();

    QWidget& window_;
    SettingsRecord& settings_;
    Prompts& prompts_;
    ProgramFolder folder_;
    HelpWindow* helpWindow_ = nullptr;
};

} // namespace quantora
