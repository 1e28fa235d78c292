#pragma once

#include <QScrollArea>

namespace quantora {

struct ConversionTable;

// The page view of the preview: one page of a table on a sheet, scaled to fit the view. A
// click magnifies the sheet to the width of the view (scrolling down the page) and another
// fits the whole page again.
class TablePageView : public QScrollArea {
    Q_OBJECT
public:
    TablePageView(const ConversionTable& table, QWidget* parent = nullptr);

    int PageIndex() const { return page_; }
    void SetPageIndex(int page);
    bool Magnified() const { return magnified_; }
    void SetMagnified(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Sheet;
    void ArrangeSheet();

    const ConversionTable& table_;
    Sheet* sheet_ = nullptr;
    int page_ = 0;
    bool magnified_ = false;
};

} // namespace quantora
