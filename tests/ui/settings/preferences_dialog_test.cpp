/*
 * Tests the preferences dialog, which edits a SettingsRecord and two tfont2 fonts and writes the
 * fonts to an IniStore file; that file and the start-up entry live in a temporary folder. The
 * format radio buttons and the decimal places write the record and the preview at once, and Cancel
 * restores the values the dialog opened with. OK copies every other control back and fills a
 * PreferencesChanges report, read through Changes, of which groups were clicked. Start-up changes
 * are only reported, not applied. File and font dialogs opened by buttons are answered through
 * OnNextModal.
 */
#include "ui/settings/preferences_dialog.h"

#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"
#include "platform/startup_entry.h"
#include "support/qt_application.h"
#include "support/temporary_folder.h"
#include "ui/manage/dialog_driver.h"
#include "ui/settings/preferences_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace quantora {
namespace {

using testing::Child;
using testing::Click;
using testing::OnNextModal;
using testing::TemporaryFolder;

// The dialog over a settings record, two fonts and a settings file of its own; the start-up
// entry lives in a temporary config folder.
class PreferencesDialogTest : public ::testing::Test {
protected:
    // Destroying the dialog first lets ExpectNoWindowLeft see only windows a test left open.
    void TearDown() override {
        dialog_.reset();
        testing::ExpectNoWindowLeft();
    }

    // Builds a new dialog on every call, so tests that loop over cases can reopen it after Cancel
    // or OK; the assignment destroys the previous one. The default locale is a value-initialised
    // NumberLocale.
    PreferencesDialog& Open(const NumberLocale& locale = {}) {
        dialog_ = std::make_unique<PreferencesDialog>(settings_, font1_, font2_, store_, startup_,
                                                      locale);
        dialog_->show();
        return *dialog_;
    }
    template <typename T> T* Control(const char* name) { return Child<T>(dialog_.get(), name); }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(name); }
    QRadioButton* Radio(const char* name) { return Control<QRadioButton>(name); }
    std::string PreviewText() { return Control<QLabel>("Preview")->text().toStdString(); }
    void ClickControl(QAbstractButton* control) { testing::ClickPreference(*dialog_, control); }
    // Reads the file anew through its own IniStore, and "(absent)" tells a missing key apart from
    // an empty one.
    std::string Ini(const char* key) {
        return IniStore(store_.Path()).ReadString("general", key, "(absent)");
    }

    // Declared before store_ and startup_, so the folder exists when they take paths inside it and
    // outlives them on destruction.
    TemporaryFolder folder_;
    SettingsRecord settings_;
    tfont2 font1_;
    tfont2 font2_;
    IniStore store_{folder_ / "quantora.ini"};
    StartupEntry startup_{folder_ / "autostart", "/opt/quantora/quantora"};
    std::unique_ptr<PreferencesDialog> dialog_;
};

TEST_F(PreferencesDialogTest, PagesCaptionsAndButtons) {
    Open();
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Preferences");
    auto* pages = Control<QTabWidget>("PageControl1");
    // The count is asserted before the titles are compared, so a missing page stops the test
    // rather than comparing against tabs that are not there.
    ASSERT_EQ(pages->count(), 4);
    const char* const titles[] = {"General", "Result Format", "String Format", "Fonts"};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(pages->tabText(page).toStdString(), titles[page]);
    }
    const std::pair<const char*, const char*> captions[] = {
        {"ShowToolbar", "Show &Toolbar"},
        {"ShowRecordbar", "Show &Recordbar"},
        {"ShowCategoryTabs", "Show &Category Selection Index Tabs"},
        {"SortUnits", "Sort &Units in Alphabetical Order"},
        {"RunOnStartUp", "Run on &Start Up"},
        {"MinimizeToTray", "&Minimize to Tray"},
        {"SwopValue", "Swop &Value by Invert Conversion"},
        {"ShowAllResults", "Show &All Results"},
        {"DefaultCalculator", "&Default Desktop Calculator"},
        {"OtherCalculator", "&Other Program:"},
        {"AutoFormat", "&AutoFormat"},
        {"Scientific", "&Scientific"},
        {"Fixed", "&Fixed"},
        {"FixedWithThousands", "Fixed with &Thousands Separators"},
        {"StringFormat0", "(&value) unit + (value) unit + (value) unit"},
        {"StringFormat1", "value u&nit + value unit + value unit"},
        {"StringFormat2", "&unit (value) + unit (value) + unit (value)"},
        {"ChangeFont1", "&Change..."},
        {"ChangeFont2", "C&hange..."},
        {"DefaultFonts", "&Default"},
        {"OkButton", "OK"},
        {"CancelButton", "Cancel"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = Control<QAbstractButton>(name);
        // Asserted so that a name with no button stops the test before text() is called on a null
        // pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), caption) << name;
    }
    EXPECT_TRUE(Control<QPushButton>("OkButton")->isDefault());
    EXPECT_EQ(Control<QLabel>("Font1Sample")->text().toStdString(), "ABCD abcd 1234567890");
    auto* places = Control<QComboBox>("DecimalPlaces");
    // Thirteen entries hold 0 to 12 places, so entry 12 reads "12".
    ASSERT_EQ(places->count(), 13);
    EXPECT_EQ(places->itemText(12).toStdString(), "12");
}

