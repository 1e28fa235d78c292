#pragma once

namespace quantora {

// What the command helpers of the conversion window (edit commands, record bar, toolbars) ask
// of the window itself. They are given the settings record, the settings store and the engine
// directly; the window's own steps come through this interface, so a helper never sees the
// whole window.
class WindowOperations {
public:
    // Converts once the current category lists a unit; before that there is nothing to convert.
    virtual void ConvertIfReady() = 0;
    // Whether the current category lists a unit to convert from.
    virtual bool CategoryReady() const = 0;
    virtual void SelectInputRow(int row) = 0;
    virtual void SelectOutputRow(int row) = 0;
    // The first category the lists show, as Clear Conversion Memory ends on.
    virtual void ChooseFirstCategory() = 0;
    // Places the controls for the client area as it is now.
    virtual void ArrangeLayout() = 0;
    // The next `resizes` resizes of the client area leave the controls where they are (a
    // toolbar being dragged resizes it in passing); 0 lets every resize place them again.
    virtual void SetLayoutHold(int resizes) = 0;

protected:
    ~WindowOperations() = default;
};

} // namespace quantora
