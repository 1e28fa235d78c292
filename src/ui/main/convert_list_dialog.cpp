#include "ui/main/convert_list_dialog.h"

#include "core/text/cp1252.h"
#include "ui/common/button_column.h"
#include "ui/common/text_boundary.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quantora {
namespace {

// How long one slice of a long list may keep the event loop waiting.
constexpr qint64 kSliceMilliseconds = 12;
// Beyond so many changed results, filling the column anew is quicker than replacing each.
constexpr std::size_t kMostLinesReplaced = 200;

QPlainTextEdit* MakeColumn(QWidget* owner, const char* name, bool readOnly) {
    auto* column = new QPlainTextEdit(owner);
    column->setObjectName(QLatin1String(name));
    column->setReadOnly(readOnly);
    column->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->setTabChangesFocus(true);
    // Line i of one column stands beside line i of the other only while both viewports are
    // equally tall, so both keep their horizontal scroll bar whether it is needed or not.
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return column;
}

} // namespace

ConvertListDialog::ConvertListDialog(UnitsDatabase& database, const SettingsRecord& settings,
                                     std::string_view inputUnit, std::string_view outputUnit,
                                     NumberLocale locale, QWidget* parent)
    : QDialog(parent), list_(database, settings, settings.AktualCate, locale) {
    setObjectName(QStringLiteral("ConvertListDialog"));
    setWindowTitle(QStringLiteral("Convert List"));

    auto* categoryCaption = new QLabel(QStringLiteral("Category:"), this);
    auto* category = new QLabel(FromCp1252(list_.Category()), this);
    category->setObjectName(QStringLiteral("CategoryLabel"));
    category->setTextInteractionFlags(Qt::TextSelectableByMouse);

    inputBox_ = new QComboBox(this);
    inputBox_->setObjectName(QStringLiteral("InputUnitBox"));
    outputBox_ = new QComboBox(this);
    outputBox_->setObjectName(QStringLiteral("OutputUnitBox"));
    for (const std::string& unit : list_.Units()) {
        inputBox_->addItem(FromCp1252(unit));
        outputBox_->addItem(FromCp1252(unit));
    }
    inputBox_->setCurrentIndex(std::max(list_.FindUnit(inputUnit), 0));
    outputBox_->setCurrentIndex(std::max(list_.FindUnit(outputUnit), 0));
    auto* inputCaption = new QLabel(QStringLiteral("&Input unit:"), this);
    inputCaption->setBuddy(inputBox_);
    auto* outputCaption = new QLabel(QStringLiteral("&Output unit:"), this);
    outputCaption->setBuddy(outputBox_);

    quantities_ = MakeColumn(this, "QuantityList", false);
    results_ = MakeColumn(this, "ResultList", true);
    // The quantities' scroll bar moves both columns; the results have none of their own.
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setUndoRedoEnabled(false);
    auto* quantitiesCaption = new QLabel(QStringLiteral("&Quantities, one a line:"), this);
    quantitiesCaption->setBuddy(quantities_);
    auto* resultsCaption = new QLabel(QStringLiteral("Results:"), this);

    const ButtonColumn buttons = MakeButtonColumn(this, {{"Copy &Results", "CopyResultsButton"},
                                                         {"Copy &Both", "CopyBothButton"},
                                                         {"&Close", "CloseButton"}});

    auto* grid = new QGridLayout;
    grid->addWidget(categoryCaption, 0, 0);
    grid->addWidget(category, 0, 1);
    grid->addWidget(inputCaption, 1, 0);
    grid->addWidget(inputBox_, 1, 1);
    grid->addWidget(outputCaption, 2, 0);
    grid->addWidget(outputBox_, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* columns = new QGridLayout;
    columns->addWidget(quantitiesCaption, 0, 0);
    columns->addWidget(resultsCaption, 0, 1);
    columns->addWidget(quantities_, 1, 0);
    columns->addWidget(results_, 1, 1);
    columns->setColumnStretch(0, 2);
    columns->setColumnStretch(1, 3);
    columns->setRowStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(columns, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons.layout);
    resize(620, 440);

    ConnectSignals(buttons);
    list_.SetUnits(inputBox_->currentIndex(), outputBox_->currentIndex());
    quantities_->setFocus();
}

// The units, the quantities, the scrolling of both columns and the buttons.
void ConvertListDialog::ConnectSignals(const ButtonColumn& buttons) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ConvertListDialog::ConvertSlice);
    connect(inputBox_, &QComboBox::currentIndexChanged, this, &ConvertListDialog::UnitsChanged);
    connect(outputBox_, &QComboBox::currentIndexChanged, this, &ConvertListDialog::UnitsChanged);
    connect(quantities_, &QPlainTextEdit::textChanged, this, &ConvertListDialog::QuantitiesChanged);
    connect(quantities_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ConvertListDialog::FollowScroll);
    connect(results_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // New results start at their top; the quantities stay where the user is.
        if (!showingResults_) {
            quantities_->verticalScrollBar()->setValue(value);
        }
    });
    connect(buttons.buttons[0], &QPushButton::clicked, this, &ConvertListDialog::CopyResults);
    connect(buttons.buttons[1], &QPushButton::clicked, this, &ConvertListDialog::CopyBoth);
    connect(buttons.buttons[2], &QPushButton::clicked, this, &QDialog::reject);
}

