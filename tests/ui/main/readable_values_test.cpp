/*
 * Checks the shipped categories at the window's saved 561 by 385 size with split results: every
 * visible result value must fit its column. A name too wide for its column must show as name and
 * value in a tooltip, while a name that fits shows none. The fixture copies the built default.dat
 * and writes settings that open the category given by the test parameter. VisibleRows pairs each
 * on-screen row of List2 with the window's result value at the same index and with the delegate's
 * column split.
 */
#include "support/window_probe.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/unit_list_delegate.h"

#include <QAction>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The shipped units at the window's design size with Show All Results.
class ReadableValuesTest : public testing::MainWindowFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    ReadableValuesTest() {
        fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / "default.dat", folder_ / "default.dat");
        WriteSettings(std::string("[general]\nsplit=1\nsave=1\nleft=0\ntop=0\nwidth=561\n"
                                  "height=385\nAktualCate=") +
                      GetParam() + "\n");
    }

    // The rows the user sees and how the list draws them.
    struct Row {
        QRect rect;
        QString name;
        QString value;
        UnitListDelegate::Columns columns;
    };
    std::vector<Row> VisibleRows() {
        UnitListWidget* list = List2();
        const QFontMetrics metrics(list->font());
        // The widest value is measured once and every row's columns are derived from it, as the
        // list draws them.
        const int widest = list->Delegate().MeasureValues(metrics);
        std::vector<Row> rows;
        for (int row = 0; row < list->count(); ++row) {
            const QRect rect = list->visualItemRect(list->item(row));
            // Rows scrolled out of the viewport are skipped; the row index still selects the
            // matching result value.
            if (!list->viewport()->rect().intersects(rect)) {
                continue;
            }
            rows.push_back(
                {rect, list->item(row)->text(),
                 testing::WindowProbe::ResultValues(*window_)[static_cast<std::size_t>(row)],
                 UnitListDelegate::ColumnsOf(rect, widest)});
        }
        return rows;
    }

    std::string TooltipAt(const QRect& rect) {
        QToolTip::hideText();
        // Any tooltip from the previous row is hidden and awaited for up to two seconds, so it
        // cannot be read as this row's.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        UnitListWidget* list = List2();
        const QPoint at = rect.center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        // An empty string stands for no tooltip shown.
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
};

TEST_P(ReadableValuesTest, NoValueIsCutAndCutNamesShowWholeInATooltip) {
    TForm1& window = Start();
    ASSERT_EQ(window.size(), QSize(561, 385));
    ASSERT_TRUE(testing::WindowProbe::Settings(window).split);
    Type("1");
    QApplication::processEvents();
    const QFontMetrics metrics(List2()->font());
    const std::vector<Row> rows = VisibleRows();
    // At least eight visible rows keep the check from passing on an almost empty list.
    ASSERT_GE(rows.size(), 8u);
    int namesCut = 0;
    for (const Row& row : rows) {
        ASSERT_FALSE(row.value.isEmpty()) << row.name.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(row.value), row.columns.value.width())
            << row.name.toStdString() << " = " << row.value.toStdString();
        if (metrics.horizontalAdvance(row.name) > row.columns.name.width()) {
            ++namesCut;
            EXPECT_EQ(TooltipAt(row.rect),
                      (row.name + QLatin1String(": ") + row.value).toStdString());
        }
    }
    // A row shown whole needs no tooltip.
    for (const Row& row : rows) {
        // Only the first row that fits is probed, then the loop stops.
        if (metrics.horizontalAdvance(row.name) <= row.columns.name.width()) {
            EXPECT_EQ(TooltipAt(row.rect), "") << row.name.toStdString();
            break;
        }
    }
    RecordProperty("names_cut", namesCut);
}

INSTANTIATE_TEST_SUITE_P(Categories, ReadableValuesTest, ::testing::Values("Length", "Volume"));

} // namespace
} // namespace quantora
