/*
 * Builds conversion tables from the units database in the build folder and checks the PDF files
 * and print jobs made from them using the poppler tools pdfinfo, pdftotext and pdftoppm. Tests
 * that need pdfinfo skip when it is not installed. The database is read once for the whole suite
 * and shared through a static pointer. UnitsOf walks it by selecting a category and moving a unit
 * cursor, so each call changes the database's current category. PNG pictures of first pages are
 * written beside the PDFs under kArtefacts.
 */
#include "ui/tables/table_printout.h"

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/units_database.h"
#include "support/qt_application.h"
#include "support/temporary_folder.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The pictures of the first pages stay in the build folder for a person to look at.
const fs::path kArtefacts = fs::path(QUANTORA_BUILD_DIR) / "artefacts" / "tables";

class TablePrintoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loaded once for the suite from default.dat in the build folder and freed in
        // TearDownTestSuite.
        database_ = new UnitsDatabase;
        FileStream stream(fs::path(QUANTORA_BUILD_DIR) / "default.dat", FileStream::Mode::Read);
        ReadDatabaseFile(*database_, stream);
    }
    static void TearDownTestSuite() {
        delete database_;
        database_ = nullptr;
    }

    static std::vector<std::string> UnitsOf(const std::string& category) {
        std::vector<std::string> units;
        database_->SelectCategory(category);
        // Walks the category that SelectCategory made current, using the database's own unit
        // cursor.
        for (database_->FirstUnit(); database_->HasUnit(); database_->NextUnit()) {
            units.push_back(database_->CurrentUnitName());
        }
        return units;
    }

    // The first `rows` units of Length down the side, the first columns the paper holds across.
    static ConversionTable LengthTable(std::size_t rows, TablePaper paper) {
        const std::vector<std::string> units = UnitsOf("Length");
        EXPECT_GE(units.size(), rows);
        TableChoice choice;
        choice.Category = "Length";
        // Rows take the first rows units, or fewer if the category is shorter. Every unit is
        // offered as a column, and BuildConversionTable keeps as many as the paper holds: 10
        // landscape and 6 portrait, as the test below expects.
        choice.Rows.assign(units.begin(), units.begin() + std::min(rows, units.size()));
        choice.Columns.assign(units.begin(), units.end());
        choice.Paper = paper;
        return BuildConversionTable(*database_, choice, TableHeaderFont());
    }

    // Runs a poppler tool; empty when it is not installed.
    static QString Run(const QString& program, const QStringList& arguments) {
        // A missing program gives an empty string, so checks on its output fail without a process
        // being started.
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            return {};
        }
        QProcess process;
        process.start(program, arguments);
        // Waits up to 30 seconds; only standard output is returned, and standard error is dropped.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static std::string Field(const QString& info, const QString& name) {
        // Matches a line such as "Pages: 2" anywhere in the output and returns the value trimmed,
        // or an empty string when the field is absent.
        const QRegularExpression line(QStringLiteral("^") + name + QStringLiteral(":\\s*(.*)$"),
                                      QRegularExpression::MultilineOption);
        return line.match(info).captured(1).trimmed().toStdString();
    }

    static UnitsDatabase* database_;
    testing::TemporaryFolder folder_;
};

UnitsDatabase* TablePrintoutTest::database_ = nullptr;

// One paper case: the expected column count, the page count and pdfinfo's Page size text.
struct PdfCase {
    const char* name;
    TablePaper paper;
    int columns;
    int pages;
    const char* pageSize;
};