void ConvertListDialog::Run(QWidget& window, UnitsDatabase& database,
                            const SettingsRecord& settings, const ConversionView& view,
                            NumberLocale locale) {
    const ListUnits units = ListUnitsOf(view, database, settings.AktualCate);
    ConvertListDialog dialog(database, settings, units.input, units.output, locale, &window);
    dialog.exec();
}

void ConvertListDialog::UnitsChanged() {
    list_.SetUnits(inputBox_->currentIndex(), outputBox_->currentIndex());
    next_ = 0;
    converted_.clear();
    timer_.start();
}

void ConvertListDialog::QuantitiesChanged() {
    text_ = ToCp1252(quantities_->toPlainText());
    lines_ = SplitLines(text_);
    // Lines that did not change are answered from what the list keeps, so starting over is
    // cheap when one line of a long list is edited.
    next_ = 0;
    converted_.clear();
    converted_.reserve(lines_.size());
    timer_.start();
}

void ConvertListDialog::ConvertSlice() {
    QElapsedTimer slice;
    slice.start();
    while (next_ < lines_.size()) {
        converted_.push_back(list_.Convert(lines_[next_]));
        ++next_;
        // The clock is read every few lines only: a line converts in microseconds.
        if (next_ % 64 == 0 && slice.elapsed() >= kSliceMilliseconds) {
            timer_.start();
            return;
        }
    }
    ShowResults();
}

void ConvertListDialog::FinishNow() {
    if (next_ < lines_.size() || timer_.isActive()) {
        timer_.stop();
        while (next_ < lines_.size()) {
            converted_.push_back(list_.Convert(lines_[next_]));
            ++next_;
        }
        ShowResults();
    }
}

void ConvertListDialog::ShowResults() {
    // A quantity column that ends in a line end shows an empty last line; the results show it
    // too, so that both columns scroll equally far.
    const bool emptyLastLine = !text_.empty() && (text_.back() == '\n' || text_.back() == '\r');
    // An edit changes a line or a few: those results are replaced where they stand, which costs
    // little however long the list, and leaves the column where it is. Anything else fills the
    // column anew.
    const bool sameLines =
        shown_.size() == converted_.size() && shownEmptyLastLine_ == emptyLastLine;
    std::vector<std::size_t> changed;
    for (std::size_t line = 0; sameLines && line < converted_.size(); ++line) {
        if (shown_[line] != converted_[line] && changed.size() <= kMostLinesReplaced) {
            changed.push_back(line);
        }
    }
    showingResults_ = true;
    if (sameLines && changed.size() <= kMostLinesReplaced) {
        for (const std::size_t line : changed) {
            QTextCursor cursor(results_->document()->findBlockByNumber(static_cast<int>(line)));
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(FromCp1252(converted_[line]));
        }
    } else {
        QString shown = FromCp1252(ResultsText(converted_));
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (emptyLastLine) {
            shown += QLatin1Char('\n');
        }
        results_->setPlainText(shown);
    }
    showingResults_ = false;
    shown_ = converted_;
    shownEmptyLastLine_ = emptyLastLine;
    FollowScroll(quantities_->verticalScrollBar()->value());
}

void ConvertListDialog::CopyResults() {
    FinishNow();
    QApplication::clipboard()->setText(FromCp1252(ResultsText(converted_)));
}

void ConvertListDialog::CopyBoth() {
    FinishNow();
    // The quantities go back as typed: a character the engine's code page cannot hold was read
    // as "?", but the user's own text keeps it.
    const std::string typed = quantities_->toPlainText().toStdString();
    std::vector<std::string> results;
    results.reserve(converted_.size());
    for (const std::string& result : converted_) {
        results.push_back(Cp1252ToUtf8(result));
    }
    QApplication::clipboard()->setText(
        QString::fromStdString(QuantitiesAndResultsText(SplitLines(typed), results)));
}

void ConvertListDialog::FollowScroll(int value) {
    results_->verticalScrollBar()->setValue(value);
}

} // namespace quantora
