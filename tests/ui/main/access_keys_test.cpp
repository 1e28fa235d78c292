/*
 * Checks that Alt with a letter no control or menu claims leaves both edit fields unchanged while
 * plain letters still type. Also checks that Alt with a menu's key still opens that menu. The
 * database holds meter and foot, with Length current.
 */
#include "ui/main/main_window_fixture.h"

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

class AccessKeysTest : public testing::MainWindowFixture {
protected:
    AccessKeysTest() {
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}});
        WriteSettings("[general]\nAktualCate=Length\n[Length]\nhodnota=\nlist1=foot\nlist2m=00\n");
    }
};

TEST_F(AccessKeysTest, AnAltLetterThatMatchesNoAccessKeyTypesNothing) {
    Start();
    Type("5");
    const std::string result = Edit2()->text().toStdString();
    // 5 times 0.3048 gives 1.524. The result is kept to show that the Alt keys below leave it as
    // it is.
    ASSERT_EQ(result, "1.524");
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_Q, Qt::Key_1}) {
        QTest::keyClick(Edit1(), key, Qt::AltModifier);
        EXPECT_EQ(Edit1()->text().toStdString(), "5") << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(Edit2()->text().toStdString(), result);
    }
    QTest::keyClick(Edit1(), Qt::Key_M);
    EXPECT_EQ(Edit1()->text().toStdString(), "5m") << "a plain letter still types";
}

TEST_F(AccessKeysTest, AnAltLetterThatMatchesAMenuStillOpensIt) {
    TForm1& window = Start();
    QMenu* action = window.menuBar()->findChild<QMenu*>(QStringLiteral("Action1"));
    ASSERT_NE(action, nullptr);
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_A, Qt::AltModifier);
    // Waits up to 500 ms for the menu to appear, then closes it. The Alt key must not have typed
    // anything into the edit field.
    EXPECT_TRUE(QTest::qWaitFor([action] { return action->isVisible(); }, 500));
    action->close();
    EXPECT_EQ(Edit1()->text().toStdString(), "");
}

} // namespace
} // namespace quantora
