#pragma once

#include "platform/forms/controls/displays.h"
#include "platform/forms/window.h"
#include "platform/report/pages.h"

namespace tavelorn::report {

/// One page of a document, drawn as it will print.
class PageSheet : public Fluent<PageSheet, Display> {
public:
    explicit PageSheet(const Document& document) : document_(document) {}

    const Document& document() const { return document_; }
    /// From 0.
    int page() const { return page_; }
    /// Of the real size.
    int zoom() const { return zoom_; }
    PageSheet& show(int page, int zoom);

protected:
    ControlView* createView() override;

private:
    const Document& document_;
    int page_ = 0;
    int zoom_ = 100;
};

/// The pages of a print, to page through and zoom before they go to a printer or a file.
class Preview : public Window {
public:
    Preview(Document document, QString caption);

    /// From 1.
    int page() const { return sheet_->page() + 1; }
    int pageCount() const { return int(document_.pages.size()); }
    int zoom() const { return sheet_->zoom(); }

    void goToPage(int page);
    void zoomIn();
    void zoomOut();

private:
    tavelorn::Layout layout() override;
    bool init() override;

    Document document_;
    QString caption_;
    PageSheet* sheet_ = nullptr;
};

/// Shows the pages in a preview window.
void preview(Document document, const QString& caption);

} // namespace tavelorn::report
