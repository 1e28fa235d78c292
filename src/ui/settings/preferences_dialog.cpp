/*
 * Shows the program's preferences on four tab pages and writes them into the shared SettingsRecord
 * and font records. The constructor builds the pages and calls Fill, which loads the controls,
 * remembers the result format and decimal places, and clears the change marks. Choosing a result
 * format or a number of places writes settings_ at once so the preview can follow; reject restores
 * those two remembered values. accept copies the other controls into settings_, saves any changed
 * font through the store, and leaves in changes_ the groups the user touched. Font edits work on
 * the copies sample1_ and sample2_ until accept.
 */
#include "ui/settings/preferences_dialog.h"

#include "core/engine/result_formatter.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"
#include "platform/startup_entry.h"
#include "ui/common/text_boundary.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>
#include <utility>

namespace quantora {

namespace {

// Item i of the places box shows i places, so a box index and a stored count are the same number;
// 0 to 12 gives 13 items.
constexpr int kMostDecimalPlaces = 12;

// Returns the widget, so creating, naming and storing it fit in one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The box is created without a parent; adding it to a layout that is set on a widget makes that
// widget its parent.
QCheckBox* AddCheckBox(QLayout* layout, const char* caption, const char* name) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(caption)), name);
    layout->addWidget(box);
    return box;
}

// The radio buttons of one choice, numbered from 0 in the order given.
QButtonGroup* AddRadioButtons(QWidget* owner, QLayout* layout,
                              std::initializer_list<std::pair<const char*, const char*>> buttons) {
    // Owned by `owner`. The ids match the buttons' positions, so checkedId gives the chosen
    // position, or -1 when no button is checked.
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (const auto& [caption, name] : buttons) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(caption)), name);
        layout->addWidget(button);
        group->addButton(button, id++);
    }
    return group;
}

} // namespace

// sample1_ and sample2_ start from the two fonts; only accept copies them back into font1_ and
// font2_.
PreferencesDialog::PreferencesDialog(SettingsRecord& settings, tfont2& font1, tfont2& font2,
                                     IniStore& store, const StartupEntry& startup,
                                     const NumberLocale& locale, QWidget* parent)
    : QDialog(parent), settings_(settings), font1_(font1), font2_(font2), store_(store),
      startup_(startup), locale_(locale), sample1_(font1), sample2_(font2) {
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(CreateGeneralPage(), QStringLiteral("General"));
    PageControl1->addTab(CreateResultFormatPage(), QStringLiteral("Result Format"));
    PageControl1->addTab(CreateStringFormatPage(), QStringLiteral("String Format"));
    PageControl1->addTab(CreateFontsPage(), QStringLiteral("Fonts"));

    OkButton = Named(new QPushButton(QStringLiteral("OK")), "OkButton");
    // Makes Enter press OK.
    OkButton->setDefault(true);
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
    // These calls reach the overridden accept and reject, so their bookkeeping runs for the
    // buttons too.
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    // Runs after all four pages exist, because it sets controls on every page.
    Fill();
}

