#include "ui/manage/name_items.h"

#include "ui/common/text_boundary.h"

#include <QByteArray>
#include <QCollator>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace quantora {
namespace {

QByteArray Bytes(const std::string& name) {
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::string FromBytes(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::vector<std::size_t> DisplayOrder(const std::vector<std::string>& names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        // Folded first: without a language (the C locale) the collator compares code points
        // and would put every capital before every small letter.
        keys.push_back(collator.sortKey(FromCp1252(name).toCaseFolded()));
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    return order;
}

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
    auto* item = new QListWidgetItem(FromCp1252(name), list);
    item->setData(Qt::UserRole, Bytes(name));
}

void AddNameItem(QComboBox* box, const std::string& name) {
    box->addItem(FromCp1252(name), Bytes(name));
}

std::string NameOfItem(const QListWidgetItem* item) {
    return item != nullptr ? FromBytes(item->data(Qt::UserRole)) : std::string();
}

std::string NameOfItem(const QComboBox* box, int index) {
    return index >= 0 && index < box->count() ? FromBytes(box->itemData(index)) : std::string();
}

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
