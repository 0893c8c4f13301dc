/*
 * Paints the measured pages into a PDF with one painter that stays open for the whole document.
 * The first page's size is set before painting begins, and a later page's before its newPage(),
 * because a new size holds from the next page on.
 */
#include "platform/report/pdf.h"

#include "platform/report/layout.h"
#include "platform/values/error.h"

#include <QPainter>
#include <QPdfWriter>

namespace tavelorn::report {
namespace {

constexpr int dotsPerInch = 1200;

QPageSize pageSizeOf(const Page& page) {
    // ExactMatch keeps the sheet's own size, where a fuzzy match would turn a nearly standard one
    // into the standard one.
    return QPageSize(
        QSizeF(double(page.size.width()) / unitsPerInch, double(page.size.height()) / unitsPerInch),
        QPageSize::Inch, {}, QPageSize::ExactMatch);
}

} // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options) {
    needPainting();
    QPdfWriter writer(path);
    writer.setResolution(dotsPerInch);
    writer.setTitle(document.title);
    writer.setCreator("Tavelorn");
    writer.setPageMargins({});
    if (!document.pages.empty())
        writer.setPageSize(pageSizeOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        const Page& page = document.pages[index];
        if (index > 0) {
            writer.setPageSize(pageSizeOf(page));
            writer.newPage();
        }
        paintPage(painter, page, double(dotsPerInch) / unitsPerInch, options.pictureDpi);
    }
    if (!painter.end())
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
}

} // namespace tavelorn::report
