/*
 * Drives the conversion table dialog through its widgets, found by object name, and checks what it
 * lists, which buttons it enables, how many columns it lets the user pick and what it writes into
 * the settings record. Each test fills an in-memory units database in the fixture constructor,
 * opens the dialog with Open(), then acts through mouse clicks, keys, menu actions and radio
 * buttons. It reads back widget state, or the table that BuildTable returns. Any modal window the
 * dialog opens is answered by a handler registered with OnNextModal before the click that opens
 * it. SavePdfTest also points HOME at a build folder, so the file dialog starts there.
 */
#include "ui/tables/conversion_table_dialog.h"

#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "support/modal_answers.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/temporary_folder.h"
#include "ui/tables/direction_example.h"
#include "ui/tables/limited_list_widget.h"
#include "ui/tables/table_preview_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// One unit to load into the fixture database: its name, its factor and whether it is stored as
// hidden.
struct FixtureUnit {
    std::string name;
    long double factor;
    bool hidden = false;
};

// Types a full path into the file dialog's name field, as a user would. (Selecting the file
// instead races with the dialog's listing of its folder, which may select the proposed name
// again once it has loaded.)
void TypeFileName(QFileDialog* files, const std::filesystem::path& path) {
    // Setting the text does not accept the dialog; the caller invokes accept afterwards, and the
    // dialog then takes the typed name.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path.string()));
}

class ConversionTableDialogTest : public ::testing::Test {
protected:
    // Length gets five named units plus forty numbered ones, 45 in all. That is more than the ten
    // columns landscape paper allows, which the limit and Select next tests rely on. mile is a
    // hidden unit and Time a hidden category, and the dialog is expected to list both.
    ConversionTableDialogTest() {
        std::vector<FixtureUnit> length = {{"meter", 1},
                                           {"foot", 0.3048L},
                                           {"inch", 0.0254L},
                                           {"yard", 0.9144L},
                                           {"mile", 1609.344L, true}};
        for (int i = 1; i <= 40; ++i) {
            length.push_back({"unit " + std::to_string(i), static_cast<long double>(i)});
        }
        Add("Length", length);
        Add("Temperature", {{"Celsius", 1}, {"Kelvin", 1}});
        Add("Time", {{"second", 1}, {"minute", 60}, {"hour", 3600}, {"day", 86400}}, true);
        Add("Numbers", {{"decimal", 10}});
    }

