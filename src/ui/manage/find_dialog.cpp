/*
 * Builds the list of find entries once when the dialog opens, sorts it into display order and
 * keeps a QString for each entry. Every edit of the search field, and every change of search
 * style, reruns FilterFindEntries and replaces the match list. matches_ is kept in the list's row
 * order and points into entries_ by index, so GoClick maps the selected row back to its entry and
 * stores it in target_ before accepting. Arrow and page keys typed in the search field are caught
 * by the event filter and move the list's current row, so one field serves for typing and
 * browsing. The start-only choice is written to settings_.pgsdl5sort as soon as it changes.
 */
#include "ui/manage/find_dialog.h"

#include "core/settings/settings_record.h"
#include "ui/common/text_boundary.h"
#include "ui/manage/name_items.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quantora {

FindDialog::FindDialog(UnitsDatabase& database, SettingsRecord& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find"));

    BuildEntries(database);

    auto* searchLabel =
        new QLabel(QStringLiteral("Type all or part of a Unit or a Category Name"), this);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    searchLabel->setBuddy(SearchEdit);
    auto* matchesLabel = new QLabel(QStringLiteral("Possible Matches"), this);
    MatchList = new QListWidget(this);
    MatchList->setObjectName(QStringLiteral("MatchList"));
    MatchList->setSelectionMode(QAbstractItemView::SingleSelection);
    MatchList->setUniformItemSizes(true);
    matchesLabel->setBuddy(MatchList);

    auto* style = new QGroupBox(QStringLiteral("Search Style"), this);
    EntireStringsButton = new QRadioButton(QStringLiteral("Search &Entire Strings"), style);
    EntireStringsButton->setObjectName(QStringLiteral("EntireStringsButton"));
    StartOnlyButton = new QRadioButton(QStringLiteral("Search &Start of Strings Only"), style);
    StartOnlyButton->setObjectName(QStringLiteral("StartOnlyButton"));
    auto* styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(EntireStringsButton);
    styleLayout->addWidget(StartOnlyButton);

    GoButton = new QPushButton(QStringLiteral("&Go"), this);
    GoButton->setObjectName(QStringLiteral("GoButton"));
    GoButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(GoButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(searchLabel, 0, 0);
    layout->addWidget(SearchEdit, 1, 0);
    layout->addWidget(matchesLabel, 2, 0);
    layout->addWidget(MatchList, 3, 0, 2, 1);
    layout->addLayout(buttons, 1, 1, 3, 1);
    layout->addWidget(style, 4, 1, Qt::AlignBottom);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);
    resize(520, 360);

    (settings_.pgsdl5sort ? StartOnlyButton : EntireStringsButton)->setChecked(true);
    // Connected after the initial radio choice, so opening the dialog neither writes the setting
    // nor filters an extra time.
    connect(SearchEdit, &QLineEdit::textChanged, this, &FindDialog::Filter);
    // Key presses in the search field reach eventFilter first.
    SearchEdit->installEventFilter(this);
    // Only one button's toggled signal is connected. The two buttons are exclusive within one
    // group box, so every switch toggles this one, and StyleChanged runs once per switch.
    connect(EntireStringsButton, &QRadioButton::toggled, this, &FindDialog::StyleChanged);
    connect(MatchList, &QListWidget::itemSelectionChanged, this, &FindDialog::UpdateGoButton);
    // A double click on empty space can leave nothing selected, hence the check.
    connect(MatchList, &QListWidget::itemDoubleClicked, this, [this] {
        if (!MatchList->selectedItems().isEmpty()) {
            GoClick();
        }
    });
    connect(GoButton, &QPushButton::clicked, this, &FindDialog::GoClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the list for the initial empty search text.
    Filter();
    SearchEdit->setFocus(Qt::OtherFocusReason);
}

// The entries, built and sorted once per opening.
void FindDialog::BuildEntries(UnitsDatabase& database) {
    entries_ = BuildFindEntries(database);
    std::vector<std::string> displays;
    displays.reserve(entries_.size());
    for (const FindEntry& entry : entries_) {
        displays.push_back(entry.Display);
    }
    // DisplayOrder gives entry indexes in display order; rank inverts that, so rank[i] is the
    // position of entry i. For example, order {2,0,1} gives rank {1,2,0}.
    const std::vector<std::size_t> order = DisplayOrder(displays);
    std::vector<std::size_t> rank(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = i;
    }
    // The comparator receives entry indexes and orders them by their rank.
    SortFindEntries(entries_, [&rank](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
    // Built after sorting, so texts_[i] belongs to entries_[i], the index that Filter uses through
    // match.Entry.
    texts_.reserve(static_cast<qsizetype>(entries_.size()));
    for (const FindEntry& entry : entries_) {
        texts_.push_back(FromCp1252(entry.Display));
    }
}

void FindDialog::StyleChanged() {
    settings_.pgsdl5sort = StartOnlyButton->isChecked();
    Filter();
}

void FindDialog::Filter() {
    // The search text is converted to the same code page as the entries before matching.
    matches_ =
        FilterFindEntries(entries_, ToCp1252(SearchEdit->text()), StartOnlyButton->isChecked());
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(matches_.size()));
    for (const FindMatch& match : matches_) {
        const FindEntry& entry = entries_[match.Entry];
        // A unit found under a symbol or other name shows that name beside its own.
        shown.push_back(match.FoundUnder.empty() ? texts_[static_cast<qsizetype>(match.Entry)]
                                                 : FromCp1252(FindMatchText(entry, match)));
    }
    // Repainting is held off during the clear and refill, so the list is drawn once rather than
    // once per item.
    MatchList->setUpdatesEnabled(false);
    MatchList->clear();
    MatchList->addItems(shown);
    // The first match is chosen at once, so Enter goes there without a look at the list.
    if (MatchList->count() > 0) {
        MatchList->setCurrentRow(0);
    }
    MatchList->setUpdatesEnabled(true);
    UpdateGoButton();
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        // The arrows walk the matches while the typing stays in the search field.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int count = MatchList->count();
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_PageDown:
            // One page is the list height divided by the row height, and at least 1. For example,
            // a 200-pixel list with 18-pixel rows steps 11 rows. The inner max stops a division by
            // zero or by a negative hint.
            step = std::max(MatchList->height() / std::max(MatchList->sizeHintForRow(0), 1), 1);
            break;
        case Qt::Key_PageUp:
            step = -std::max(MatchList->height() / std::max(MatchList->sizeHintForRow(0), 1), 1);
            break;
        default:
            break;
        }
        // Keys with modifiers go on to the line edit. An unmodified navigation key is swallowed
        // even when there are no matches.
        if (step != 0 && key->modifiers() == Qt::NoModifier) {
            if (count > 0) {
                // Clamped at both ends. With no current row, currentRow() is -1, so Down lands on
                // row 0 and Up also stays at row 0.
                const int row = std::clamp(MatchList->currentRow() + step, 0, count - 1);
                MatchList->setCurrentRow(row);
                MatchList->scrollToItem(MatchList->item(row));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::UpdateGoButton() {
    GoButton->setEnabled(!MatchList->selectedItems().isEmpty());
}

void FindDialog::GoClick() {
    const QList<QListWidgetItem*> selected = MatchList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = MatchList->row(selected.front());
    // Guards against a row that matches_ does not cover.
    if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) {
        return;
    }
    // target_ is set only here, so a cancelled dialog leaves it empty.
    target_ = entries_[matches_[static_cast<std::size_t>(row)].Entry];
    accept();
}

} // namespace quantora
