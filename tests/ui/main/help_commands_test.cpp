/*
 * Drives the help commands of the conversion window: opening guide pages, beeping and explaining
 * when they are absent, the window's own help browser, the tip dialog and the about box. Browser
 * takes over the desktop's handler for file addresses, so an opened page is recorded by file name
 * and nothing is launched. A test creates it after Start, and it unregisters itself when it goes
 * out of scope. Modal dialogs are answered by ModalAnswers callbacks queued before the command is
 * triggered. The fixture's ScriptedPrompts record beeps and messages, so a test can compare them
 * in order.
 */
#include "support/window_probe.h"
#include "ui/main/help_commands.h"

#include "core/window/tip_texts.h"
#include "support/modal_answers.h"
#include "ui/common/text_boundary.h"
#include "ui/main/about_dialog.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/tip_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The message that follows a beep whenever a guide page cannot be opened; NoHelpEvents repeats the
// pair.
constexpr const char* kNoHelp = "HTML Help is needed to start the Quantora Help.";

// Stands in for the desktop's browser: keeps the addresses it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Registering this object for the file scheme makes QDesktopServices::openUrl call Open for
    // each local address instead of a desktop program.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Unregistering on destruction keeps a later test from delivering addresses to a destroyed
    // object.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Holds file names only, in the order they were asked for, e.g. {"index.html", "metric.html"}
    // after F1 and then the prefixes command.
    std::vector<std::string> opened;

public Q_SLOTS:
    void Open(const QUrl& url) {
        // Keeping only the file name lets tests compare without the temporary folder's path.
        opened.push_back(fs::path(url.toLocalFile().toStdString()).filename().string());
    }
};

class HelpCommandsTest : public testing::MainWindowFixture {
protected:
    // Each test gets a shipped database with one Length category of two units, which is enough for
    // the window to start.
    HelpCommandsTest() { WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}}); }

    // Writes each named page as an empty HTML document in the help subfolder; the pages only have
    // to exist.
    void WritePages(std::initializer_list<const char*> pages) {
        fs::create_directories(folder_ / "help");
        for (const char* page : pages) {
            std::ofstream(folder_ / "help" / page) << "<html></html>";
        }
    }

    // Keys go to the input field, where window shortcuts such as F1 are expected to fire.
    void Press(int key) { QTest::keyClick(Edit1(), static_cast<Qt::Key>(key)); }

    // Builds the expected prompt sequence for `times` failed openings: for 2 it is {"(beep)",
    // message, "(beep)", message}.
    std::vector<std::string> NoHelpEvents(int times) {
        std::vector<std::string> texts;
        for (int i = 0; i < times; ++i) {
            texts.insert(texts.end(), {"(beep)", kNoHelp});
        }
        return texts;
    }
    // Flattens the recorded prompts into the same shape: each beep becomes the marker "(beep)" and
    // any other kind keeps its text.
    std::vector<std::string> Events() {
        std::vector<std::string> texts;
        for (const auto& event : prompts_.Events()) {
            texts.push_back(event.kind == testing::ScriptedPrompts::Kind::Beep ? "(beep)"
                                                                               : event.text);
        }
        return texts;
    }

    // A shared queue of dialog answers. The tip and about tests fill it before triggering, because
    // the modal loop runs inside the trigger call.
    testing::ModalAnswers answers_;
};

TEST_F(HelpCommandsTest, HelpTopicsAndMetricPrefixesOpenTheirPages) {
    WritePages({"index.html", "metric.html"});
    Start();
    // Created after Start, so it records only the openings made by the commands below.
    Browser browser;
    Press(Qt::Key_F1);
    Find<QAction>("MetricPrefixes1")->trigger();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"index.html", "metric.html"}));

    // Without the page on prefixes, the contents open instead.
    fs::remove(folder_ / "help" / "metric.html");
    Find<QAction>("MetricPrefixes1")->trigger();
    // The contents page replaces the missing prefixes page silently, with no beep or message
    // recorded.
    EXPECT_EQ(browser.opened.back(), "index.html");
    EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(HelpCommandsTest, MissingPagesBeepAndSayWhy) {
    Start();
    Browser browser;
    Press(Qt::Key_F1);
    // With no help folder at all, F1 and the prefixes command each beep and show the message, and
    // nothing reaches the browser.
    Find<QAction>("MetricPrefixes1")->trigger();
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(Events(), NoHelpEvents(2));
    // The last message is of the Information kind, not an error.
    EXPECT_EQ(prompts_.Events().back().kind, testing::ScriptedPrompts::Kind::Information);
}