QWidget* PreferencesDialog::CreateGeneralPage() {
    auto* page = Named(new QWidget, "GeneralPage");

    auto* environment = new QGroupBox(QStringLiteral("Environment"));
    auto* environmentLayout = new QVBoxLayout(environment);
    ShowToolbar = AddCheckBox(environmentLayout, "Show &Toolbar", "ShowToolbar");
    ShowRecordbar = AddCheckBox(environmentLayout, "Show &Recordbar", "ShowRecordbar");
    ShowCategoryTabs =
        AddCheckBox(environmentLayout, "Show &Category Selection Index Tabs", "ShowCategoryTabs");
    SortUnits = AddCheckBox(environmentLayout, "Sort &Units in Alphabetical Order", "SortUnits");
    RunOnStartUp = AddCheckBox(environmentLayout, "Run on &Start Up", "RunOnStartUp");
    MinimizeToTray = AddCheckBox(environmentLayout, "&Minimize to Tray", "MinimizeToTray");

    auto* operation = new QGroupBox(QStringLiteral("Operation"));
    auto* operationLayout = new QVBoxLayout(operation);
    SwopValue = AddCheckBox(operationLayout, "Swop &Value by Invert Conversion", "SwopValue");
    ShowAllResults = AddCheckBox(operationLayout, "Show &All Results", "ShowAllResults");

    auto* calculator = new QGroupBox(QStringLiteral("Calculator Program"));
    auto* calculatorLayout = new QGridLayout(calculator);
    DefaultCalculator =
        Named(new QRadioButton(QStringLiteral("&Default Desktop Calculator")), "DefaultCalculator");
    OtherCalculator = Named(new QRadioButton(QStringLiteral("&Other Program:")), "OtherCalculator");
    CalculatorPath = Named(new QLineEdit, "CalculatorPath");
    BrowseCalculator = Named(new QPushButton(QStringLiteral("...")), "BrowseCalculator");
    BrowseCalculator->setToolTip(QStringLiteral("Browse"));
    calculatorLayout->addWidget(DefaultCalculator, 0, 0, 1, 3);
    calculatorLayout->addWidget(OtherCalculator, 1, 0);
    calculatorLayout->addWidget(CalculatorPath, 1, 1);
    calculatorLayout->addWidget(BrowseCalculator, 1, 2);
    // The path takes the room; the browse button is as narrow as its dots allow.
    calculatorLayout->setColumnStretch(1, 1);
    // Wide enough for about 24 average characters.
    CalculatorPath->setMinimumWidth(CalculatorPath->fontMetrics().averageCharWidth() * 24);
    // The dots' own width plus twice the line height as padding.
    BrowseCalculator->setMaximumWidth(
        BrowseCalculator->fontMetrics().horizontalAdvance(BrowseCalculator->text()) +
        BrowseCalculator->fontMetrics().height() * 2);
    BrowseCalculator->setAccessibleName(QStringLiteral("Browse"));
    // toggled fires both when DefaultCalculator is checked and when it is unchecked. Both radio
    // buttons share a parent and so exclude each other, which means this one connection sees every
    // change.
    connect(DefaultCalculator, &QRadioButton::toggled, this, &PreferencesDialog::CalculatorClick);
    connect(BrowseCalculator, &QPushButton::clicked, this, &PreferencesDialog::BrowseClick);

    // A mark is set by the user's click, whatever the box ends up showing.
    const auto mark = [this](QCheckBox* box, bool PreferencesChanges::*group) {
        connect(box, &QCheckBox::clicked, this, [this, group] { changes_.*group = true; });
    };
    mark(ShowToolbar, &PreferencesChanges::toolbars);
    mark(ShowRecordbar, &PreferencesChanges::toolbars);
    mark(ShowCategoryTabs, &PreferencesChanges::categoryTabs);
    mark(SortUnits, &PreferencesChanges::unitSorting);
    mark(RunOnStartUp, &PreferencesChanges::startUp);
    mark(MinimizeToTray, &PreferencesChanges::tray);
    mark(ShowAllResults, &PreferencesChanges::showAllResults);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(environment);
    layout->addWidget(operation);
    layout->addWidget(calculator);
    layout->addStretch();
    return page;
}

