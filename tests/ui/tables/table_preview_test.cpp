/*
 * Opens the print preview on made-up conversion tables and checks its page count and paging
 * controls. It also checks that cancelling the print dialog from its Print button leaves it as it
 * was, and how it stores and restores its size and maximised state in the settings record. Each
 * test builds the preview with Open(rows) from a TableOf table. TearDown destroys the preview,
 * then checks that no top-level window is still visible.
 */
#include "ui/tables/table_preview_dialog.h"

#include "core/settings/settings_record.h"
#include "support/modal_answers.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quantora {
namespace {

// A table of `rows` made-up rows on landscape paper (thirty rows a page).
ConversionTable TableOf(int rows) {
    // Ten header columns with only the first named. Each row gets its number as the first cell and
    // single spaces in the other nine, so every row has exactly ten cells.
    ConversionTable table;
    table.Category = "Length";
    table.Version = kTableVersionText;
    table.Headers.resize(10, WrappedHeader{{" "}});
    table.Headers[0] = WrappedHeader{{"meter"}};
    for (int i = 0; i < rows; ++i) {
        table.Rows.push_back({"unit " + std::to_string(i + 1), {std::to_string(i + 1)}});
        table.Rows.back().Cells.resize(10, " ");
    }
    return table;
}

class TablePreviewTest : public ::testing::Test {
protected:
    void TearDown() override {
        preview_.reset();
        const QWidgetList left = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                                 [](const QWidget* widget) { return widget->isVisible(); }));
    }

    TablePreview& Open(int rows) {
        preview_ = std::make_unique<TablePreview>(TableOf(rows), settings_, prompts_);
        preview_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview_.get()));
        return *preview_;
    }
    void Close() {
        Find<QPushButton>("Close1")->click();
        // Destroys the preview after its Close button, so a later Open builds a new one from the
        // settings that the close wrote.
        preview_.reset();
    }

    template <typename T> T* Find(const char* name) {
        T* found = preview_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string State() {
        return Find<QLabel>("StatusLine1")->text().toStdString() +
               (Find<QPushButton>("PrevPage1")->isEnabled() ? " prev" : "") +
               (Find<QPushButton>("NextPage1")->isEnabled() ? " next" : "");
    }

    SettingsRecord settings_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<TablePreview> preview_;
};

TEST_F(TablePreviewTest, AOnePageTableHasNoPagesToTurn) {
    Open(30);
    EXPECT_EQ(preview_->windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(State(), "Page  1/1");
}

TEST_F(TablePreviewTest, PagesTurnUpToTheLastAndBack) {
    Open(61); // thirty, thirty and one
    EXPECT_EQ(State(), "Page  1/3 next");
    Find<QPushButton>("NextPage1")->click();
    EXPECT_EQ(State(), "Page  2/3 prev next");
    // PageDown turns pages as the Next button does; on the last page it does nothing more.
    QTest::keyClick(preview_.get(), Qt::Key_PageDown);
    EXPECT_EQ(State(), "Page  3/3 prev");
    QTest::keyClick(preview_.get(), Qt::Key_PageDown);
    EXPECT_EQ(State(), "Page  3/3 prev");
    Find<QPushButton>("PrevPage1")->click();
    Find<QPushButton>("PrevPage1")->click();
    EXPECT_EQ(State(), "Page  1/3 next");
}

TEST_F(TablePreviewTest, PrintAsksForThePrinterFirst) {
    Open(1);
    const std::string before = State();
    bool asked = false;
    // Cancelling the print dialog must leave the preview open on the same page and show no prompt.
    testing::OnNextModal([&asked](QDialog& dialog) {
        asked = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        dialog.reject();
    });
    Find<QPushButton>("Print1")->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(preview_->isVisible());
}

TEST_F(TablePreviewTest, OpensWhereItWasClosed) {
    settings_.premaximized = false;
    settings_.preleft = 40;
    settings_.pretop = 30;
    settings_.prewidth = 700;
    settings_.preheight = 500;
    Open(1);
    EXPECT_FALSE(preview_->isMaximized());
    // The stored width and height are applied when the preview opens unmaximised.
    EXPECT_EQ(preview_->size(), QSize(700, 500));
    preview_->resize(640, 480);
    Close();
    EXPECT_FALSE(settings_.premaximized);
    EXPECT_EQ(settings_.prewidth, 640);
    EXPECT_EQ(settings_.preheight, 480);

    // Closed maximised, it opens maximised; the size it had before stays stored.
    Open(1);
    preview_->showMaximized();
    // The short wait lets the window system apply the maximised state before it is checked.
    QTest::qWait(10);
    ASSERT_TRUE(preview_->isMaximized());
    Close();
    EXPECT_TRUE(settings_.premaximized);
    // Closing maximised stores only the flag; prewidth keeps the 640 stored by the earlier
    // normal-size close.
    EXPECT_EQ(settings_.prewidth, 640);
    Open(1);
    EXPECT_TRUE(preview_->isMaximized());
    // Closing from the window's own close button stores just the same.
    preview_->showNormal();
    // close() ends the window as its title-bar button would rather than through Close1, and still
    // stores the state, here unmaximised after showNormal.
    preview_->close();
    EXPECT_FALSE(settings_.premaximized);
}

} // namespace
} // namespace quantora