// Where no program of the desktop shows the pages, the program's own help window does: the
// guide's links, Back, Forward and Home.
TEST_F(HelpCommandsTest, WithoutABrowserTheHelpWindowShowsTheGuide) {
    // Uses real, linked pages this time, so navigation can be checked by content and by source
    // file name.
    fs::create_directories(folder_ / "help");
    std::ofstream(folder_ / "help" / "index.html")
        << "<html><head><title>Contents</title></head><body><h1>Contents</h1>"
           "<a href=\"metric.html\">Metric prefixes</a></body></html>";
    std::ofstream(folder_ / "help" / "metric.html")
        << "<html><head><title>Prefixes</title></head><body><h1>Metric prefixes</h1>"
           "<p>kilo means a thousand</p></body></html>";
    // No Browser recorder is installed here, and F1 is expected to show the window's HelpWindow
    // child without any prompt.
    TForm1& window = Start();
    Press(Qt::Key_F1);
    EXPECT_TRUE(prompts_.Events().empty());
    auto* help = window.findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    // Reads the file name of the page now shown, independent of the folder path.
    const auto page = [browser] { return browser->source().fileName().toStdString(); };
    EXPECT_EQ(page(), "index.html");
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Metric prefixes")));

    // A link of the guide, then Back, Forward and Home.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("metric.html")));
    EXPECT_EQ(page(), "metric.html");
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("kilo means a thousand")));
    auto* back = help->findChild<QToolButton*>(QStringLiteral("HelpBackButton"));
    auto* forward = help->findChild<QToolButton*>(QStringLiteral("HelpForwardButton"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(page(), "index.html");
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(page(), "metric.html");
    QTest::mouseClick(help->findChild<QToolButton*>(QStringLiteral("HelpHomeButton")),
                      Qt::LeftButton);
    EXPECT_EQ(page(), "index.html");

    // While the help window is open, the prefixes command moves it to the prefixes page.
    Find<QAction>("MetricPrefixes1")->trigger();
    EXPECT_EQ(page(), "metric.html");
    EXPECT_TRUE(prompts_.Events().empty());
    // Closed so that TearDown finds no visible top-level widget.
    help->close();
}

// Checks the tip shown against the tip list.
void ExpectTip(TipDialog* dialog, int tip) {
    // CurrentTip is zero-based, and the label must show that tip's text converted through
    // FromCp1252.
    EXPECT_EQ(dialog->CurrentTip(), tip);
    EXPECT_EQ(dialog->findChild<QLabel*>("TipLabel")->text(), FromCp1252(TipText(tip)));
}

TEST_F(HelpCommandsTest, NextTipWalksAllFifteenAndWrapsToTheFirst) {
    Start();
    std::vector<QString> seen;
    // The dialog opens modally inside trigger, so the whole walk happens in this answer.
    answers_.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<TipDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Tip of the Day");
        auto* next = dialog->findChild<QPushButton*>("NextTipButton");
        EXPECT_EQ(next->text().toStdString(), "&Next Tip");
        // From the random first tip on to the fifteenth, then once more.
        while (dialog->CurrentTip() != kTipCount - 1) {
            // The first tip is random, so clicking until the last index gives a known position
            // whatever the start.
            QTest::mouseClick(next, Qt::LeftButton);
        }
        ExpectTip(dialog, kTipCount - 1);
        QTest::mouseClick(next, Qt::LeftButton);
        // One more Next wraps from the last tip to tip 0.
        ExpectTip(dialog, 0);
        // A full cycle of kTipCount clicks collects each tip once and ends back at tip 0.
        for (int tip = 0; tip < kTipCount; ++tip) {
            seen.push_back(dialog->findChild<QLabel*>("TipLabel")->text());
            QTest::mouseClick(next, Qt::LeftButton);
        }
        ExpectTip(dialog, 0);
        auto* check = dialog->findChild<QCheckBox*>("ShowTipsCheck");
        EXPECT_EQ(check->text().toStdString(), "Show Tips at Startup");
        EXPECT_TRUE(check->isChecked());
        // Unchecked before Close, so Close is expected to store tipbox as false.
        check->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });
    Find<QAction>("TipoftheDay1")->trigger();
    ASSERT_TRUE(answers_.AllUsed());
    ASSERT_EQ(seen.size(), 15u);
    // Spot checks on tip texts, indexed from 0, including trailing spaces and a typographic
    // apostrophe.
    EXPECT_TRUE(seen[7].contains(QStringLiteral("the \"Quantity of Conversion\" field")));
    EXPECT_TRUE(
        seen[12].endsWith(QStringLiteral("unit\u2019s name while holding the CTRL key.  ")));
    EXPECT_TRUE(seen[4].endsWith(QStringLiteral("(Ctrl+T). ")));
    EXPECT_TRUE(seen[13].endsWith(QStringLiteral("(categories). ")));
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).tipbox) << "Close keeps the option";

    // Leaving with Escape keeps the option as it was.
    answers_.Then([](QWidget* modal) {
        modal->findChild<QCheckBox*>("ShowTipsCheck")->setChecked(true);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Find<QAction>("TipoftheDay1")->trigger();
    // Escape discarded the checked box, so tipbox is still false and is written as "0" at exit.
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).tipbox);
    Exit();
    EXPECT_EQ(ReadSetting("general", "tipbox"), "0");
}