QWidget* PreferencesDialog::CreateResultFormatPage() {
    auto* page = Named(new QWidget, "ResultFormatPage");

    auto* format = new QGroupBox(QStringLiteral("Result Number Format"));
    auto* formatLayout = new QVBoxLayout(format);
    // The ids 0 to 3 are the values stored in ReNumber, with 0 for AutoFormat.
    resultFormats_ = AddRadioButtons(this, formatLayout,
                                     {{"&AutoFormat", "AutoFormat"},
                                      {"&Scientific", "Scientific"},
                                      {"&Fixed", "Fixed"},
                                      {"Fixed with &Thousands Separators", "FixedWithThousands"}});
    // idToggled also fires for the button losing its check; acting only on `on` calls
    // ResultFormatClick once per switch.
    connect(resultFormats_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            ResultFormatClick(id);
        }
    });
    DecimalPlaces = Named(new QComboBox, "DecimalPlaces");
    for (int places = 0; places <= kMostDecimalPlaces; ++places) {
        DecimalPlaces->addItem(QString::number(places));
    }
    auto* placesLabel = new QLabel(QStringLiteral("&Decimal Places to Display in Result:"));
    placesLabel->setBuddy(DecimalPlaces);
    auto* placesRow = new QHBoxLayout;
    placesRow->addWidget(placesLabel);
    placesRow->addWidget(DecimalPlaces);
    placesRow->addStretch();
    formatLayout->addLayout(placesRow);
    // Connected after the loop. Adding the first item makes it current, and this keeps that from
    // calling DecimalPlacesChange.
    connect(DecimalPlaces, &QComboBox::currentIndexChanged, this,
            &PreferencesDialog::DecimalPlacesChange);

    auto* preview = new QGroupBox(QStringLiteral("Preview"));
    auto* previewLayout = new QVBoxLayout(preview);
    Preview = Named(new QLabel, "Preview");
    QFont large = Preview->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.5);
    Preview->setFont(large);
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    previewLayout->addWidget(Preview);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(format);
    layout->addWidget(preview);
    layout->addStretch();
    return page;
}

QWidget* PreferencesDialog::CreateStringFormatPage() {
    auto* page = Named(new QWidget, "StringFormatPage");
    auto* format = new QGroupBox(QStringLiteral("String Format"));
    auto* formatLayout = new QVBoxLayout(format);
    // The ids 0 to 2 are the values stored in multiformat.
    stringFormats_ =
        AddRadioButtons(this, formatLayout,
                        {{"(&value) unit + (value) unit + (value) unit", "StringFormat0"},
                         {"value u&nit + value unit + value unit", "StringFormat1"},
                         {"&unit (value) + unit (value) + unit (value)", "StringFormat2"}});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(format);
    layout->addStretch();
    return page;
}

QWidget* PreferencesDialog::CreateFontsPage() {
    auto* page = Named(new QWidget, "FontsPage");
    // `which` picks the sample the button edits. The lambda returns the button and the label,
    // which std::tie stores in the members.
    const auto addFont = [this](QVBoxLayout* layout, const char* heading, const char* caption,
                                const char* buttonName, const char* sampleName, int which) {
        auto* group = new QGroupBox(QString::fromUtf8(heading));
        auto* row = new QHBoxLayout(group);
        auto* button = Named(new QPushButton(QString::fromUtf8(caption)), buttonName);
        auto* sample = Named(new QLabel(QString::fromUtf8(kFontSample)), sampleName);
        sample->setMinimumHeight(40);
        row->addWidget(button);
        row->addWidget(sample, 1);
        layout->addWidget(group);
        connect(button, &QPushButton::clicked, this, [this, which] { ChangeFontClick(which); });
        return std::pair{button, sample};
    };
    auto* layout = new QVBoxLayout(page);
    std::tie(ChangeFont1, Font1Sample) =
        addFont(layout, "Text Fields and Lists", "&Change...", "ChangeFont1", "Font1Sample", 1);
    std::tie(ChangeFont2, Font2Sample) = addFont(layout, "Category Selection Index Tabs",
                                                 "C&hange...", "ChangeFont2", "Font2Sample", 2);
    DefaultFonts = Named(new QPushButton(QStringLiteral("&Default")), "DefaultFonts");
    connect(DefaultFonts, &QPushButton::clicked, this, &PreferencesDialog::DefaultFontsClick);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(DefaultFonts);
    defaultRow->addStretch();
    layout->addLayout(defaultRow);
    layout->addStretch();
    return page;
}

// ---------------------------------------------------------------------------------------------
// Filling, preview and the controls' own behaviour

