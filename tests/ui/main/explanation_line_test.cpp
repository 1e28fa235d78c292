#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

class ExplanationLineTest : public testing::MainWindowFixture {
protected:
    ExplanationLineTest() {
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}, {"inch", 0.0254L}}}});
        WriteSettings("[general]\nAktualCate=Length\n[Length]\nhodnota=\nlist1=foot\nlist2m=100\n");
    }

    QLabel* Line() { return Find<QLabel>("ExplanationLabel"); }
    std::string LineText() { return Line()->text().toStdString(); }
    QAction* Item() { return Find<QAction>("Explanation1"); }
};

// Typing shows how the quantity was read and the factor; a refused quantity shows why, keeps
// its message in the result field and draws that field as an error.
TEST_F(ExplanationLineTest, ExplainsWhatIsTyped) {
    Start();
    Click(List2(), "meter");
    ASSERT_TRUE(Line()->isVisible());
    Type("5 foot 11 inch");
    EXPECT_EQ(Edit2()->text().toStdString(), "1.8034");
    EXPECT_EQ(LineText(), "read as 5 foot + 11 inch; 1 foot = 0.3048 meter; 1 inch = 0.0254 meter");
    const QColor normal = Edit2()->palette().color(QPalette::Text);

    Type("1,000");
    EXPECT_EQ(LineText(), "read as 1.000 foot; 1 foot = 0.3048 meter; 1 meter = 3.280839895 foot\n"
                          "the comma is read as the decimal point: write 1000 for one thousand");

    Type("5 fot");
    EXPECT_EQ(Edit2()->text().toStdString(), "invalid or incomplete expression");
    EXPECT_EQ(LineText(), "unknown unit \"fot\"; did you mean foot?");
    EXPECT_NE(Edit2()->palette().color(QPalette::Text), normal);
    EXPECT_EQ(Edit2()->actions().size(), 1);

    Type("5");
    EXPECT_EQ(Edit2()->palette().color(QPalette::Text), normal);
    EXPECT_TRUE(Edit2()->actions().isEmpty());

    // The text can be selected with the mouse and copied.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Line(), &enter);
    ASSERT_TRUE(Line()->textInteractionFlags() & Qt::TextSelectableByMouse);
    Line()->setSelection(0, 7);
    EXPECT_EQ(Line()->selectedText().toStdString(), "read as");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Line(), &leave);
    EXPECT_TRUE(Line()->textInteractionFlags() & Qt::TextSelectableByMouse)
        << "a selection is kept";
}

// The line is never cut: a long text takes the lines it needs, the lists move down for it.
TEST_F(ExplanationLineTest, ALongExplanationIsNotCut) {
    TForm1& window = Start();
    window.resize(360, window.height());
    Type("1,000,000 foot + 2,500 inch + 3,500 foot");
    QLabel* line = Line();
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_GE(List1()->parentWidget()->y(), line->geometry().bottom());
}

// "Explanation" in the View menu hides and shows the line, and the choice is kept.
TEST_F(ExplanationLineTest, TheViewItemHidesTheLineAndIsRemembered) {
    TForm1& window = Start();
    QMenu* view = window.menuBar()->findChild<QMenu*>(QStringLiteral("View1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->actions().back(), Item());
    EXPECT_TRUE(Item()->isChecked());
    const int listsTop = List1()->parentWidget()->y();

    Item()->trigger();
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_FALSE(Line()->isVisible());
    EXPECT_LT(List1()->parentWidget()->y(), listsTop) << "the lists take the line's room";
    Type("5 fot");
    EXPECT_EQ(Edit2()->actions().size(), 1) << "the result field still shows the error";
    Exit();
    EXPECT_EQ(ReadSetting("general", "explanation"), "0");

    Start();
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_FALSE(Line()->isVisible());
    Item()->trigger();
    EXPECT_TRUE(Line()->isVisible());
    Click(List2(), "meter");
    Type("2 inch");
    EXPECT_EQ(LineText(), "read as 2 inch; 1 inch = 0.0254 meter; 1 meter = 39.37007874 inch");
    Exit();
    EXPECT_EQ(ReadSetting("general", "explanation"), "1");
}

// The line takes room from the lists; the selected units stay in sight as it comes and goes.
class ExplanationAndSelectionTest : public testing::MainWindowFixture {
protected:
    ExplanationAndSelectionTest() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> made;
            for (int i = 1; i <= 60; ++i) {
                made.push_back("unit " + std::to_string(100 + i));
            }
            return made;
        }();
        std::vector<testing::FixtureUnit> units;
        for (std::size_t i = 0; i < names.size(); ++i) {
            units.push_back({names[i].c_str(), 1.0L + static_cast<long double>(i)});
        }
        WriteDatabase({{"Length", units}});
        std::string outputs(names.size(), '0');
        outputs[57] = '1';
        WriteSettings(
            "[general]\nAktualCate=Length\nGeSoUnit=0\nshowhidden=0\n[Length]\nhodnota=2\n"
            "list1=unit 157\nlist2m=" +
            outputs + "\n");
    }

    // The selected row lies wholly inside the list's viewport.
    static bool SelectedRowInSight(UnitListWidget* list) {
        const int row = list->LowestSelectedRow();
        return row >= 0 && list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
    }
};

TEST_F(ExplanationAndSelectionTest, SelectedUnitsStayInSight) {
    Start();
    QApplication::processEvents();
    ASSERT_TRUE(Find<QLabel>("ExplanationLabel")->isVisible());
    EXPECT_TRUE(SelectedRowInSight(List1()));
    EXPECT_TRUE(SelectedRowInSight(List2()));
    QAction* item = Find<QAction>("Explanation1");
    item->trigger();
    EXPECT_TRUE(SelectedRowInSight(List1()));
    EXPECT_TRUE(SelectedRowInSight(List2()));
    item->trigger();
    Type("1,000"); // two lines: the lists get shorter again
    EXPECT_TRUE(SelectedRowInSight(List1()));
    EXPECT_TRUE(SelectedRowInSight(List2()));
}

} // namespace
} // namespace quantora
