/*
 * Sends measured pages to a printer or, through the same QPrinter, into a PDF file when the
 * request names filePrinter. Printing after a dialog starts from the default printer and asks for
 * a file name instead where that default is filePrinter. A layout is rendered first and then goes
 * the same way, and both end in printPages().
 */
#include "platform/report/printer.h"

#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/report/layout.h"
#include "platform/report/run.h"
#include "platform/values/error.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace tavelorn::report {
namespace {

// QPageLayout takes the paper upright and its turn separately, so a sheet wider than it is high is
// transposed: 11 by 8 inches becomes 8 by 11 in Landscape. The fuzzy match lets a size that is off
// by rounding still count as the standard paper.
QPageLayout pageLayoutOf(const Page& page) {
    const QSizeF inches(double(page.size.width()) / unitsPerInch, double(page.size.height()) / unitsPerInch);
    const bool landscape = inches.width() > inches.height();
    const QPageSize size(landscape ? inches.transposed() : inches, QPageSize::Inch, {},
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
}

/// The sheet's corner is the paper's, not that of the printable area: layouts place their own margins.
void prepare(QPrinter& printer, const PrintRequest& request, const Document& document) {
    if (request.printer == filePrinter) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.file);
    } else {
        printer.setPrinterName(request.printer);
    }
    printer.setDocName(document.title);
    printer.setCreator("Tavelorn");
    printer.setFullPage(true);
    printer.setCopyCount(std::max(1, request.copies));
    if (!document.pages.empty())
        printer.setPageLayout(pageLayoutOf(document.pages.front()));
}

} // namespace

const QString filePrinter = "Do souboru PDF";

PrinterList installedPrinters() {
    PrinterList list;
    for (const QPrinterInfo& each : QPrinterInfo::availablePrinters())
        list.names << each.printerName();
    const QString system = QPrinterInfo::defaultPrinterName();
    // Chosen before filePrinter joins the list, so a real printer wins; without one, value() falls
    // back to filePrinter, which printAfterDialog() takes as the sign to ask for a file.
    list.defaultName = list.names.contains(system) ? system : list.names.value(0, filePrinter);
    list.names << filePrinter;
    return list;
}

bool printPages(const Document& document, const PrintRequest& request) {
    needPainting();
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, request, document);
    // The dialog changes this same QPrinter, so it has to come before the painter begins and
    // before the resolution is read.
    if (request.askFirst) {
        QPrintDialog dialog(&printer);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QString("Tiskárna %1 tisk odmítla.").arg(request.printer));
    // Another printer chosen in the dialog may have another resolution; at 600 dots per inch a
    // unit is 0.06 dots.
    const double pixelsPerUnit = double(printer.resolution()) / unitsPerInch;
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        const Page& page = document.pages[index];
        if (index > 0) {
            // The layout must be set before newPage() to hold for the page that it begins.
            printer.setPageLayout(pageLayoutOf(page));
            printer.newPage();
        }
        paintPage(painter, page, pixelsPerUnit);
    }
    if (!painter.end())
        throw Error(QString("Tiskárna %1 tisk odmítla.").arg(request.printer));
    return true;
}

bool printLayout(const QString& path, const QString& condition) {
    // Only a whole word at the start is removed, in any case of letters: "for a = 1" becomes "a =
    // 1", while "FORM = 1" stays as it is.
    static const QRegularExpression leadingFor("^\\s*FOR\\s+", QRegularExpression::CaseInsensitiveOption);
    return printAfterDialog(renderFile(path, {.condition = Formula(QString(condition).remove(leadingFor))}));
}

bool printAfterDialog(const Document& document) {
    PrintRequest request{
        .printer = installedPrinters().defaultName, .file = {}, .askFirst = true, .copies = 1};
    if (request.printer == filePrinter) {
        const std::optional<QString> file = prompter().askPath({.kind = FileRequest::Save,
                                                                .title = "Uložení výstupu",
                                                                .path = "soubor.pdf",
                                                                .extensions = "pdf"});
        if (!file)
            return false;
        request.file = resolvePath(*file);
        request.askFirst = false;
    }
    return printPages(document, request);
}

} // namespace tavelorn::report
