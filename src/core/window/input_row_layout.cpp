/*
 * Computes the pixel places of the conversion window's input row and list panel from the row width
 * and font heights, with no window calls, so layouts can be compared with ==. ArrangeInputRow sets
 * the fields, arrow and pressure boxes, then calls ArrangeLists. A category change can call
 * ArrangeLists alone, and it takes its horizontal places from the pressure boxes already in the
 * layout.
 */
#include "core/window/input_row_layout.h"

#include <cmath>

namespace quantora {
namespace {

// Nearest integer, halves to even: the rounding of the layout rules.
int RoundEven(long double value) {
    // Relies on the default round-to-nearest mode of the floating-point environment.
    return static_cast<int>(std::nearbyintl(value));
}

int Truncate(long double value) {
    // Drops the fraction toward zero: 350.5 gives 350.
    return static_cast<int>(value);
}

} // namespace

InputRowLayout ArrangeInputRow(const InputRowMetrics& metrics) {
    const int width = metrics.width;
    // Width 350: scale 1.5, half 175, edit1 left round(10.5)=10 and width 175-28=147, edit2 left
    // 46+147=193, arrow left 163.
    const int indent = width > 400 ? 21 : 0;
    long double scale = 2.0L;
    if (width < 300) {
        scale = 1.0L;
    } else if (width <= 400) {
        scale = 1.0L + (width - 300) * 0.01L;
    }
    const int half = Truncate(width * 0.5L);

    InputRowLayout layout;
    layout.edit1 = {RoundEven(scale * 7), 10, half - RoundEven(scale * 19), metrics.edit1Height};
    layout.edit2 = {RoundEven(scale * 31) + layout.edit1.width, 10, layout.edit1.width,
                    metrics.edit1Height};
    layout.inputRowHeight = layout.edit1.top + layout.edit1.height + 3;
    layout.arrow.left = half - 12;
    // Centres the arrow on the first field: height 21 gives round(1.0)=1, so top 11.
    layout.arrow.top = RoundEven(layout.edit1.height * 0.5L - 9.5L) + layout.edit1.top;
    // At exactly 350 pixels the arrow is hidden.
    layout.arrowVisible = width > 350;
    layout.pressureBox1 = {layout.edit1.left + indent, 3, layout.edit1.width - indent,
                           metrics.pressureBoxHeight};
    layout.pressureBox2 = {layout.edit2.left + indent, 3, layout.edit2.width - indent,
                           metrics.pressureBoxHeight};
    ArrangeLists(layout, metrics);
    return layout;
}

void ArrangeLists(InputRowLayout& layout, const InputRowMetrics& metrics) {
    layout.pressureBoxesVisible = metrics.pressure;
    if (metrics.pressure) {
        // The pressure boxes start at 3, so the list starts 6 pixels below them.
        layout.list1.top = metrics.pressureBoxHeight + 9;
        layout.list1.height = metrics.listPanelHeight - metrics.pressureBoxHeight - 17;
    } else {
        layout.list1.top = layout.pressureBox1.top;
        layout.list1.height = metrics.listPanelHeight - 11;
    }
    layout.list1.left = layout.pressureBox1.left;
    layout.list1.width = layout.pressureBox1.width;
    layout.list2 = {layout.pressureBox2.left, layout.list1.top, layout.pressureBox2.width,
                    layout.list1.height};
    // With fractions the input list keeps its place but is hidden behind the hint.
    layout.list1Visible = !metrics.fractions;
    layout.hintVisible = metrics.fractions;
}

ControlRect TabControlPlace(int panelWidth, int panelHeight) {
    return {4, 4, panelWidth - 8, panelHeight - 8};
}

} // namespace quantora
