/*
 * Puts database names into Qt list and combo box items, reads them back, and orders names for
 * display. Each item shows the text FromCp1252 makes of the name, but keeps the name's own bytes
 * under Qt::UserRole, so NameOfItem returns exactly what AddNameItem was given. DisplayOrder
 * splits each name into runs of digits and other text and compares the runs in turn.
 * SortedForDisplay applies that order to the names themselves. The last two helpers place a dialog
 * relative to its owner or to its screen.
 */
#include "ui/manage/name_items.h"

#include "core/text/name_order.h"
#include "ui/common/text_boundary.h"

#include <QByteArray>
#include <QCollator>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace quantora {
namespace {

// The name's bytes as they are, with no text conversion; the explicit size keeps any embedded zero
// byte.
QByteArray Bytes(const std::string& name) {
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// The reverse of Bytes. A variant holding no byte array gives an empty string.
std::string FromBytes(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

// Each name is split and collated once, before sorting, and the sort then moves indices, so no
// comparison has to rebuild a key.
std::vector<std::size_t> DisplayOrder(const std::vector<std::string>& names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A name in runs: digits, compared by their value as in every sorted view of names, and
    // the text between them, compared as the user's language orders it.
    struct Run {
        bool digits = false;
        std::string number;
        std::optional<QCollatorSortKey> text;
    };
    std::vector<std::vector<Run>> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        std::vector<Run> runs;
        // Splits wherever ASCII digits and other characters meet; for example "Unit10b" gives the
        // runs "Unit", "10" and "b".
        std::size_t at = 0;
        while (at < name.size()) {
            const bool digits = name[at] >= '0' && name[at] <= '9';
            std::size_t end = at;
            while (end < name.size() && (name[end] >= '0' && name[end] <= '9') == digits) {
                ++end;
            }
            const std::string part = name.substr(at, end - at);
            // Folded first: without a language (the C locale) the collator compares code
            // points and would put every capital before every small letter.
            if (digits) {
                runs.push_back(Run{true, part, std::nullopt});
            } else {
                runs.push_back(Run{false, {}, collator.sortKey(FromCp1252(part).toCaseFolded())});
            }
            at = end;
        }
        keys.push_back(std::move(runs));
    }
    // Stops at the first pair of runs that differ. When one name's runs all match the start of the
    // other's, the shorter name comes first: "Foot" (runs "Foot") sorts before "Foot2" (runs
    // "Foot", "2").
    const auto less = [&keys](std::size_t a, std::size_t b) {
        const std::vector<Run>& x = keys[a];
        const std::vector<Run>& y = keys[b];
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            int order = 0;
            if (x[i].digits && y[i].digits) {
                order = CompareDigitRuns(x[i].number, y[i].number);
            } else if (x[i].digits != y[i].digits) {
                order = x[i].digits ? -1 : 1; // a number before a word, as in the lists
            } else {
                // Both runs are text here, so both optionals hold a key.
                order = x[i].text->compare(*y[i].text);
            }
            if (order != 0) {
                return order < 0;
            }
        }
        return x.size() < y.size();
    };
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Keys that compare equal keep their input order; "Metre" and "metre" are one example, since
    // both are case-folded.
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

// Taken by value so each string can be moved out. Every index occurs once in the order, so no
// string is moved twice.
std::vector<std::string> SortedForDisplay(std::vector<std::string> names) {
    const std::vector<std::size_t> order = DisplayOrder(names);
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(names[index]));
    }
    return sorted;
}

void AddNameItem(QListWidget* list, const std::string& name) {
    // Giving the list as parent appends the item, and the list takes ownership of it.
    auto* item = new QListWidgetItem(FromCp1252(name), list);
    item->setData(Qt::UserRole, Bytes(name));
}

void AddNameItem(QComboBox* box, const std::string& name) {
    box->addItem(FromCp1252(name), Bytes(name));
}

std::string NameOfItem(const QListWidgetItem* item) {
    return item != nullptr ? FromBytes(item->data(Qt::UserRole)) : std::string();
}

// Any index outside the box gives an empty string, including the -1 of an empty box or of no
// current item.
std::string NameOfItem(const QComboBox* box, int index) {
    return index >= 0 && index < box->count() ? FromBytes(box->itemData(index)) : std::string();
}

// Compares bytes, not the displayed text; if a name occurs twice, the first index wins.
int RowOfName(const QComboBox* box, std::string_view name) {
    for (int index = 0; index < box->count(); ++index) {
        if (NameOfItem(box, index) == name) {
            return index;
        }
    }
    return -1;
}

std::string SelectedName(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? std::string() : NameOfItem(selected.front());
}

int ChildDialogOffset(const QWidget* widget) {
    const QStyle* style = widget->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, widget) +
           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
}

// Falls back to the primary screen when the widget has no screen yet. With no screen at all, the
// widget stays where it is. The frame is centred, title bar included, not just the client area.
void CentreOnScreen(QWidget* widget) {
    const QScreen* screen = widget->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QRect frame = widget->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget->move(frame.topLeft());
}

} // namespace quantora