TEST_F(TablePrintoutTest, WritesPdfFilesOfTheRightPagesAndPaper) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    }
    fs::create_directories(kArtefacts);
    // Forty rows: thirty fit a landscape page, all of them a portrait one.
    for (const PdfCase& c :
         {PdfCase{"length-landscape", TablePaper::Horizontal, 10, 2, "842 x 595 pts (A4)"},
          PdfCase{"length-portrait", TablePaper::Vertical, 6, 1, "595 x 842 pts (A4)"}}) {
        SCOPED_TRACE(c.name);
        // Forty rows with the columns cut to the paper: 10 across landscape give two pages, and 6
        // across portrait give one.
        const ConversionTable table = LengthTable(40, c.paper);
        ASSERT_EQ(table.Rows.size(), 40u);
        ASSERT_EQ(table.Headers.size(), static_cast<std::size_t>(c.columns));
        const QString pdf = QString::fromStdString((kArtefacts / c.name).string() + ".pdf");
        ASSERT_TRUE(WriteTablePdf(table, pdf));

        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_EQ(Field(info, QStringLiteral("Pages")), std::to_string(c.pages));
        EXPECT_EQ(Field(info, QStringLiteral("Page size")), c.pageSize);
        // The document title is expected to name the category.
        EXPECT_EQ(Field(info, QStringLiteral("Title")), "Conversion table: Length");

        // The text of the first page: page header, column headers, rows, footer.
        const QString text =
            Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        for (const char* expected : {"Category", "Length", "Page", "Quantora v3.1"}) {
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
        }
        const std::vector<std::string> units = UnitsOf("Length");
        EXPECT_TRUE(text.contains(QString::fromStdString(units[0])));
        // Page followed by 1, as whole words, must appear exactly once in the first page's text.
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bPage\\s+1\\b"))), 1);

        // Its output is not checked; the PNG is kept for a person to look at, and nothing is
        // written when pdftoppm is missing.
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), pdf,
             QString::fromStdString((kArtefacts / c.name).string())});
    }
}

// The longest names of the shipped units wrap within their columns, and the header row grows
// to hold them on every page.
TEST_F(TablePrintoutTest, LongNamesWrapWithinTheirColumns) {
    std::string category;
    std::vector<std::string> longest;
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        const CategoryRecord& record = database_->CategoryAt(i);
        for (const UnitRecord& unit : record.Units) {
            // The strict greater-than keeps the first of several equally long names, so category
            // is the one holding the first longest name.
            if (longest.empty() || unit.Name.size() > longest.front().size()) {
                category = record.Name;
                longest = {unit.Name};
            }
        }
    }
    std::vector<std::string> names = UnitsOf(category);
    // stable_sort keeps database order among names of equal length; the six longest are kept,
    // which is as many columns as portrait paper holds.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    names.resize(std::min<std::size_t>(names.size(), 6));

    TableChoice choice;
    choice.Category = category;
    choice.Rows = names;
    choice.Columns = names;
    choice.Paper = TablePaper::Vertical;
    const HeaderFont font = TableHeaderFont();
    const ConversionTable table = BuildConversionTable(*database_, choice, font);
    // Wrapping onto more lines makes the header row taller than the layout's default height.
    EXPECT_GT(table.HeaderRowHeight(), TablePageLayout::kHeaderRowHeight);
    for (const WrappedHeader& header : table.Headers) {
        for (const std::string& line : header.Lines) {
            // Every wrapped line fits the column width in the header font, except lines of one or
            // two characters.
            EXPECT_TRUE(line.size() <= 2 || font.Width(line) <= table.Layout().ColumnWidth) << line;
        }
    }
    fs::create_directories(kArtefacts);
    const std::string base = (kArtefacts / "long-names-portrait").string();
    ASSERT_TRUE(WriteTablePdf(table, QString::fromStdString(base + ".pdf")));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
         QStringLiteral("-singlefile"), QString::fromStdString(base + ".pdf"),
         QString::fromStdString(base)});
}

// The copies the print dialog asks for are whole tables one after the other, and the printer
// is not asked to copy them once more.
TEST_F(TablePrintoutTest, PrintsTheCopiesTheDialogAskedFor) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    }
    const QString pdf = QString::fromStdString((folder_ / "copies.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Three copies of a two-page landscape table must give six pages in the file, and PrintTable
    // must set the printer's copy count back to 1 so the printer does not multiply them again.
    printer.setCopyCount(3);
    ASSERT_TRUE(PrintTable(printer, LengthTable(40, TablePaper::Horizontal)));
    EXPECT_EQ(printer.copyCount(), 1);
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(Field(info, QStringLiteral("Pages")), "6");
    EXPECT_EQ(Field(info, QStringLiteral("Page size")), "842 x 595 pts (A4)");
}

TEST_F(TablePrintoutTest, AFileThatCannotBeWrittenIsReported) {
    const ConversionTable table = LengthTable(3, TablePaper::Vertical);
    // The parent folder does not exist, so the file cannot be created and WriteTablePdf returns
    // false.
    EXPECT_FALSE(WriteTablePdf(
        table, QString::fromStdString((folder_ / "no such folder" / "table.pdf").string())));
}

} // namespace
} // namespace quantora