    // Every window a test opens is gone when it ends.
    void TearDown() override {
        // The dialog is destroyed before the check, so only windows a test left open, such as an
        // unanswered modal, can still be visible and fail here.
        dialog_.reset();
        const QWidgetList left = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                                 [](const QWidget* widget) { return widget->isVisible(); }));
    }

    // Loads one category and then its units in the order given; the tests expect the dialog's
    // lists in that same order, with meter first and mile fifth.
    void Add(const std::string& category, const std::vector<FixtureUnit>& units,
             bool hidden = false) {
        database_.LoadCategory(category, 0, hidden ? 1 : 0);
        for (const FixtureUnit& unit : units) {
            UnitRecord record;
            record.Name = unit.name;
            record.Factor = unit.factor;
            record.Hidden = unit.hidden ? 1 : 0;
            database_.LoadUnit(category, record, true);
        }
    }

    ConversionTableDialog& Open() {
        dialog_ = std::make_unique<ConversionTableDialog>(database_, settings_, prompts_, '.');
        dialog_->show();
        // Waits until the window is on screen, so later clicks, key presses and grabs reach
        // painted widgets with real geometry.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        return *dialog_;
    }

    // A widget that is not found fails the test with its name, and the call then returns nullptr.
    template <typename T> T* Find(const char* name) {
        T* found = dialog_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* CategoryBox() { return Find<QComboBox>("CategoryBox"); }
    LimitedListWidget* Rows() { return Find<LimitedListWidget>("RowList"); }
    LimitedListWidget* Columns() { return Find<LimitedListWidget>("ColumnList"); }
    // The label that shows how many columns are selected against the paper's maximum, as "3 of
    // 10".
    std::string Counter() { return Find<QLabel>("ColumnCounter")->text().toStdString(); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }

    static Strings Items(const QComboBox* box) {
        Strings items;
        for (int i = 0; i < box->count(); ++i) {
            items.push_back(box->itemText(i).toStdString());
        }
        return items;
    }
    static Strings Items(const LimitedListWidget* list) {
        Strings items;
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->item(i)->text().toStdString());
        }
        return items;
    }
    static std::vector<int> SelectedRows(const LimitedListWidget* list) {
        std::vector<int> rows;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    // Clicks a row as the user does, with Ctrl to add it to the selection.
    static void Click(LimitedListWidget* list, int row, bool control = true) {
        // Scrolls first because an item outside the visible area has no on-screen rectangle to
        // click; the click goes to the viewport, which receives the list's mouse events.
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton,
                          control ? Qt::ControlModifier : Qt::NoModifier, rect.center());
    }
    static void Choose(LimitedListWidget* list, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const auto found = list->findItems(QLatin1String(name), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            // Each name must match exactly one item; every click carries Ctrl, so the names chosen
            // earlier stay selected.
            Click(list, list->row(found.front()));
        }
    }
    QAction* MenuAction(const char* menu, const QString& text) {
        QMenu* found = Find<QMenu>(menu);
        // Emits aboutToShow without opening the menu, so any items the dialog fills in or renames
        // on showing are current before the search; the Select next item's count depends on the
        // paper.
        Q_EMIT found->aboutToShow();
        for (QAction* action : found->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        // No item with exactly that text fails the test, and the result is then nullptr.
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    testing::ScriptedPrompts prompts_;
    testing::TemporaryFolder folder_;
    std::unique_ptr<ConversionTableDialog> dialog_;
};

TEST_F(ConversionTableDialogTest, ListsTheLinearCategoriesAndAllTheirUnits) {
    Open();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Conversion Tables"));
    // Hidden categories and units are there; the special categories are not.
    EXPECT_EQ(Items(CategoryBox()), (Strings{"Length", "Time"}));
    EXPECT_EQ(CategoryBox()->currentText(), QStringLiteral("Length"));
    // Five named units plus forty numbered ones; the column list holds the same 45 names in the
    // same order.
    ASSERT_EQ(Rows()->count(), 45);
    EXPECT_EQ(Items(Rows()), Items(Columns()));
    // mile is hidden, yet it is listed in its load position.
    EXPECT_EQ(Rows()->item(4)->text(), QStringLiteral("mile"));
    // Landscape paper is the default, and it allows ten columns.
    EXPECT_EQ(Counter(), "0 of 10");
    EXPECT_EQ(Rows()->visualItemRect(Rows()->item(1)).height(), 16);
}

// After clearing, only categories the dialog leaves out are loaded, so it has nothing to list and
// the output buttons stay disabled.
TEST_F(ConversionTableDialogTest, OnlySpecialCategoriesLeaveEverythingEmpty) {
    database_.ClearDatabase();
    Add("Temperature", {{"Celsius", 1}});
    Add("Fractions", {{"fraction", 1}});
    Add("Fuel Efficiency", {{"liter/100 km", 1}});
    Open();
    EXPECT_EQ(CategoryBox()->count(), 0);
    EXPECT_EQ(Rows()->count(), 0);
    EXPECT_EQ(Columns()->count(), 0);
    EXPECT_FALSE(Button("Preview1")->isEnabled());
    EXPECT_FALSE(Button("Print1")->isEnabled());
}

TEST_F(ConversionTableDialogTest, OpensOnTheRememberedCategory) {
    struct Case {
        const char* remembered;
        const char* shown;
    };
    // The remembered name is matched case-sensitively, so "time" is not Time. A name that is
    // unknown, empty or belongs to an unlisted category falls back to the first listed category,
    // Length.
    for (const Case c : {Case{"Time", "Time"}, Case{"Gone", "Length"}, Case{"", "Length"},
                         Case{"time", "Length"}, Case{"Temperature", "Length"}}) {
        SCOPED_TRACE(c.remembered);
        settings_.tablecategory = c.remembered;
        Open();
        EXPECT_EQ(CategoryBox()->currentText().toStdString(), c.shown);
        EXPECT_EQ(Rows()->item(0)->text().toStdString(),
                  std::string(c.shown) == "Time" ? "second" : "meter");
        // Closing before the next case makes Open build a fresh dialog that reads the changed
        // setting.
        dialog_.reset();
    }
}

TEST_F(ConversionTableDialogTest, ChoosingACategoryRemembersItAndRefillsTheLists) {
    Open();
    Choose(Rows(), {"foot"});
    Choose(Columns(), {"inch"});
    // Index 1 is Time, the second listed category. Choosing it stores the name at once and drops
    // the row and column choices made in Length.
    CategoryBox()->setCurrentIndex(1);
    EXPECT_EQ(settings_.tablecategory, "Time");
    EXPECT_EQ(Items(Rows()), (Strings{"second", "minute", "hour", "day"}));
    EXPECT_EQ(Items(Columns()), (Strings{"second", "minute", "hour", "day"}));
    EXPECT_EQ(Counter(), "0 of 10");
    EXPECT_FALSE(Button("Preview1")->isEnabled());
}

TEST_F(ConversionTableDialogTest, TheButtonsNeedARowAndAColumn) {
    Open();
    const auto enabled = [this] {
        const bool preview = Button("Preview1")->isEnabled();
        EXPECT_EQ(Button("Print1")->isEnabled(), preview);
        EXPECT_EQ(Button("SavePdf1")->isEnabled(), preview);
        return preview;
    };
    EXPECT_FALSE(enabled());
    Choose(Rows(), {"foot"});
    EXPECT_FALSE(enabled());
    Choose(Columns(), {"inch"});
    EXPECT_TRUE(enabled());
    // Deselect All on the rows leaves nothing selected, so Invert Selection then selects all 45
    // rows. The inch column is still chosen, so the buttons come back on.
    MenuAction("RowMenu", QStringLiteral("Deselect All"))->trigger();
    EXPECT_FALSE(enabled());
    MenuAction("RowMenu", QStringLiteral("Invert Selection"))->trigger();
    EXPECT_EQ(Rows()->SelectedCount(), 45);
    EXPECT_TRUE(enabled());
    MenuAction("ColumnMenu", QStringLiteral("Deselect All"))->trigger();
    EXPECT_FALSE(enabled());
    EXPECT_EQ(Counter(), "0 of 10");
}

TEST_F(ConversionTableDialogTest, ColumnsStopAtThePapersMaximum) {
    Open();
    // Ctrl-clicks rows 0 to 10 of the column list; the eleventh click is refused because ten is
    // the landscape maximum.
    for (int row = 0; row < 11; ++row) {
        Click(Columns(), row);
    }
    EXPECT_EQ(Columns()->SelectedCount(), 10);
    EXPECT_FALSE(Columns()->item(10)->isSelected());
    EXPECT_EQ(Counter(), "10 of 10");

    // The keyboard cannot go past it either: Shift+Down from the tenth row.
    Columns()->setFocus();
    QTest::keyClick(Columns(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Columns()->SelectedCount(), 10);

    // Rows have no such limit worth the name.
    MenuAction("RowMenu", QStringLiteral("Select All"))->trigger();
    EXPECT_EQ(Rows()->SelectedCount(), 45);
}

TEST_F(ConversionTableDialogTest, VerticalPaperClearsTheColumnsAndAllowsSix) {
    Open();
    Choose(Rows(), {"foot"});
    Choose(Columns(), {"meter", "inch", "yard"});
    EXPECT_EQ(Counter(), "3 of 10");
    // Switching to portrait stores 1 in tablepaper, clears the chosen columns while keeping the
    // row, and lowers the limit to six. The buttons stay off until a column is chosen again.
    Find<QRadioButton>("Vertical1")->click();
    EXPECT_EQ(settings_.tablepaper, 1);
    EXPECT_EQ(Counter(), "0 of 6");
    EXPECT_EQ(Columns()->SelectedCount(), 0);
    EXPECT_EQ(Rows()->SelectedCount(), 1);
    EXPECT_FALSE(Button("Preview1")->isEnabled());
    // Of seven Ctrl-clicks, only rows 0 to 5 take effect, since six is the portrait maximum.
    for (int row = 0; row < 7; ++row) {
        Click(Columns(), row);
    }
    EXPECT_EQ(SelectedRows(Columns()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Back on landscape the limit is ten again, and the columns are cleared once more.
    Find<QRadioButton>("Horizontal1")->click();
    EXPECT_EQ(Counter(), "0 of 10");
}

TEST_F(ConversionTableDialogTest, SelectNextUnitsStartsAtTheFocusedColumn) {
    Open();
    // The item text carries the current maximum, so under landscape paper it is looked up as
    // "Select next 10 Units".
    QAction* selectNext = MenuAction("ColumnMenu", QStringLiteral("Select next 10 Units"));
    ASSERT_NE(selectNext, nullptr);
    // A plain click selects row 30 alone; the Ctrl-click on row 3 then adds it and makes it the
    // current row.
    Click(Columns(), 30, false);
    Click(Columns(), 3);
    // Selection starts at the current row, 3, and replaces the earlier one: rows 3 to 12 end up
    // selected, and row 30 does not.
    selectNext->trigger();
    EXPECT_EQ(SelectedRows(Columns()), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Counter(), "10 of 10");

    // Near the end only what is left; with portrait paper six.
    Click(Columns(), 42, false);
    // From row 42 only rows 42, 43 and 44 remain in the 45-row list, so three are selected rather
    // than ten.
    selectNext->trigger();
    EXPECT_EQ(SelectedRows(Columns()), (std::vector<int>{42, 43, 44}));
    Find<QRadioButton>("Vertical1")->click();
    QAction* selectSix = MenuAction("ColumnMenu", QStringLiteral("Select next 6 Units"));
    ASSERT_NE(selectSix, nullptr);
    // Moves the current row to 0 without changing the selection, which the switch to portrait has
    // already cleared; Select next 6 then selects rows 0 to 5.
    Columns()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    selectSix->trigger();
    EXPECT_EQ(SelectedRows(Columns()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ConversionTableDialogTest, TheRadioGroupsWriteTheirSettingsAtOnce) {
    // Values outside 0 and 1 count as 0.
    settings_.tableresultformat = 7;
    settings_.tablepaper = 5;
    settings_.tableconversionstyle = -1;
    Open();
    EXPECT_TRUE(Find<QRadioButton>("General1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("Horizontal1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RightAndUp1")->isChecked());
    // Opening writes the fallback values into the settings record before any radio button is
    // clicked.
    EXPECT_EQ(settings_.tableresultformat, 0);
    EXPECT_EQ(settings_.tablepaper, 0);
    EXPECT_EQ(settings_.tableconversionstyle, 0);

    // Each click writes its group's setting at once; no OK or close step is needed.
    Find<QRadioButton>("Scientific1")->click();
    EXPECT_EQ(settings_.tableresultformat, 1);
    Find<QRadioButton>("DownAndLeft1")->click();
    EXPECT_EQ(settings_.tableconversionstyle, 1);
    Find<QRadioButton>("General1")->click();
    EXPECT_EQ(settings_.tableresultformat, 0);

    // Stored choices open checked.
    dialog_.reset();
    // tableconversionstyle is still 1 from the DownAndLeft click above, so only the paper is set
    // here. The reopened dialog checks Vertical and shows the six-column limit.
    settings_.tablepaper = 1;
    Open();
    EXPECT_TRUE(Find<QRadioButton>("Vertical1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("DownAndLeft1")->isChecked());
    EXPECT_EQ(Counter(), "0 of 6");
}

TEST_F(ConversionTableDialogTest, TheExampleFollowsTheDirection) {
    Open();
    const auto cells = [this] {
        return Find<QLabel>("ExampleCell1")->text().toStdString() + " " +
               Find<QLabel>("ExampleCell2")->text().toStdString();
    };
    auto* example = Find<DirectionExample>("DirectionExample");
    // With right-and-up the two example cells read 1/24 and 60; reversing the direction swaps them
    // to 24 and 1/60, and the widget reports the matching style.
    EXPECT_EQ(cells(), "1/24 60");
    EXPECT_EQ(example->Style(), TableConversionStyle::RightAndUp);
    Find<QRadioButton>("DownAndLeft1")->click();
    EXPECT_EQ(cells(), "24 1/60");
    EXPECT_EQ(example->Style(), TableConversionStyle::DownAndLeft);

    // Arrowheads have their weight at the base: left of the middle when they point right.
    const QWidget* arrow = Find<QWidget>("ExampleArrow");
    // Returns the horizontal centre of the ink in the arrow's area, measured from its middle. Each
    // pixel's ink is its grey-level distance from the top-left pixel, which is taken as the
    // background, and it is weighted by its offset x + 0.5 - width / 2. For a grab 20 pixels wide
    // with ink only in column 15, the offset is 15.5 - 10 = 5.5, so the weight is 5.5. An image
    // with no ink gives 0, which fails both checks.
    const auto weight = [example, arrow] {
        const QImage image = example->grab(arrow->geometry()).toImage();
        const QRgb background = image.pixel(0, 0);
        double sum = 0;
        double moment = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double ink = std::abs(qGray(image.pixel(x, y)) - qGray(background));
                sum += ink;
                moment += ink * (x + 0.5 - image.width() / 2.0);
            }
        }
        return sum > 0 ? moment / sum : 0.0;
    };
    // DownAndLeft is checked at this point, so the ink leans right: the arrow's base is on the
    // right and the arrow points left. RightAndUp must move the ink to the left of the middle.
    EXPECT_GT(weight(), 0.5);
    Find<QRadioButton>("RightAndUp1")->click();
    EXPECT_LT(weight(), -0.5);
}

// Each access key reaches its own control; none is shared.
TEST_F(ConversionTableDialogTest, TheAccessKeysReachTheirControls) {
    Open();
    // Access keys only act in the active window, so the test waits for activation before sending
    // Alt combinations.
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    struct Case {
        Qt::Key key;
        const char* control;
    };
    for (const Case c : {Case{Qt::Key_S, "Scientific1"}, Case{Qt::Key_E, "Vertical1"},
                         Case{Qt::Key_D, "DownAndLeft1"}, Case{Qt::Key_G, "General1"},
                         Case{Qt::Key_H, "Horizontal1"}, Case{Qt::Key_R, "RightAndUp1"}}) {
        SCOPED_TRACE(c.control);
        // Each Alt+letter goes to whichever widget has focus, as a keyboard user's key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        // A key clicks its button the way a mouse does, after a short flash.
        QRadioButton* button = Find<QRadioButton>(c.control);
        EXPECT_TRUE(QTest::qWaitFor([button] { return button->isChecked(); }, 1000));
    }
    Choose(Rows(), {"meter"});
    Choose(Columns(), {"foot"});
    std::string opened;
    // Registered before Alt+V so that it answers the modal the key opens; it records the window's
    // title and closes the window.
    testing::OnNextModal([&opened](QWidget* modal) {
        opened = modal->windowTitle().toStdString();
        modal->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    // The preview may open after the key event has returned, so the test waits up to two seconds
    // for the handler to run.
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.empty(); }, 2000));
    EXPECT_EQ(opened, "Preview");
}

TEST_F(ConversionTableDialogTest, HourAgainstDayInBothDirections) {
    settings_.tablecategory = "Time";
    Open();
    Choose(Rows(), {"hour"});
    Choose(Columns(), {"day"});
    // BuildTable is called directly to read the cell text without opening a preview. With
    // right-and-up, the hour row against the day column gives 1/24 of a day, shown to ten decimals
    // as 0.0416666667.
    ConversionTable table = dialog_->BuildTable();
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Cells[0], "0.0416666667");
    // With only one column chosen, the second cell holds a single space.
    EXPECT_EQ(table.Rows[0].Cells[1], " ");
    EXPECT_EQ(table.Category, "Time");

    // Reversed, the same pair reads 24, the hours in a day; Scientific then formats that 24 as
    // 2.4000000E01.
    Find<QRadioButton>("DownAndLeft1")->click();
    table = dialog_->BuildTable();
    EXPECT_EQ(table.Rows[0].Cells[0], "24");
    Find<QRadioButton>("Scientific1")->click();
    EXPECT_EQ(dialog_->BuildTable().Rows[0].Cells[0], "2.4000000E01");
}

// The preview of what the dialog chose, opened with its button.
TEST_F(ConversionTableDialogTest, PreviewPagesThroughTheTable) {
    // premaximized is cleared, so the preview opens at normal size rather than maximised.
    settings_.premaximized = false;
    Open();
    // All 45 rows and two columns are chosen, which is enough rows for a second page.
    MenuAction("RowMenu", QStringLiteral("Select All"))->trigger();
    Choose(Columns(), {"meter", "foot"});
    std::string seen;
    testing::OnNextModal([&seen](QWidget* modal) {
        auto* preview = qobject_cast<TablePreview*>(modal);
        ASSERT_NE(preview, nullptr);
        const auto state = [preview] {
            return preview->findChild<QLabel*>(QStringLiteral("StatusLine1"))
                       ->text()
                       .toStdString() +
                   (preview->findChild<QPushButton*>(QStringLiteral("PrevPage1"))->isEnabled()
                        ? " prev"
                        : "") +
                   (preview->findChild<QPushButton*>(QStringLiteral("NextPage1"))->isEnabled()
                        ? " next"
                        : "");
        };
        // Records the title and page state before paging, after Next and after Prev, then presses
        // Close1 so the modal ends.
        seen = preview->windowTitle().toStdString() + ": " + state();
        preview->findChild<QPushButton*>(QStringLiteral("NextPage1"))->click();
        seen += ", " + state();
        preview->findChild<QPushButton*>(QStringLiteral("PrevPage1"))->click();
        seen += ", " + state();
        preview->findChild<QPushButton*>(QStringLiteral("Close1"))->click();
    });
    // The preview runs modally, so seen is complete by the time this click returns.
    Button("Preview1")->click();
    // 45 rows: thirty on the first landscape page.
    EXPECT_EQ(seen, "Preview: Page  1/2 next, Page  2/2 prev, Page  1/2 next");
}

// The file dialog lists the folders it passes through, and a shared temporary folder may hold
// pipes that block whoever reads them; so it works in a folder of the build, which is also
// where it starts (the home folder stands in for the documents folder).
class SavePdfTest : public ConversionTableDialogTest {
protected:
    // Saves the current HOME and points HOME at the build folder, so the file dialog starts there;
    // the destructor puts the saved value back.
    SavePdfTest() : home_(qgetenv("HOME")) {
        // Empties the folder first, so the file and link from an earlier run are gone;
        // create_symlink below throws if its path already exists.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        qputenv("HOME", QByteArray::fromStdString(folder_.string()));
    }
    ~SavePdfTest() override { qputenv("HOME", home_); }

    // Within this class, folder_ names this build path rather than the base fixture's temporary
    // folder.
    const std::filesystem::path folder_ =
        std::filesystem::path(QUANTORA_BUILD_DIR) / "artefacts" / "tables" / "save-pdf";
    QByteArray home_;
};

TEST_F(SavePdfTest, SavesThePdfFileTheUserNames) {
    Open();
    Choose(Rows(), {"meter", "foot"});
    Choose(Columns(), {"inch"});
    const std::filesystem::path path = folder_ / "my table.pdf";
    QString offered;
    testing::OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        // The name the file dialog proposes before anything is typed; the test expects the
        // category name with a .pdf suffix.
        offered = files->selectedFiles().value(0);
        TypeFileName(files, path);
        // accept is invoked through the meta-object, ending the dialog as a click on Save would,
        // so the dialog takes the typed name.
        QMetaObject::invokeMethod(files, "accept");
    });
    Button("SavePdf1")->click();
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/Length.pdf"))) << offered.toStdString();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(testing::ReadTextFile(path).substr(0, 5), "%PDF-");
    // A successful save shows no prompt.
    EXPECT_TRUE(prompts_.Texts().empty());

    // A file that cannot be written (a link to itself, so the file dialog stays in its folder)
    // is reported; nothing else happens.
    const std::filesystem::path nowhere = folder_ / "table.pdf";
    // The link table.pdf points at table.pdf itself, so opening it for writing fails while the
    // name still shows in the folder.
    std::filesystem::create_symlink("table.pdf", nowhere);
    testing::OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        TypeFileName(files, nowhere);
        QMetaObject::invokeMethod(files, "accept");
    });
    Button("SavePdf1")->click();
    const Strings texts = prompts_.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("Unable to write the file ")) << texts[0];
    EXPECT_TRUE(texts[0].ends_with("/table.pdf.")) << texts[0];
    // The failed save leaves the link in place and does not replace it with a file.
    EXPECT_TRUE(std::filesystem::is_symlink(nowhere));
}

TEST_F(ConversionTableDialogTest, CancelledPrintDialogPrintsNothing) {
    Open();
    Choose(Rows(), {"meter"});
    Choose(Columns(), {"inch"});
    bool asked = false;
    testing::OnNextModal([&asked](QWidget* modal) {
        asked = qobject_cast<QPrintDialog*>(modal) != nullptr;
        // Rejecting the print dialog is what a user's Cancel does; afterwards nothing is printed
        // and no prompt is shown.
        qobject_cast<QDialog*>(modal)->reject();
    });
    Button("Print1")->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompts_.Texts().empty());
}

} // namespace
} // namespace quantora
