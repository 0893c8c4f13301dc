#pragma once

#include "handles/skcisl.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "reports/module.h"
#include "sample_firm.h"
#include "support/books_test.h"
#include "support/pdf_text.h"
#include "workflow/module.h"

#include <QRegularExpression>

namespace tavelorn {

/// A firm with its full particulars that trades with a partner with his, and prints documents on the
/// layouts that it ships.
class PrintedDocuments : public BooksTest {
protected:
    PrintedDocuments() {
        registerReport(registry());
        registerOutput(registry());
        // The layouts of documents name the posting of a document and the text of its bar code.
        registerReports(registry());
        registerWorkflow(registry());
        giveTheFirmItsParticulars();
        giveTheBankUnitItsAccount();
        addSampleGoods(books);
    }

    /// The partner's particulars on a document's header, and these.
    static Changes partner(Changes more = {}) {
        Changes fields = samplePartner();
        fields.insert(fields.end(), more.begin(), more.end());
        return fields;
    }

    DocumentNumber invoice(const std::vector<Line>& lines, const QString& currency = {}) {
        return books.write("FV", lines, {.currency = currency, .fields = partner(sampleBank())});
    }

    /// The text of the document printed on the layout, its pages parted by form feeds.
    QString printed(const DocumentNumber& document, const QString& layout = "FVDOKL01") {
        const QString path = firm.path() + "/" + layout + ".pdf";
        report::writePdf(
            printDocument(books.unitOf(document), document, asFolder(session().gpathw) + layout + ".FRX"),
            path);
        return pdfText(path, true);
    }

    /// Its visible number.
    QString numberOf(const DocumentNumber& document) {
        return QString::number(books.header(document)[sypohb::cislodokl].toInt());
    }

    /// The number that an invoice prints and is paid by: its unit and serial, unique in the firm's units.
    static QString printedNumber(const DocumentNumber& document) { return document.text().mid(2); }
};

/// Whether the text has a line that matches, its words parted by any blanks.
inline bool hasLine(const QString& text, const QString& pattern) {
    return QRegularExpression("(^|\\n)\\s*" + QString(pattern).replace(" ", "\\s+") + "\\s*(\\n|$)")
        .match(text)
        .hasMatch();
}

} // namespace tavelorn
