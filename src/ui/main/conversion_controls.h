#pragma once

#include "core/window/input_row_layout.h"

#include <memory>
#include <string>
#include <string_view>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QString;
class QWidget;

namespace quantora {

class CategoryTabBar;
class SampleNameList;
class UnitListWidget;
class tfont2;

// The controls of the window's client area, named as the tests and the rest of the program know
// them: the category tabs `TabControl1` around the quantity `Edit1`, the arrow `Image1` and the
// result `Edit2`; below them the pressure choices `ComboBox1` and `ComboBox2`, the unit lists
// `ListBox1` and `ListBox2` and the numbers hint `Label1`. They are placed by the input row's
// layout arithmetic for the client area and the current category, and take the fonts of the
// settings. The window connects their signals; the client area, the quantity, the result and
// the unit lists report their events to the window's event filter.
class ConversionControls {
public:
    explicit ConversionControls(QMainWindow& window);
    ~ConversionControls();
    ConversionControls(const ConversionControls&) = delete;
    ConversionControls& operator=(const ConversionControls&) = delete;

    // Places every control for the client area as it is now and the category named.
    void Arrange(std::string_view category);
    // Places the lists for another category; the client area has kept its size.
    void ArrangeLists(std::string_view category);
    // The quantity, the result, the lists and the pressure choices in `fields`; the tabs in
    // `tabs`. A font without a colour of its own takes the palette's text colour.
    void ApplyFonts(const tfont2& fields, const tfont2& tabs);
    // The output list with the value column beside the names, or names alone.
    void SetOutputTwoColumns(bool on);
    // Scrolls the output list to its row `lowestOutput` (none when negative) and the input
    // list to its lowest selected row.
    void ScrollToSelection(int lowestOutput);
    // Each list scrolled to its focused row if selected, else to its lowest selected row.
    void ScrollSelectionIntoView();
    // The line under the quantity and the result that explains the conversion: shown or not,
    // and its text. The lists give it room for two lines, more when its text needs them.
    void ShowExplanation(bool on);
    void SetExplanation(const QString& text);
    // The quantity field shows this code page 1252 text.
    void SetQuantity(const std::string& text);
    // The character test of the database's names through a real list of this toolkit.
    SampleNameList& NameTest() { return *nameTest_; }

    QFrame* Panel1 = nullptr;
    QWidget* TabControl1 = nullptr;
    CategoryTabBar* Tabs = nullptr; // "TabControl1Tabs"
    QWidget* Panel3 = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Image1 = nullptr;
    UnitListWidget* ListBox1 = nullptr;
    UnitListWidget* ListBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* ExplanationLabel = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;

private:
    void CreateInputRow();
    void CreateUnitLists();
    void ApplyLayout();
    // Splits the pane between the input row, the explanation and the lists.
    void PlaceRows();
    int ExplanationHeight() const;
    int ExplanationWidth() const;
    bool ExplanationFitsTwoLines() const;

    QMainWindow& window_;
    QFrame* tabPane_ = nullptr;
    // The hidden list through which the database's names are tested.
    QListWidget* ListBox3 = nullptr;
    std::unique_ptr<SampleNameList> nameTest_;
    InputRowMetrics metrics_;
    InputRowLayout layout_;
};

} // namespace quantora
