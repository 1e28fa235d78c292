#pragma once

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace quantora::testing {

// Clicks a control of the Preferences dialog as the user does: its page is brought to the
// front first, and the click lands near the left end, where a check box or radio button has
// its mark (a box is wider than its caption, and a click beside the caption does nothing).
inline void ClickPreference(QWidget& dialog, QAbstractButton* control) {
    ASSERT_NE(control, nullptr);
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(control)) {
            pages->setCurrentIndex(page);
        }
    }
    ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    const int middle = control->height() / 2;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(middle, middle));
}

} // namespace quantora::testing