void PreferencesDialog::Fill() {
    // Taken from the startup entry itself, not from settings_.
    RunOnStartUp->setChecked(startup_.Exists());
    ShowToolbar->setChecked(settings_.Toolbar971.Visible);
    ShowRecordbar->setChecked(settings_.Toolbar972.Visible);
    ShowCategoryTabs->setChecked(settings_.GeDiCate);
    SortUnits->setChecked(settings_.GeSoUnit);
    MinimizeToTray->setChecked(settings_.tray);
    SwopValue->setChecked(settings_.SwopValue);
    ShowAllResults->setChecked(settings_.split);
    CalculatorPath->setText(FromCp1252(settings_.CalcPath));
    (settings_.GeCaDefa ? DefaultCalculator : OtherCalculator)->setChecked(true);
    // Called directly because nothing else may call it. When OtherCalculator is the one checked,
    // DefaultCalculator was never checked, so its toggled signal does not fire.
    CalculatorClick();

    // Selecting the button sets ReNumber to its value: anything but 1 to 3 becomes AutoFormat.
    const int notation =
        settings_.ReNumber >= 1 && settings_.ReNumber <= 3 ? settings_.ReNumber : 0;
    QAbstractButton* formatButton = resultFormats_->button(notation);
    // setChecked on a button that is already checked emits nothing, so ResultFormatClick is then
    // called directly. Either way ReNumber is normalised and DecimalPlaces is enabled to match;
    // for example, a stored 7 selects AutoFormat and becomes 0.
    if (formatButton->isChecked()) {
        ResultFormatClick(notation);
    } else {
        formatButton->setChecked(true);
    }
    // An out-of-range count, such as 20, leaves no item chosen. Because filled_ is still false,
    // DecimalPlacesChange writes nothing, and ReDeciPlace stays at 20.
    DecimalPlaces->setCurrentIndex(settings_.ReDeciPlace >= 0 &&
                                           settings_.ReDeciPlace <= kMostDecimalPlaces
                                       ? settings_.ReDeciPlace
                                       : -1);
    // Needed because DecimalPlacesChange returns early before filled_ is set.
    UpdatePreview();

    const int stringFormat =
        settings_.multiformat == 1 || settings_.multiformat == 2 ? settings_.multiformat : 0;
    stringFormats_->button(stringFormat)->setChecked(true);

    // Remembered after the normalisation above, so reject restores the normalised format, not the
    // stored one.
    rememberedNumber_ = settings_.ReNumber;
    rememberedPlaces_ = settings_.ReDeciPlace;
    changes_ = PreferencesChanges{};
    // The samples are reloaded from the current fonts before they are shown.
    sample1_.nactenifontu(font1_);
    sample2_.nactenifontu(font2_);
    ShowFontSample(Font1Sample, sample1_);
    ShowFontSample(Font2Sample, sample2_);
    // Set last, so that only changes made after filling write ReDeciPlace.
    filled_ = true;
}

void PreferencesDialog::ResultFormatClick(int notation) {
    settings_.ReNumber = notation;
    // AutoFormat (0) takes no number of places.
    DecimalPlaces->setEnabled(notation != 0);
    UpdatePreview();
}

void PreferencesDialog::DecimalPlacesChange(int index) {
    // Filling with a stored value outside the list leaves it without a choice, and the value
    // as it was.
    if (index < 0 || !filled_) {
        return;
    }
    // The index is the number of places.
    settings_.ReDeciPlace = index;
    UpdatePreview();
}

void PreferencesDialog::UpdatePreview() {
    // Reads the live settings_, which the two handlers above have just written.
    const ResultFormat format{settings_.ReNumber, settings_.ReDeciPlace, locale_};
    Preview->setText(FromCp1252(FormatResult(kPreviewNumber, format)));
}

void PreferencesDialog::CalculatorClick() {
    const bool other = OtherCalculator->isChecked();
    CalculatorPath->setEnabled(other);
    BrowseCalculator->setEnabled(other);
}

void PreferencesDialog::BrowseClick() {
    // Programs here are the files one may run; the second filter shows every file.
    const QStringList filters = {QStringLiteral("All Program Files (*)"),
                                 QStringLiteral("All Files (*)")};
    QFileDialog dialog(this, QString(), CalculatorPath->text());
    dialog.setObjectName(QStringLiteral("BrowseCalculatorDialog"));
    // Qt's own dialog lists its files through the QDir filters set below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    const auto useFilter = [&dialog, filters](const QString& filter) {
        // Directories appear under both filters so the user can still move between them.
        const QDir::Filters shown = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;
        dialog.setFilter(filter == filters.front() ? shown | QDir::Executable : shown);
    };
    // Applies the matching QDir filter each time the user picks another name filter; the direct
    // call covers the first filter, which is selected at the start.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, useFilter);
    useFilter(filters.front());
    // A cancelled dialog, or one that selected nothing, leaves the path as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        CalculatorPath->setText(QDir::toNativeSeparators(dialog.selectedFiles().front()));
    }
}

