#include "ui/main/convert_list_dialog.h"

#include "support/modal_answers.h"
#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

std::string Text(const QString& text) {
    return text.toStdString();
}

template <typename T> T* Child(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The dialog as the user meets it: opened from the Action menu over a window converting feet to
// meters, with a column pasted into it.
class ConvertListTest : public testing::MainWindowFixture {
protected:
    ConvertListTest() {
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}, {"inch", 0.0254L}}},
                       {"Mass", {{"gram", 1}, {"kilogram", 1000}}}});
        WriteSettings("[general]\nAktualCate=Length\n");
    }

    // Chooses the command from the Action menu; `inside` runs in the open dialog and closes it.
    void OpenFromMenu(std::function<void(QDialog&)> inside) {
        QMenu* menu = window_->menuBar()->findChild<QMenu*>(QStringLiteral("Action1"));
        ASSERT_NE(menu, nullptr);
        QAction* item = Find<QAction>("ConvertList1");
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(menu->actions().contains(item));
        bool opened = false;
        testing::OnNextModal([&](QDialog& dialog) {
            opened = true;
            inside(dialog);
        });
        item->trigger();
        EXPECT_TRUE(opened);
    }

    static void WaitForResults(QDialog& dialog) {
        auto* list = qobject_cast<ConvertListDialog*>(&dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->Converted(); }));
    }
};

TEST_F(ConvertListTest, PastedColumnIsConvertedAndCopied) {
    Start();
    Click(List1(), "foot");
    Click(List2(), "meter");
    OpenFromMenu([](QDialog& dialog) {
        EXPECT_EQ(Text(dialog.windowTitle()), "Convert List");
        EXPECT_EQ(Text(Child<QLabel>(dialog, "CategoryLabel")->text()), "Length");
        EXPECT_EQ(Text(Child<QComboBox>(dialog, "InputUnitBox")->currentText()), "foot");
        EXPECT_EQ(Text(Child<QComboBox>(dialog, "OutputUnitBox")->currentText()), "meter");
        auto* quantities = Child<QPlainTextEdit>(dialog, "QuantityList");
        EXPECT_EQ(dialog.focusWidget(), quantities);

        // A spreadsheet column: CR LF line ends, a blank cell, a refused quantity, a quantity
        // naming its own unit, one read in the chosen unit again, and one with a character the
        // engine's code page cannot hold, which Copy Both gives back as typed.
        QApplication::clipboard()->setText(
            QStringLiteral("1\r\n2,5\r\nabc\r\n\r\n12 inch\r\n3\r\n2 \u2248 3\r\n"));
        QTest::keyClick(quantities, Qt::Key_V, Qt::ControlModifier);
        WaitForResults(dialog);
        EXPECT_EQ(Text(Child<QPlainTextEdit>(dialog, "ResultList")->toPlainText()),
                  "0.3048\n0.762\ninvalid or incomplete expression\n\n0.3048\n0.9144\n"
                  "invalid or incomplete expression\n");

        Child<QPushButton>(dialog, "CopyResultsButton")->click();
        EXPECT_EQ(Text(QApplication::clipboard()->text()),
                  "0.3048\r\n0.762\r\ninvalid or incomplete expression\r\n\r\n0.3048\r\n0.9144\r\n"
                  "invalid or incomplete expression");
        Child<QPushButton>(dialog, "CopyBothButton")->click();
        EXPECT_EQ(Text(QApplication::clipboard()->text()),
                  "1\t0.3048\r\n2,5\t0.762\r\nabc\tinvalid or incomplete expression\r\n\r\n"
                  "12 inch\t0.3048\r\n3\t0.9144\r\n2 \u2248 3\tinvalid or incomplete expression");

        // Another output unit converts the list again.
        auto* output = Child<QComboBox>(dialog, "OutputUnitBox");
        output->setCurrentIndex(output->findText(QStringLiteral("inch")));
        Child<QPushButton>(dialog, "CopyResultsButton")->click();
        EXPECT_EQ(Text(QApplication::clipboard()->text()),
                  "12\r\n30\r\ninvalid or incomplete expression\r\n\r\n12\r\n36\r\n"
                  "invalid or incomplete expression");

        QTest::keyClick(quantities, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The window's own conversion is left as it was.
    EXPECT_EQ(Text(List2()->currentItem()->text()), "meter");
}

// Typing into the column updates the results line by line, and each line's results stand beside
// it however far the list is scrolled.
TEST_F(ConvertListTest, TypedLinesStayBesideTheirResults) {
    Start();
    Click(List1(), "meter");
    Click(List2(), "foot");
    OpenFromMenu([](QDialog& dialog) {
        auto* quantities = Child<QPlainTextEdit>(dialog, "QuantityList");
        auto* results = Child<QPlainTextEdit>(dialog, "ResultList");
        QString column;
        for (int line = 1; line <= 300; ++line) {
            column += QString::number(line * 0.3048, 'g', 10) + QLatin1Char('\n');
        }
        quantities->setPlainText(column);
        quantities->moveCursor(QTextCursor::End);
        QTest::keyClicks(quantities, QStringLiteral("3.048"));
        WaitForResults(dialog);
        EXPECT_EQ(results->document()->blockCount(), quantities->document()->blockCount());
        EXPECT_EQ(Text(results->document()->lastBlock().text()), "10");
        EXPECT_EQ(Text(results->document()->findBlockByNumber(199).text()), "200");

        quantities->verticalScrollBar()->setValue(150);
        EXPECT_EQ(results->verticalScrollBar()->value(), 150);
        const QPoint top(4, 4);
        EXPECT_EQ(quantities->cursorForPosition(top).blockNumber(), 150);
        EXPECT_EQ(results->cursorForPosition(top).blockNumber(), 150);

        // An edit in the scrolled list shows the new results where they were.
        QTextCursor cursor(quantities->document()->findBlockByNumber(155));
        cursor.movePosition(QTextCursor::EndOfBlock);
        quantities->setTextCursor(cursor);
        QTest::keyClicks(quantities, QStringLiteral("0+0.3048"));
        WaitForResults(dialog);
        EXPECT_EQ(Text(results->document()->findBlockByNumber(155).text()), "157");
        EXPECT_EQ(quantities->verticalScrollBar()->value(), 150);
        EXPECT_EQ(results->verticalScrollBar()->value(), 150);
        dialog.reject();
    });
}

} // namespace
} // namespace quantora
