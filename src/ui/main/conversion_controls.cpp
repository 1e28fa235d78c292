/*
 * Builds the window's client-area widgets, each parented within the window, and places them: the
 * category tabs hang under a raised pane that holds the input row (Panel3), an optional
 * explanation line and the lists (Panel2). Arrange measures the client area, places the tab
 * control, pane and tabs, fills metrics_ and runs ArrangeInputRow into layout_. PlaceRows then
 * splits the pane's height and runs the free ArrangeLists, and ApplyLayout copies layout_'s
 * rectangles onto the widgets. ArrangeLists and the explanation setters redo only the later steps,
 * so Arrange must have run first for layout_ to hold the input row.
 */
#include "ui/main/conversion_controls.h"

#include "core/database/database_storage.h"
#include "core/engine/category_kind.h"
#include "core/settings/tfont2.h"
#include "ui/common/text_boundary.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/unit_list_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace quantora {
namespace {

// The picture between the quantity and the result: an arrow pointing at the result.
QPixmap ArrowPicture(const QPalette& palette) {
    // Drawn at the application's device pixel ratio, so the 24 by 19 logical picture, the size
    // Image1 is given, stays sharp on dense screens.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(24, 19) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A block arrow: a shaft from x 2 to 13 between y 7 and 12, and a head from x 13 to the tip at
    // (22, 9.5) spanning y 2 to 17, centred on the shaft.
    QPainterPath arrow;
    arrow.moveTo(2, 7);
    arrow.lineTo(13, 7);
    arrow.lineTo(13, 2);
    arrow.lineTo(22, 9.5);
    arrow.lineTo(13, 17);
    arrow.lineTo(13, 12);
    arrow.lineTo(2, 12);
    arrow.closeSubpath();
    // Filled in the highlight colour and outlined one pixel wide in the text colour of the palette
    // passed in.
    painter.fillPath(arrow, palette.color(QPalette::Highlight));
    painter.setPen(QPen(palette.color(QPalette::Text), 1));
    painter.drawPath(arrow);
    return picture;
}

class ListBoxNameList : public SampleNameList {
public:
    explicit ListBoxNameList(QListWidget* list) : list_(list) {}
    // Fills the list with the names decoded from code page 1252, reads each row back and encodes
    // it again, so the caller sees the names as this list widget holds them, one row per name. The
    // list is emptied before and after, so no earlier rows mix in and it holds nothing between
    // tests.
    std::vector<std::string> RoundTrip(const std::vector<std::string>& names) override {
        list_->clear();
        for (const std::string& name : names) {
            list_->addItem(FromCp1252(name));
        }
        std::vector<std::string> back;
        for (int row = 0; row < list_->count(); ++row) {
            back.push_back(ToCp1252(list_->item(row)->text()));
        }
        list_->clear();
        return back;
    }

private:
    QListWidget* list_;
};

bool PressureCategory(std::string_view category) {
    // An exact, case-sensitive match on the category name.
    return category == "Pressure";
}

} // namespace

ConversionControls::ConversionControls(QMainWindow& window) : window_(window) {
    Panel1 = new QFrame(&window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The window's event filter sees the client area's events.
    Panel1->installEventFilter(&window);
    window.setCentralWidget(Panel1);

    // A plain widget holding the pane and the tabs; Arrange places both by hand, without a layout.
    TabControl1 = new QWidget(Panel1);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    tabPane_ = new QFrame(TabControl1);
    tabPane_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    Tabs = new CategoryTabBar(TabControl1);
    Tabs->setObjectName(QStringLiteral("TabControl1Tabs"));
    // The tabs are reached with the Tab key but do not take focus on a click.
    Tabs->setFocusPolicy(Qt::TabFocus);

    Panel3 = new QWidget(tabPane_);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel2 = new QWidget(tabPane_);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // A right click on the list panel emits customContextMenuRequested instead of opening a
    // default menu.
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);

    // Panel3, Panel2 and tabPane_ must exist first, because they parent the widgets made here.
    CreateInputRow();
    CreateUnitLists();

    // The Tab order runs quantity, result, then each pressure choice before its list; it needs
    // every widget created above.
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, ComboBox1);
    QWidget::setTabOrder(ComboBox1, ListBox1);
    QWidget::setTabOrder(ListBox1, ComboBox2);
    QWidget::setTabOrder(ComboBox2, ListBox2);
}