TEST_F(PreferencesDialogTest, AccessKeysReachTheControlsOfTheShownPage) {
    struct Case {
        int page;
        Qt::Key key;
        const char* control;
    };
    const Case cases[] = {
        {0, Qt::Key_T, "ShowToolbar"},     {0, Qt::Key_S, "RunOnStartUp"},
        {0, Qt::Key_O, "OtherCalculator"}, {1, Qt::Key_F, "Fixed"},
        {1, Qt::Key_S, "Scientific"},      {2, Qt::Key_N, "StringFormat1"},
    };
    for (const Case& c : cases) {
        Open();
        // Alt shortcuts reach only the active window, so the test waits for activation before
        // typing.
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        // The page is chosen first because the same letter can belong to controls on different
        // pages, as Alt+S shows for RunOnStartUp and Scientific.
        Control<QTabWidget>("PageControl1")->setCurrentIndex(c.page);
        auto* control = Control<QAbstractButton>(c.control);
        const bool before = control->isChecked();
        QTest::keyClick(dialog_.get(), c.key, Qt::AltModifier);
        // Waits up to two seconds for the check state to flip, whichever way it started.
        EXPECT_TRUE(QTest::qWaitFor([&] { return control->isChecked() != before; }, 2000))
            << c.control;
        // Cancel closes this dialog before the next case opens another.
        Click(Control<QPushButton>("CancelButton"));
    }
}

TEST_F(PreferencesDialogTest, AnyOtherFormatOpensAsAutoFormatAndCancelKeepsThat) {
    settings_.ReNumber = 7;
    settings_.ReDeciPlace = 4;
    Open();
    // 7 is no known format, so the dialog opens on AutoFormat and writes 0 into the record at
    // once.
    EXPECT_TRUE(Radio("AutoFormat")->isChecked());
    EXPECT_EQ(settings_.ReNumber, 0);
    // Decimal places are disabled under AutoFormat, yet the box still shows the record's 4.
    EXPECT_FALSE(Control<QComboBox>("DecimalPlaces")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("DecimalPlaces")->currentIndex(), 4);

    ClickControl(Radio("Scientific"));
    EXPECT_EQ(settings_.ReNumber, 1);
    EXPECT_TRUE(Control<QComboBox>("DecimalPlaces")->isEnabled());
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    // Escape rejects, and ReNumber returns to 0, the value the dialog opened with, not the 7 set
    // before it.
    EXPECT_EQ(settings_.ReNumber, 0);
    EXPECT_EQ(settings_.ReDeciPlace, 4);
}

