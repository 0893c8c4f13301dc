#include "platform/report/preview.h"

#include "platform/forms/controls/button.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/report/layout.h"

#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace tavelorn::report {
namespace {

constexpr int zooms[]{50, 75, 100, 125, 150, 200, 300};
const QColor deskColor(218, 221, 226);

/// The sheet on a grey desk, its size that of paper on this screen at the zoom.
class SheetCanvas : public QWidget {
    static constexpr int margin = 16;

public:
    const Page* page = nullptr;
    double pixelsPerUnit = 0;

    QSize sizeHint() const override { return sheetSize() + QSize(2 * margin, 2 * margin); }

    QSize sheetSize() const {
        return page ? QSize(int(page->size.width() * pixelsPerUnit), int(page->size.height() * pixelsPerUnit))
                    : QSize();
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), deskColor);
        if (!page)
            return;
        const QRect sheet(QPoint(std::max(margin, (width() - sheetSize().width()) / 2), margin), sheetSize());
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 40));
        painter.fillRect(sheet, Qt::white);
        painter.translate(sheet.topLeft());
        paintPage(painter, *page, pixelsPerUnit);
    }
};

/// Asks for the width of the sheet at its zoom, and for as much of its height as the screen has room for
/// beside the window's caption and buttons: a preview that opens narrower than its page cuts it off.
class SheetArea : public QScrollArea {
public:
    /// The caption, the row of buttons and the edges of the window.
    static constexpr QSize besideTheSheet{40, 160};

    QSize room() const { return screen()->availableSize() - besideTheSheet; }
    QSize wanted() const {
        const QSize sheet = widget() ? widget()->sizeHint() : QSize();
        return sheet + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
    }
    QSize sizeHint() const override { return wanted().boundedTo(room()).expandedTo(minimumSize()); }
};

class PageSheetView : public ControlView {
public:
    explicit PageSheetView(PageSheet& sheet, SheetArea* area = new SheetArea)
        : ControlView(sheet, area), sheet_(sheet), canvas_(new SheetCanvas) {
        area->setWidget(canvas_);
        area->setWidgetResizable(false);
        area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        area->setMinimumSize(480, 320);
        QPalette desk = area->viewport()->palette();
        desk.setColor(QPalette::Window, deskColor);
        area->viewport()->setPalette(desk);
        area->viewport()->setAutoFillBackground(true);
        // The window takes its size from the sheet's before it is first shown; a screen too narrow for the
        // whole width of the page at its real size shows it smaller.
        update();
        while (sheet_.zoom() > zooms[0] && area->wanted().width() > area->room().width()) {
            const int* smaller = std::ranges::lower_bound(zooms, sheet_.zoom()) - 1;
            sheet_.show(sheet_.page(), *std::max(smaller, std::begin(zooms)));
            update();
        }
    }

private:
    void update() override {
        const std::vector<Page>& pages = sheet_.document().pages;
        canvas_->page = pages.empty() ? nullptr : &pages[std::size_t(sheet_.page())];
        canvas_->pixelsPerUnit = canvas_->logicalDpiX() * sheet_.zoom() / 100.0 / unitsPerInch;
        canvas_->resize(canvas_->sizeHint());
        canvas_->update();
    }

    PageSheet& sheet_;
    SheetCanvas* canvas_;
};

} // namespace

PageSheet& PageSheet::show(int page, int zoom) {
    page_ = std::clamp(page, 0, std::max(0, int(document_.pages.size()) - 1));
    zoom_ = zoom;
    return *this;
}

ControlView* PageSheet::createView() {
    return new PageSheetView(*this);
}

Preview::Preview(Document document, QString caption)
    : document_(std::move(document)), caption_(std::move(caption)) {}

tavelorn::Layout Preview::layout() {
    sheet_ = &make<PageSheet>(document_).named("stranka");
    const auto pageText = [this] { return QString("Strana %1 z %2").arg(page()).arg(pageCount()); };
    return Column{
        Row{
            // Only a move to another page is offered.
            button("prvni", "\\<První", [this] { goToPage(1); }).shortcut("HOME").enabled([this] {
                return page() > 1;
            }),
            button("predchozi", "\\<Předchozí", [this] { goToPage(page() - 1); })
                .shortcut("PGUP")
                .enabled([this] { return page() > 1; }),
            label(pageText),
            button("dalsi", "\\<Další", [this] { goToPage(page() + 1); }).shortcut("PGDN").enabled([this] {
                return page() < pageCount();
            }),
            button("posledni", "P\\<oslední", [this] { goToPage(pageCount()); })
                .shortcut("END")
                .enabled([this] { return page() < pageCount(); }),
            separator(),
            button("zmensit", "Z\\<menšit", [this] { zoomOut(); }).shortcut("CTRL+-"),
            label([this] { return QString("%1 %").arg(zoom()); }),
            button("zvetsit", "Z\\<většit", [this] { zoomIn(); }).shortcut("CTRL++"),
            spacer(),
            closeButton(),
        },
        tavelorn::Layout(*sheet_).stretch(1),
    };
}

bool Preview::init() {
    setCaption(caption_.isEmpty() ? QString("Náhled tisku") : "Náhled tisku – " + caption_);
    return true;
}

void Preview::goToPage(int page) {
    sheet_->show(page - 1, zoom());
    refresh();
}

void Preview::zoomIn() {
    const auto larger = std::ranges::upper_bound(zooms, zoom());
    sheet_->show(sheet_->page(), larger == std::end(zooms) ? zoom() : *larger);
    refresh();
}

void Preview::zoomOut() {
    const auto* smaller = std::ranges::lower_bound(zooms, zoom());
    sheet_->show(sheet_->page(), smaller == std::begin(zooms) ? zoom() : *(smaller - 1));
    refresh();
}

void preview(Document document, const QString& caption) {
    Window::open<Preview>(std::move(document), caption);
}

} // namespace tavelorn::report