ConversionControls::~ConversionControls() = default;

// The quantity, the arrow and the result.
void ConversionControls::CreateInputRow() {
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Quantity of conversion"));
    Edit1->installEventFilter(&window_);

    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Only the arrow's own pixels are painted, so the panel shows around it.
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(ArrowPicture(window_.palette()));
    Image1->resize(24, 19);

    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("Result"));
    Edit2->setReadOnly(true);
    Edit2->installEventFilter(&window_);
    // The result field stands out from the quantity in the window's own tone.
    QPalette resultPalette = Edit2->palette();
    resultPalette.setColor(QPalette::Base, resultPalette.color(QPalette::Window));
    Edit2->setPalette(resultPalette);

    // A child of the pane, not of Panel3, because PlaceRows puts it between the input row and the
    // lists.
    ExplanationLabel = new QLabel(tabPane_);
    ExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
    ExplanationLabel->setAccessibleName(QStringLiteral("Explanation"));
    // Plain text, so a text holding < or & shows as it is.
    ExplanationLabel->setTextFormat(Qt::PlainText);
    ExplanationLabel->setWordWrap(true);
    ExplanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ExplanationLabel->setFocusPolicy(Qt::NoFocus);
}

// The pressure choices, the input and output lists, the numbers hint and the hidden list that
// tests the characters of the database's names.
void ConversionControls::CreateUnitLists() {
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        // Both boxes offer the same two choices; they stay hidden until ApplyLayout shows them by
        // layout_.pressureBoxesVisible.
        box->addItems({QStringLiteral("Absolute Pressure"), QStringLiteral("Gauge Pressure")});
        box->hide();
    }
    ComboBox1->setAccessibleName(QStringLiteral("Input pressure"));
    ComboBox2->setAccessibleName(QStringLiteral("Output pressure"));

    ListBox1 = new UnitListWidget(Panel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Input units"));
    ListBox1->installEventFilter(&window_);

    // The hint takes the input list's rectangle in ApplyLayout and shows when layout_.hintVisible
    // says so.
    Label1 = new QLabel(QStringLiteral("Enter a decimal number or a fraction"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMargin(4);
    Label1->hide();

    ListBox2 = new UnitListWidget(Panel2);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setAccessibleName(QStringLiteral("Output units"));
    ListBox2->installEventFilter(&window_);

    // Parented to the window but never shown; the name test writes names to it and reads them
    // back.
    ListBox3 = new QListWidget(&window_);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->hide();
    // The wrapper keeps only a pointer; the list itself belongs to the window.
    nameTest_ = std::make_unique<ListBoxNameList>(ListBox3);
}

void ConversionControls::Arrange(std::string_view category) {
    const QRect client = Panel1->contentsRect();
    // TabControlPlace gives the place within the client area, so the client's offset inside the
    // frame is added, and negative sizes become 0.
    const ControlRect place = TabControlPlace(client.width(), client.height());
    TabControl1->setGeometry(client.x() + place.left, client.y() + place.top,
                             std::max(place.width, 0), std::max(place.height, 0));

    // With no tabs, the pane takes the whole height.
    const int tabsHeight = Tabs->count() > 0 ? Tabs->TabHeight() : 0;
    const int paneHeight = std::max(place.height - tabsHeight, 0);
    tabPane_->setGeometry(0, 0, std::max(place.width, 0), paneHeight);
    if (tabsHeight > 0) {
        // The tabs hang from the pane's lower edge.
        Tabs->setGeometry(2, paneHeight - 1, std::max(place.width - 4, 0), tabsHeight);
        Tabs->raise();
    }
    // Shown once placed: a widget shown before it has a size is first sized to its size hint,
    // which for the tabs measures the caption of every category.
    Tabs->setVisible(Tabs->count() > 0);

    const QRect inner = tabPane_->contentsRect();
    metrics_.width = inner.width();
    // The size hints of the quantity and of a pressure box bring the current fonts into the row
    // arithmetic.
    metrics_.edit1Height = Edit1->sizeHint().height();
    metrics_.pressureBoxHeight = ComboBox1->sizeHint().height();
    metrics_.pressure = PressureCategory(category);
    metrics_.fractions = KindOfCategoryName(category) == KindFractions;
    // layout_ is rebuilt from metrics_; PlaceRows then adds the list panel's height and places the
    // lists.
    layout_ = ArrangeInputRow(metrics_);
    PlaceRows();
}

void ConversionControls::PlaceRows() {
    const QRect inner = tabPane_->contentsRect();
    // The wrap choice comes first, because ExplanationHeight depends on it.
    ExplanationLabel->setWordWrap(!ExplanationFitsTwoLines());
    const int rowHeight = layout_.inputRowHeight;
    const int explanationHeight = ExplanationHeight();
    // Whatever height the row and the explanation leave goes to the lists, never below 0.
    metrics_.listPanelHeight = std::max(inner.height() - rowHeight - explanationHeight, 0);
    // Qualified by namespace to call the free layout function rather than this class's
    // ArrangeLists.
    quantora::ArrangeLists(layout_, metrics_);

    Panel3->setGeometry(inner.x(), inner.y(), inner.width(), rowHeight);
    // A hidden label keeps its old geometry; explanationHeight is 0 then, and the lists sit right
    // under the row.
    if (!ExplanationLabel->isHidden()) {
        // Aligned with the quantity field above it.
        const int left = layout_.edit1.left;
        ExplanationLabel->setGeometry(inner.x() + left, inner.y() + rowHeight,
                                      std::max(inner.width() - 2 * left, 0), explanationHeight);
    }
    Panel2->setGeometry(inner.x(), inner.y() + rowHeight + explanationHeight, inner.width(),
                        metrics_.listPanelHeight);
    ApplyLayout();
}

int ConversionControls::ExplanationWidth() const {
    // At least 1, so the width tests and heightForWidth never get zero or less.
    return std::max(tabPane_->contentsRect().width() - 2 * layout_.edit1.left, 1);
}

bool ConversionControls::ExplanationFitsTwoLines() const {
    const QFontMetrics metrics = ExplanationLabel->fontMetrics();
    const QStringList lines = ExplanationLabel->text().split(QLatin1Char('\n'));
    // The text fits only with at most two explicit lines, each narrower than ExplanationWidth; an
    // empty text is one empty line and fits. Explicit line ends count here, wrapping does not.
    return lines.size() <= 2 && std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
               return metrics.horizontalAdvance(line) < ExplanationWidth();
           });
}