TEST_F(PreferencesDialogTest, PreviewFollowsEveryChoiceAtOnceAndCancelRestoresIt) {
    struct Case {
        const char* button;
        int places;
        NumberLocale locale;
        const char* preview;
    };
    // Each locale pair gives the decimal separator and then the thousands separator, as the second
    // case turns .900 into ,900. With three places the preview value reads 1234567.900, and with
    // zero places it rounds to 568.
    const Case cases[] = {
        {"Fixed", 3, {'.', ','}, "1234567.900"},
        {"Fixed", 3, {',', '.'}, "1234567,900"},
        {"FixedWithThousands", 2, {'.', ','}, "1,234,567.90"},
        {"FixedWithThousands",
         0,
         {',', '\xA0'},
         "1\xC2\xA0"
         "234\xC2\xA0"
         "568"},
        {"Scientific", 4, {'.', ','}, "1.235E+006"},
    };
    for (const Case& c : cases) {
        // Each case starts from Scientific with nine places, so Cancel has known values to
        // restore.
        settings_.ReNumber = 1;
        settings_.ReDeciPlace = 9;
        Open(c.locale);
        ClickControl(Radio(c.button));
        testing::Choose(Control<QComboBox>("DecimalPlaces"), std::to_string(c.places).c_str());
        EXPECT_EQ(settings_.ReDeciPlace, c.places);
        EXPECT_EQ(PreviewText(), c.preview) << c.button << ' ' << c.places;
        EXPECT_TRUE(Control<QLabel>("Preview")->font().bold());

        Click(Control<QPushButton>("CancelButton"));
        EXPECT_EQ(settings_.ReNumber, 1) << c.button;
        EXPECT_EQ(settings_.ReDeciPlace, 9) << c.button;
    }
}

TEST_F(PreferencesDialogTest, FillsFromTheRecordAndOkCopiesEverythingBack) {
    settings_.Toolbar971.Visible = false;
    settings_.Toolbar972.Visible = true;
    settings_.GeDiCate = false;
    settings_.GeSoUnit = true;
    settings_.tray = false;
    settings_.SwopValue = false;
    settings_.split = true;
    settings_.GeCaDefa = true;
    settings_.CalcPath = "/usr/bin/caf\xE9-calc";
    settings_.multiformat = 5;
    Open();
    EXPECT_FALSE(Box("ShowToolbar")->isChecked());
    EXPECT_TRUE(Box("ShowRecordbar")->isChecked());
    EXPECT_FALSE(Box("ShowCategoryTabs")->isChecked());
    EXPECT_TRUE(Box("SortUnits")->isChecked());
    EXPECT_FALSE(Box("RunOnStartUp")->isChecked());
    EXPECT_FALSE(Box("SwopValue")->isChecked());
    EXPECT_TRUE(Box("ShowAllResults")->isChecked());
    // GeCaDefa set to true selects the default calculator, which disables the path field and
    // Browse while the path still shows.
    EXPECT_TRUE(Radio("DefaultCalculator")->isChecked());
    EXPECT_FALSE(Control<QLineEdit>("CalculatorPath")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("BrowseCalculator")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>("CalculatorPath")->text().toStdString(), "/usr/bin/café-calc");
    EXPECT_TRUE(Radio("StringFormat0")->isChecked()) << "an unknown string format is the first";

    // Boxes without a group of their own change no mark; the calculator is typed as it is.
    ClickControl(Box("SwopValue"));
    ClickControl(Radio("OtherCalculator"));
    EXPECT_TRUE(Control<QLineEdit>("CalculatorPath")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("BrowseCalculator")->isEnabled());
    testing::TypeInto(Control<QLineEdit>("CalculatorPath"), "my calc --fast");
    ClickControl(Radio("StringFormat2"));
    ClickControl(Radio("FixedWithThousands"));
    Click(Control<QPushButton>("OkButton"));

    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_TRUE(settings_.SwopValue);
    // Choosing Other Program clears GeCaDefa, and the path is kept exactly as typed, arguments
    // included.
    EXPECT_FALSE(settings_.GeCaDefa);
    EXPECT_EQ(settings_.CalcPath, "my calc --fast");
    // StringFormat2 stores 2 in multiformat, and FixedWithThousands stores 3 in ReNumber.
    EXPECT_EQ(settings_.multiformat, 2);
    EXPECT_EQ(settings_.ReNumber, 3);
    EXPECT_EQ(settings_.ReDeciPlace, 9);
    // A default PreferencesChanges is the reference: SwopValue, the calculator and the formats
    // have no group mark, so the report matches it.
    const PreferencesChanges none;
    const PreferencesChanges& changes = dialog_->Changes();
    EXPECT_EQ(std::tie(changes.categoryTabs, changes.toolbars, changes.font, changes.unitSorting,
                       changes.showAllResults, changes.tray, changes.startUp),
              std::tie(none.categoryTabs, none.toolbars, none.font, none.unitSorting,
                       none.showAllResults, none.tray, none.startUp));
    EXPECT_EQ(Ini("f1name"), "(absent)") << "fonts nobody changed are not written";
}