TEST_F(HelpCommandsTest, TipsAppearAtTheFirstPaintOnlyWhenAsked) {
    // Runs once with tips wanted and once without, building the window anew from the written
    // settings each time.
    for (const bool tipbox : {true, false}) {
        WriteSettings(tipbox ? "[general]\ntipbox=1\n" : "[general]\ntipbox=0\n");
        bool shown = false;
        // A fresh answer queue for each round, so an answer left over when tips are off cannot
        // carry into another round.
        testing::ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            shown = qobject_cast<TipDialog*>(modal) != nullptr;
            QTest::mouseClick(modal->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
        });
        // Built directly rather than through Start, so the tip can be hooked to the first paint
        // before show.
        window_ =
            std::make_unique<TForm1>(ProgramFolder(folder_ / "quantora"), prompts_, QStringList());
        ShowTipAtFirstPaint(*window_, testing::WindowProbe::Settings(*window_));
        window_->show();
        // Shown at once after the first paint; when it is not wanted, nothing comes meanwhile.
        EXPECT_EQ(QTest::qWaitFor([&] { return shown; }, tipbox ? 5000 : 300), tipbox);
        // When tips are off, the answer stays queued, which shows no dialog came within the 300 ms
        // wait.
        EXPECT_EQ(answers.AllUsed(), tipbox);
        Exit();
    }
}

TEST_F(HelpCommandsTest, AboutBoxShowsTheProductAndItsLinks) {
    // The about box's picture button opens the contents page, so that page must exist.
    WritePages({"index.html"});
    Start();
    Browser browser;
    answers_.Then([&browser](QWidget* modal) {
        auto* about = qobject_cast<AboutDialog*>(modal);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle().toStdString(), "About Quantora");
        EXPECT_EQ(about->findChild<QLabel*>("ProductName")->text().toStdString(), "Quantora");
        // The version label is compared with its spacing exactly as shown.
        EXPECT_EQ(about->findChild<QLabel*>("Version")->text().toStdString(), "Version   3.1");
        for (const char* name : {"WebsiteLink", "SupportLink", "OtherLink"}) {
            auto* link = about->findChild<QLabel*>(name);
            ASSERT_NE(link, nullptr) << name;
            EXPECT_TRUE(link->openExternalLinks()) << name;
            // Each of the three links must point at a local file address and open externally.
            EXPECT_TRUE(link->text().contains(QStringLiteral("<a href=\"file:"))) << name;
        }
        EXPECT_TRUE(about->findChild<QLabel*>("SupportLink")
                        ->text()
                        .contains(QStringLiteral(">technical support</a>")));
        // The picture button leads to the guide, as "website" does.
        QTest::mouseClick(about->findChild<QToolButton*>("ProgramIcon"), Qt::LeftButton);
        EXPECT_EQ(browser.opened, std::vector<std::string>{"index.html"});
        QTest::mouseClick(about->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    Find<QAction>("About1")->trigger();
    // True only if the about dialog appeared and its answer ran.
    EXPECT_TRUE(answers_.AllUsed());
}

} // namespace
} // namespace quantora

#include "help_commands_test.moc"
