#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace quantora {

// The dialogs list database names. Each item keeps the name's own bytes beside its text, so a
// name travels back to the database exactly as it came, whatever the text shows.

// Names in alphabetical order for the user's language, ignoring letter case; DisplayOrder gives
// the positions of the names in that order (equal names keep theirs).
std::vector<std::string> SortedForDisplay(std::vector<std::string> names);
std::vector<std::size_t> DisplayOrder(const std::vector<std::string>& names);

void AddNameItem(QListWidget* list, const std::string& name);
void AddNameItem(QComboBox* box, const std::string& name);
std::string NameOfItem(const QListWidgetItem* item);
std::string NameOfItem(const QComboBox* box, int index);
// The index of a name (exact), or -1.
int RowOfName(const QComboBox* box, std::string_view name);

// The name of the list's selected item, or empty when none is selected.
std::string SelectedName(const QListWidget* list);

// The distance a child dialog is shifted right and down from its owner: the height of a window
// caption and of a dialog frame.
int ChildDialogOffset(const QWidget* widget);

// Centres a top-level widget on the screen it is on.
void CentreOnScreen(QWidget* widget);

} // namespace quantora
