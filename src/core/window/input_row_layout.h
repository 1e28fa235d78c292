#pragma once

namespace quantora {

// A control's place inside its panel, in pixels.
struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlRect&) const = default;
};

// What the layout of the conversion window starts from: the client width of the input row,
// the heights the fonts give the fields and the pressure boxes, and the client height of the
// list panel below the input row.
struct InputRowMetrics {
    int width = 0;
    int edit1Height = 0;
    int pressureBoxHeight = 0;
    int listPanelHeight = 0;
    bool pressure = false;  // the pressure boxes are shown above the lists
    bool fractions = false; // a hint stands in place of the input list
};

// Where the controls of the input row and the list panel go. Heights not decided here (the
// fields' and the boxes' own) are taken from the metrics.
struct InputRowLayout {
    ControlRect edit1;
    ControlRect edit2;
    int inputRowHeight = 0;
    ControlRect arrow; // the picture between the fields; width and height are its own
    bool arrowVisible = false;
    ControlRect pressureBox1;
    ControlRect pressureBox2;
    bool pressureBoxesVisible = false;
    ControlRect list1;
    ControlRect list2;
    bool list1Visible = true;
    bool hintVisible = false;
    bool operator==(const InputRowLayout&) const = default;
};

// The layout pass of the input row: the fields share the width, with margins and a gap for the
// arrow that grow with the width from 300 to 400 pixels and an indent of the pressure boxes
// beyond 400; the lists fill the panel below.
InputRowLayout ArrangeInputRow(const InputRowMetrics& metrics);

// The list part alone, as a category change redoes it: keeps the horizontal places of a layout
// and only moves the lists for the pressure boxes and swaps the input list for the hint.
void ArrangeLists(InputRowLayout& layout, const InputRowMetrics& metrics);

// The tab control inside its panel: 4 pixels in from every side.
ControlRect TabControlPlace(int panelWidth, int panelHeight);

} // namespace quantora
