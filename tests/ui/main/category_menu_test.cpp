#include "support/window_probe.h"
#include "ui/main/category_menu.h"

#include "ui/main/main_window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Eleven categories shown and one hidden, so Show Hidden brings the menu to twelve entries
// in three columns of four.
class CategoryMenuTest : public testing::MainWindowFixture {
protected:
    CategoryMenuTest() {
        std::vector<testing::FixtureCategory> categories{
            {"Length", {{"meter", 1}, {"foot", 0.3048L}}}};
        for (const char* name : {"Area", "Volume", "Mass", "Time", "Speed", "Energy", "Power",
                                 "Force", "Angle", "Data"}) {
            categories.push_back({name, {{"unit", 1}}});
        }
        categories.push_back({"Hidden one", {{"unit", 1}}, true});
        WriteDatabase(categories);
        WriteSettings("[general]\nAktualCate=Volume\nshowhidden=0\n");
    }

    // Opens the menu where a right click in the lists does and waits until it is drawn.
    CategoryMenu* Open() {
        auto* menu = Find<CategoryMenu>("PopupMenu1");
        menu->popup(window_->mapToGlobal(QPoint(40, 80)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QApplication::processEvents();
        return menu;
    }

    // The entries a user sees: visible, of a readable size and inside the open menu.
    static std::vector<QToolButton*> VisibleEntries(CategoryMenu* menu) {
        std::vector<QToolButton*> seen;
        for (QToolButton* entry : menu->findChildren<QToolButton*>()) {
            const QRect place(entry->mapTo(menu, QPoint(0, 0)), entry->size());
            if (entry->isVisible() && entry->width() > 30 && entry->height() > 10 &&
                menu->rect().contains(place)) {
                seen.push_back(entry);
            }
        }
        std::sort(seen.begin(), seen.end(), [menu](QToolButton* a, QToolButton* b) {
            const QPoint pa = a->mapTo(menu, QPoint(0, 0));
            const QPoint pb = b->mapTo(menu, QPoint(0, 0));
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        return seen;
    }

    static Strings Captions(const std::vector<QToolButton*>& entries) {
        Strings captions;
        for (const QToolButton* entry : entries) {
            captions.push_back(entry->text().toStdString());
        }
        return captions;
    }

    static Strings Checked(const std::vector<QToolButton*>& entries) {
        Strings checked;
        for (const QToolButton* entry : entries) {
            if (entry->isChecked()) {
                checked.push_back(entry->text().toStdString());
            }
        }
        return checked;
    }

    // The left edges of the columns, in order.
    static std::vector<int> ColumnLefts(CategoryMenu* menu,
                                        const std::vector<QToolButton*>& entries) {
        std::vector<int> lefts;
        for (const QToolButton* entry : entries) {
            const int left = entry->mapTo(menu, QPoint(0, 0)).x();
            if (lefts.empty() || lefts.back() != left) {
                lefts.push_back(left);
            }
        }
        return lefts;
    }

    // A key as the keyboard sends it: to whatever has the focus in the open menu.
    static void Press(CategoryMenu* menu, Qt::Key key) {
        QTest::keyClick(menu->windowHandle(), key);
        QApplication::processEvents();
    }
};

const Strings kEleven{"Length", "Area",  "Volume", "Mass",  "Time", "Speed",
                      "Energy", "Power", "Force",  "Angle", "Data"};

TEST_F(CategoryMenuTest, ShowsEveryCategoryInColumnsOnEveryOpeningAndAfterARebuild) {
    TForm1& window = Start();
    for (int opening = 0; opening < 2; ++opening) {
        CategoryMenu* menu = Open();
        const std::vector<QToolButton*> entries = VisibleEntries(menu);
        EXPECT_EQ(Captions(entries), kEleven) << "opening " << opening;
        EXPECT_EQ(Checked(entries), Strings{"Volume"});
        // Eleven entries: columns of four, four and three, side by side.
        EXPECT_EQ(ColumnLefts(menu, entries).size(), 3u);
        menu->close();
    }

    QTest::keyClick(Edit1(), Qt::Key_F3); // Show Hidden rebuilds every list
    ASSERT_TRUE(testing::WindowProbe::Settings(window).showhidden);
    CategoryMenu* menu = Open();
    const std::vector<QToolButton*> entries = VisibleEntries(menu);
    Strings twelve = kEleven;
    twelve.push_back("Hidden one");
    EXPECT_EQ(Captions(entries), twelve);
    EXPECT_EQ(Checked(entries), Strings{"Volume"});
    EXPECT_EQ(ColumnLefts(menu, entries).size(), 3u);
    menu->close();
}

TEST_F(CategoryMenuTest, ArrowsMoveEnterChoosesEscapeClosesAClickChooses) {
    TForm1& window = Start();
    CategoryMenu* menu = Open();
    QTest::qWait(10); // the focus goes to the checked entry once the menu is up
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->property("text").toString().toStdString(), "Volume");
    Press(menu, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->property("text").toString().toStdString(), "Mass");
    Press(menu, Qt::Key_Right); // the same row of the next column
    EXPECT_EQ(QApplication::focusWidget()->property("text").toString().toStdString(), "Power");
    Press(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Power");

    menu = Open();
    QTest::qWait(10);
    Press(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Power");

    menu = Open();
    const std::vector<QToolButton*> entries = VisibleEntries(menu);
    ASSERT_EQ(Captions(entries), kEleven);
    QTest::mouseClick(entries[1], Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Area");
}

} // namespace
} // namespace quantora
