/*
 * Helpers for the management-dialog tests. They find controls by object name and act on them with
 * QTest mouse and key events, so the widgets' signals fire as they would for a user. Each helper
 * reports a missing control or a broken precondition as a googletest failure. An ASSERT inside
 * these void helpers ends only the helper, not the calling test.
 */
#pragma once

#include "support/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora::testing {

// Drives the management dialogs through their named controls. Texts are compared as UTF-8.

template <typename T> T* Child(const QWidget* parent, const char* name) {
    // findChild searches all descendants for the object name; a missing control is reported as a
    // failure naming it.
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

// Row texts in display order, so tests can compare the list's order as well as its contents.
inline std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.push_back(list->item(row)->text().toStdString());
    }
    return texts;
}

// Item texts in index order, including items not currently chosen.
inline std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> texts;
    for (int index = 0; index < box->count(); ++index) {
        texts.push_back(box->itemText(index).toStdString());
    }
    return texts;
}

// Clicks the row showing `text`, as the user does.
inline void ClickRow(QListWidget* list, const char* text, bool twice = false) {
    // Exactly one row must show the text; no match and duplicates both fail.
    const auto found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    // Scrolling first keeps the row inside the viewport, so the click at its centre lands on it.
    list->scrollToItem(found.front());
    const QPoint centre = list->visualItemRect(found.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (twice) {
        // With `twice`, a double click follows the single click, as with a real double click.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
}

inline void Choose(QComboBox* box, const char* text) {
    const int index = box->findText(QString::fromUtf8(text), Qt::MatchExactly);
    ASSERT_GE(index, 0) << text;
    // setCurrentIndex emits the box's currentIndexChanged signal, so the owner reacts as it would
    // to a user pick.
    box->setCurrentIndex(index);
}

inline void Click(QAbstractButton* button) {
    // A disabled button would ignore the click silently, so clicking one fails the test instead.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void TypeInto(QLineEdit* field, const char* text) {
    // Selecting all and deleting replaces any existing text; the new text then arrives key by key,
    // so each change triggers the field's edit handling.
    field->selectAll();
    field->del();
    QTest::keyClicks(field, QString::fromUtf8(text));
}

// Every window a test opened is closed when it ends.
inline void ExpectNoWindowLeft() {
    // Windows that remain merely hidden are allowed; only visible ones fail.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    }
}

} // namespace quantora::testing