int ConversionControls::ExplanationHeight() const {
    if (ExplanationLabel->isHidden()) {
        return 0;
    }
    // Two lines always, so the lists keep still while typing; more only for a long text, which
    // is then wrapped at words. Most keystrokes measure a line or two and lay nothing out.
    const int twoLines = 2 * ExplanationLabel->fontMetrics().lineSpacing() + 4;
    if (!ExplanationLabel->wordWrap()) {
        return twoLines;
    }
    // heightForWidth lays out the wrapped text; the result never drops below two lines.
    return std::max(twoLines, ExplanationLabel->heightForWidth(ExplanationWidth()) + 4);
}

void ConversionControls::ShowExplanation(bool on) {
    // PlaceRows gives the label its room, or hands that room back to the lists.
    ExplanationLabel->setVisible(on);
    PlaceRows();
    // The lists changed height: their selection is shown again.
    ScrollSelectionIntoView();
}

void ConversionControls::SetExplanation(const QString& text) {
    // The same text returns before any measuring, so repeated updates cost nothing.
    if (text == ExplanationLabel->text()) {
        return;
    }
    ExplanationLabel->setText(text);
    // The wrap is set before the height is asked for, as in PlaceRows.
    ExplanationLabel->setWordWrap(!ExplanationFitsTwoLines());
    // Only a change of height moves the rows and the lists.
    if (ExplanationHeight() != ExplanationLabel->height()) {
        PlaceRows();
        ScrollSelectionIntoView();
    }
}

