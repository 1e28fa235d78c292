#pragma once

#include "core/engine/number_locale.h"
#include "core/settings/tfont2.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quantora {

class IniStore;
class StartupEntry;
struct SettingsRecord;

// Which groups of settings the user touched in the Preferences dialog. A group counts as
// changed when its control was clicked, even if the value ended where it started; the main
// window re-applies exactly these groups.
struct PreferencesChanges {
    bool categoryTabs = false;
    bool toolbars = false;
    bool font = false; // either font
    bool font1 = false;
    bool font2 = false;
    bool unitSorting = false;
    bool showAllResults = false;
    bool tray = false;
    bool startUp = false;
    // What the user wants for the start-up entry (meaningful when startUp is set).
    bool runOnStartUp = false;
};

// The Preferences dialog: most user settings on four pages. While it is open only the result
// format (`ReNumber`, `ReDeciPlace`) changes, for the live preview; Cancel puts it back. OK
// copies every value back into the settings record, copies the fonts the user changed into
// the window's fonts and writes both fonts to the settings file, and reports the changed
// groups. The start-up entry is only read here: the owner makes it agree on OK.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(SettingsRecord& settings, tfont2& font1, tfont2& font2, IniStore& store,
                      const StartupEntry& startup, const NumberLocale& locale,
                      QWidget* parent = nullptr);

    // The groups changed; meaningful once the dialog closed with OK.
    const PreferencesChanges& Changes() const { return changes_; }

    // The sample text shown in each font.
    static constexpr const char* kFontSample = "ABCD abcd 1234567890";
    // The number the preview formats.
    static constexpr long double kPreviewNumber = 1234567.89987654321L;

    void accept() override;
    void reject() override;

private:
    QWidget* CreateGeneralPage();
    QWidget* CreateResultFormatPage();
    QWidget* CreateStringFormatPage();
    QWidget* CreateFontsPage();
    void Fill();

    void ResultFormatClick(int notation);
    void DecimalPlacesChange(int index);
    void UpdatePreview();
    void CalculatorClick();
    void BrowseClick();
    void ChangeFontClick(int which);
    void DefaultFontsClick();
    void ShowFontSample(QLabel* sample, const tfont2& font);

    SettingsRecord& settings_;
    tfont2& font1_;
    tfont2& font2_;
    IniStore& store_;
    const StartupEntry& startup_;
    NumberLocale locale_;

    // The result format as it was when the dialog had been filled, for Cancel.
    int rememberedNumber_ = 0;
    int rememberedPlaces_ = 0;
    // The fonts the samples show: what OK copies into the window's fonts.
    tfont2 sample1_;
    tfont2 sample2_;
    PreferencesChanges changes_;
    bool filled_ = false;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* ShowToolbar = nullptr;
    QCheckBox* ShowRecordbar = nullptr;
    QCheckBox* ShowCategoryTabs = nullptr;
    QCheckBox* SortUnits = nullptr;
    QCheckBox* RunOnStartUp = nullptr;
    QCheckBox* MinimizeToTray = nullptr;
    QCheckBox* SwopValue = nullptr;
    QCheckBox* ShowAllResults = nullptr;
    QRadioButton* DefaultCalculator = nullptr;
    QRadioButton* OtherCalculator = nullptr;
    QLineEdit* CalculatorPath = nullptr;
    QPushButton* BrowseCalculator = nullptr;
    QButtonGroup* resultFormats_ = nullptr;
    QComboBox* DecimalPlaces = nullptr;
    QLabel* Preview = nullptr;
    QButtonGroup* stringFormats_ = nullptr;
    QLabel* Font1Sample = nullptr;
    QLabel* Font2Sample = nullptr;
    QPushButton* ChangeFont1 = nullptr;
    QPushButton* ChangeFont2 = nullptr;
    QPushButton* DefaultFonts = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quantora