void PreferencesDialog::ChangeFontClick(int which) {
    // 1 edits the first sample; any other value edits the second.
    tfont2& sample = which == 1 ? sample1_ : sample2_;
    QFontDialog dialog(FontOf(sample, QApplication::font()), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    // Cancel leaves the sample and the marks untouched.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Built from the chosen font together with the previous sample.
    sample = DescriptionOf(dialog.selectedFont(), sample);
    ShowFontSample(which == 1 ? Font1Sample : Font2Sample, sample);
    changes_.font = true;
    (which == 1 ? changes_.font1 : changes_.font2) = true;
}

void PreferencesDialog::DefaultFontsClick() {
    for (tfont2* sample : {&sample1_, &sample2_}) {
        // Each sample is replaced by a default tfont2 that keeps its PixelsPerInch.
        sample->nactenifontu(tfont2(sample->PixelsPerInch()));
    }
    ShowFontSample(Font1Sample, sample1_);
    ShowFontSample(Font2Sample, sample2_);
    // Both fonts are marked, so accept saves both even when they were already at their defaults.
    changes_.font = changes_.font1 = changes_.font2 = true;
}

void PreferencesDialog::ShowFontSample(QLabel* sample, const tfont2& font) {
    sample->setFont(FontOf(font, QApplication::font()));
    QPalette colors = sample->palette();
    // Without a colour of its own, the sample uses the dialog's text colour.
    colors.setColor(QPalette::WindowText,
                    FontColorOf(font).value_or(palette().color(QPalette::WindowText)));
    sample->setPalette(colors);
}

// ---------------------------------------------------------------------------------------------
// Closing

void PreferencesDialog::accept() {
    settings_.Toolbar971.Visible = ShowToolbar->isChecked();
    settings_.Toolbar972.Visible = ShowRecordbar->isChecked();
    settings_.GeDiCate = ShowCategoryTabs->isChecked();
    settings_.GeSoUnit = SortUnits->isChecked();
    settings_.SwopValue = SwopValue->isChecked();
    settings_.GeCaDefa = DefaultCalculator->isChecked();
    settings_.split = ShowAllResults->isChecked();
    settings_.CalcPath = ToCp1252(CalculatorPath->text());
    // Fill always checks one button, so this is 0 to 3. The same holds for stringFormats_, which
    // gives 0 to 2.
    settings_.ReNumber = resultFormats_->checkedId();
    settings_.ReDeciPlace =
        DecimalPlaces->currentIndex() >= 0 ? DecimalPlaces->currentIndex() : settings_.ReDeciPlace;
    settings_.multiformat = stringFormats_->checkedId();

    // Only the fonts are written at once; the rest reaches the file when the program ends.
    if (changes_.font1) {
        // Only fonts marked by a change are copied back and saved.
        font1_.nactenifontu(sample1_);
        font1_.savetoini(store_, "f1");
    }
    if (changes_.font2) {
        font2_.nactenifontu(sample2_);
        font2_.savetoini(store_, "f2");
    }
    // Written only when the user clicked the box; otherwise the stored value is kept.
    if (changes_.tray) {
        settings_.tray = MinimizeToTray->isChecked();
    }
    // Left in changes_ for the owner; this method does not write RunOnStartUp to settings_.
    changes_.runOnStartUp = RunOnStartUp->isChecked();
    QDialog::accept();
}

void PreferencesDialog::reject() {
    // Only these two settings were written before closing, by ResultFormatClick and
    // DecimalPlacesChange, so they are the only ones to put back.
    settings_.ReNumber = rememberedNumber_;
    settings_.ReDeciPlace = rememberedPlaces_;
    QDialog::reject();
}

} // namespace quantora