TEST_F(PreferencesDialogTest, EveryClickMarksItsGroupEvenWhenTheValueEndsAsItStarted) {
    struct Case {
        const char* box;
        // A pointer to member lets one loop check a different mark in each case.
        bool PreferencesChanges::*mark;
    };
    const Case cases[] = {
        {"ShowToolbar", &PreferencesChanges::toolbars},
        {"ShowRecordbar", &PreferencesChanges::toolbars},
        {"ShowCategoryTabs", &PreferencesChanges::categoryTabs},
        {"SortUnits", &PreferencesChanges::unitSorting},
        {"RunOnStartUp", &PreferencesChanges::startUp},
        {"MinimizeToTray", &PreferencesChanges::tray},
        {"ShowAllResults", &PreferencesChanges::showAllResults},
    };
    for (const Case& c : cases) {
        // settings_ carries over between cases, so the snapshot is taken per case.
        const SettingsRecord before = settings_;
        Open();
        ClickControl(Box(c.box));
        // The second click returns the box to its start value, yet its group must still be marked.
        ClickControl(Box(c.box));
        Click(Control<QPushButton>("OkButton"));
        const PreferencesChanges& changes = dialog_->Changes();
        EXPECT_TRUE(changes.*c.mark) << c.box;
        // Each bool mark adds 0 or 1, so a sum of 1 means no other group was marked; ShowToolbar
        // and ShowRecordbar share the toolbars mark.
        const int marks = changes.categoryTabs + changes.toolbars + changes.font +
                          changes.unitSorting + changes.showAllResults + changes.tray +
                          changes.startUp;
        EXPECT_EQ(marks, 1) << c.box << " marks another group too";
        EXPECT_EQ(settings_, before) << c.box;
    }
}

TEST_F(PreferencesDialogTest, TrayAndStartUpAreTakenOnlyWhenClicked) {
    // The autostart folder is created so the entry file can be written before the dialog opens.
    std::filesystem::create_directories(folder_ / "autostart");
    testing::WriteTextFile(startup_.File(), "[Desktop Entry]\nExec=/elsewhere\n");
    settings_.tray = false;
    Open();
    EXPECT_TRUE(Box("RunOnStartUp")->isChecked()) << "any entry of that name counts";
    ClickControl(Box("MinimizeToTray"));
    ClickControl(Box("RunOnStartUp"));
    Click(Control<QPushButton>("OkButton"));
    // OK copies the tray box into the record.
    EXPECT_TRUE(settings_.tray);
    EXPECT_TRUE(dialog_->Changes().startUp);
    // The click unchecked the box, so the report asks for no start-up entry.
    EXPECT_FALSE(dialog_->Changes().runOnStartUp);
    EXPECT_TRUE(startup_.Exists()) << "the dialog only reports; the owner applies";
}

TEST_F(PreferencesDialogTest, BrowsePutsTheChosenProgramsPathInTheField) {
    const std::filesystem::path program = folder_ / "my-calc";
    testing::WriteTextFile(program, "#!/bin/sh\n");
    // The owner execute bit lets the file pass the dialog's Executable filter.
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    settings_.GeCaDefa = false;
    Open();
    OnNextModal([&](QDialog& opened) {
        auto* files = qobject_cast<QFileDialog*>(&opened);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->nameFilters(), QStringList({QStringLiteral("All Program Files (*)"),
                                                     QStringLiteral("All Files (*)")}));
        EXPECT_TRUE(files->filter().testFlag(QDir::Executable));
        // Typed as a user would: a selection may be replaced once the folder is listed.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(program.string()));
        opened.accept(); // the file dialog's own accept, which takes the typed name
    });
    ClickControl(Control<QPushButton>("BrowseCalculator"));
    EXPECT_EQ(Control<QLineEdit>("CalculatorPath")->text().toStdString(), program.string());
    Click(Control<QPushButton>("CancelButton"));
}