void ConversionControls::ArrangeLists(std::string_view category) {
    // Only the category-dependent fields change; the sizes in metrics_ and the input row in
    // layout_ come from the last Arrange.
    metrics_.pressure = PressureCategory(category);
    metrics_.fractions = KindOfCategoryName(category) == KindFractions;
    quantora::ArrangeLists(layout_, metrics_);
    ApplyLayout();
}

void ConversionControls::ApplyLayout() {
    const auto place = [](QWidget* widget, const ControlRect& rect) {
        // Negative sizes from the layout arithmetic are clamped to 0.
        widget->setGeometry(rect.left, rect.top, std::max(rect.width, 0), std::max(rect.height, 0));
    };
    place(Edit1, layout_.edit1);
    place(Edit2, layout_.edit2);
    // The arrow is only moved; it keeps the 24 by 19 size from CreateInputRow.
    Image1->move(layout_.arrow.left, layout_.arrow.top);
    Image1->setVisible(layout_.arrowVisible);
    place(ComboBox1, layout_.pressureBox1);
    place(ComboBox2, layout_.pressureBox2);
    ComboBox1->setVisible(layout_.pressureBoxesVisible);
    ComboBox2->setVisible(layout_.pressureBoxesVisible);
    place(ListBox1, layout_.list1);
    // The hint lies over the input list's place, and each one's own flag decides which of them
    // shows.
    place(Label1, layout_.list1);
    place(ListBox2, layout_.list2);
    ListBox1->setVisible(layout_.list1Visible);
    Label1->setVisible(layout_.hintVisible);
}

void ConversionControls::ApplyFonts(const tfont2& fields, const tfont2& tabs) {
    const QFont base = QApplication::font();
    const QFont fieldFont = FontOf(fields, base);
    const std::optional<QColor> fieldColor = FontColorOf(fields);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Edit1, Edit2, ListBox1, ListBox2, ComboBox1, ComboBox2}) {
        widget->setFont(fieldFont);
        QPalette colors = widget->palette();
        // Every field gets its text colour set, to the window's palette text colour when the font
        // has none, so a colour from earlier settings is replaced.
        colors.setColor(QPalette::Text,
                        fieldColor.value_or(window_.palette().color(QPalette::Text)));
        widget->setPalette(colors);
    }
    // List rows fit the field font with 2 pixels to spare.
    const int rowHeight = QFontMetrics(fieldFont).height() + 2;
    ListBox1->SetRowHeight(rowHeight);
    ListBox2->SetRowHeight(rowHeight);

    // A new font reaches the tab bar's changeEvent, which measures its tabs again.
    Tabs->setFont(FontOf(tabs, base));
    if (const std::optional<QColor> tabColor = FontColorOf(tabs)) {
        QPalette colors = Tabs->palette();
        // Both roles are set, because the style may draw tab captions in either; without a colour
        // of its own, the tabs' palette is left as it is.
        colors.setColor(QPalette::WindowText, *tabColor);
        colors.setColor(QPalette::ButtonText, *tabColor);
        Tabs->setPalette(colors);
    }
}

void ConversionControls::SetOutputTwoColumns(bool on) {
    ListBox2->SetTwoColumns(on);
    if (!on) {
        // With names alone, the value column's contents are dropped.
        ListBox2->Values().clear();
    }
}

void ConversionControls::SetQuantity(const std::string& text) {
    Edit1->setText(FromCp1252(text));
}

void ConversionControls::ScrollToSelection(int lowestOutput) {
    if (lowestOutput >= 0) {
        // A negative row means there is no output row to show.
        ListBox2->scrollToItem(ListBox2->item(lowestOutput));
    }
    if (const int input = ListBox1->LowestSelectedRow(); input >= 0) {
        ListBox1->scrollToItem(ListBox1->item(input));
    }
}

void ConversionControls::ScrollSelectionIntoView() {
    for (UnitListWidget* list : {ListBox1, ListBox2}) {
        const int focused = list->currentRow();
        // The focused row wins only when it is selected; otherwise the lowest selected row is
        // used, and a list with no selection stays where it is.
        const int row = list->Selected(focused) ? focused : list->LowestSelectedRow();
        if (row >= 0) {
            list->scrollToItem(list->item(row));
        }
    }
}

} // namespace quantora