TEST_F(PreferencesDialogTest, ChosenFontReachesItsSampleAndOkWritesOnlyThatFont) {
    // The font dialog offers only the styles a family has, so the family must have a bold
    // italic one.
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString& family) {
        const QStringList styles = QFontDatabase::styles(family);
        return std::none_of(styles.begin(), styles.end(), [&family](const QString& style) {
            return QFontDatabase::bold(family, style) && QFontDatabase::italic(family, style);
        });
    });
    ASSERT_FALSE(families.isEmpty());
    Open();
    OnNextModal([&](QDialog& opened) {
        auto* fonts = qobject_cast<QFontDialog*>(&opened);
        ASSERT_NE(fonts, nullptr);
        // Point size 15 with bold and italic, which the filtered family can show.
        QFont chosen(families.front());
        chosen.setPointSize(15);
        chosen.setBold(true);
        chosen.setItalic(true);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    ClickControl(Control<QPushButton>("ChangeFont1"));
    // The sample follows the chosen family before OK.
    EXPECT_EQ(Control<QLabel>("Font1Sample")->font().family(), families.front());
    EXPECT_EQ(font1_, tfont2()) << "the window's font changes only on OK";
    Click(Control<QPushButton>("OkButton"));

    EXPECT_TRUE(dialog_->Changes().font);
    EXPECT_TRUE(dialog_->Changes().font1);
    EXPECT_FALSE(dialog_->Changes().font2);
    EXPECT_EQ(font1_.Name(), families.front().toStdString());
    EXPECT_EQ(font1_.Size(), 15);
    EXPECT_TRUE(font1_.Bold());
    EXPECT_TRUE(font1_.Italic());
    // The chosen QFont sets no colour, so font1_ keeps tfont2's default colour.
    EXPECT_EQ(font1_.Color(), tfont2::kDefaultColor);
    EXPECT_EQ(Ini("f1name"), families.front().toStdString());
    EXPECT_EQ(Ini("f1size"), "15");
    // Only font 1 was changed, so no f2 key is written.
    EXPECT_EQ(Ini("f2name"), "(absent)");
}

TEST_F(PreferencesDialogTest, CancelledFontDialogChangesNothing) {
    Open();
    // Rejecting the font dialog leaves the font mark unset and writes nothing for font 2.
    OnNextModal([](QDialog& opened) { opened.reject(); });
    ClickControl(Control<QPushButton>("ChangeFont2"));
    Click(Control<QPushButton>("OkButton"));
    EXPECT_FALSE(dialog_->Changes().font);
    EXPECT_EQ(Ini("f2name"), "(absent)");
}

TEST_F(PreferencesDialogTest, DefaultThenOkWritesBothFontsAsTheDefaultDescription) {
    // Both fonts start away from the default, so Default has something to change.
    font1_.SetName("Serif");
    font1_.SetSize(20);
    font1_.SetBold(true);
    font2_.SetName("Mono");
    font2_.SetColor(0x0000FF);
    Open();
    ClickControl(Control<QPushButton>("DefaultFonts"));
    Click(Control<QPushButton>("OkButton"));

    // Default marks both fonts even though neither was picked in a font dialog.
    EXPECT_TRUE(dialog_->Changes().font1 && dialog_->Changes().font2);
    for (const char* prefix : {"f1", "f2"}) {
        const auto key = [prefix](const char* name) { return std::string(prefix) + name; };
        // Both prefixes get the same default description, key by key.
        EXPECT_EQ(Ini(key("name").c_str()), "DOR Machine Font") << prefix;
        EXPECT_EQ(Ini(key("size").c_str()), "8") << prefix;
        EXPECT_EQ(Ini(key("height").c_str()), "-11") << prefix;
        EXPECT_EQ(Ini(key("bold").c_str()), "0") << prefix;
        EXPECT_EQ(Ini(key("color").c_str()), "-2147483640") << prefix;
    }
    // After OK, both font objects equal a default-constructed tfont2.
    EXPECT_EQ(font1_, tfont2());
    EXPECT_EQ(font2_, tfont2());
}

} // namespace
} // namespace quantora
