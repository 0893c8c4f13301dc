// Prints a document of every kind that has a layout into PDF files of a folder, to look at the pages:
//     document_samples /tmp/samples
// makes FVDOKL01.pdf, FVDOBR01.pdf, FPDOKL01.pdf and the rest there.

#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "rules/module.h"
#include "sample_run.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <QTextStream>

using namespace tavelorn;

namespace {

const Changes partner = samplePartner();

/// A sales document's header also names the bank of its unit.
Changes withBank(Changes fields) {
    // The list is taken by value, so the bank's fields go onto a copy and partner can be used
    // again for the next document.
    const Changes bank = sampleBank();
    fields.insert(fields.end(), bank.begin(), bank.end());
    return fields;
}

} // namespace

int main(int argc, char** argv) {
    // The run comes first, because it sets up the firm that the books write into. folder and books
    // below are references into it, so it has to outlive them.
    SampleRun run(argc, argv);
    const QString& folder = run.folder;
    Bookkeeper& books = run.books;
    books.addItem("MLYNEK", {{skcisl::popis, "Mlýnek na kávu s keramickými kameny"}});

    const std::vector<Line> lines{{"KAVA", 12, 389.50_d}, {"MLYNEK", 2, 2450}, {"MONTAZ", 3, 800}};
    Changes supplier = partner;
    supplier.push_back({sypohb::doklno, "FA-2026-0417"});
    const DocumentNumber received =
        books.write("FP", {{"KAVA", 40, 240}, {"MLYNEK", 5, 1600}}, {.fields = supplier});
    const DocumentNumber invoice = books.write("FV", lines, {.fields = withBank(partner)});
    const DocumentNumber credit = books.credit(invoice, {{0, 2}});
    // The credit note is made from the invoice without a list of fields, so its bank and its
    // reason are written into the header afterwards. The update goes to the row the cursor stands
    // on, hence the seek before it.
    Cursor headers = books.unitOf(credit).open(sypohb::table, "doklad");
    headers.seek(credit);
    Changes corrected = withBank(partner);
    corrected.push_back({sypohb::popis, "Vrácení dvou balení poškozených při přepravě"});
    headers.update(corrected);
    std::vector<Line> many;
    for (int line = 1; line <= 45; ++line)
        many.push_back({line % 4 ? "KAVA" : "MONTAZ", line, 100});
    const DocumentNumber pages = books.write("OP", many, {.fields = partner});
    Changes customer = partner;
    customer.push_back({sypohb::doklno, "OBJ 56/2026"});
    const DocumentNumber order = books.write("OP", lines, {.fields = withBank(customer)});
    const DocumentNumber issued =
        books.write("OV", {{"KAVA", 60, 235}, {"MLYNEK", 10, 1580}}, {.fields = partner});
    // Its number is not kept, as this document is not printed. It adds 200 KAVA to the 40 of the
    // first FP, and the long invoice below has 96 lines of KAVA.
    books.write("FP", {{"KAVA", 200, 240}}, {.fields = supplier});
    std::vector<Line> long_;
    // Prices run from 101 to 220, so neighbouring lines can be told apart on the page. Each fifth
    // line is work, 24 of the 120.
    for (int line = 1; line <= 120; ++line)
        long_.push_back({line % 5 ? "KAVA" : "MONTAZ", 1, 100 + line});
    Changes abroad = partner;
    abroad.insert(abroad.end(), {{sypohb::nazev, "Kaviareň Pod Hradom, s.r.o."},
                                 {sypohb::ulice, "Hlavná 12"},
                                 {sypohb::mesto, "Bratislava"},
                                 {sypohb::psc, "811 01"},
                                 {sypohb::stat, "Slovensko"},
                                 {sypohb::ico, "35812345"},
                                 {sypohb::dic, "SK2020123456"}});
    const DocumentNumber longInvoice = books.write("FV", long_, {.fields = withBank(partner)});
    // The rate is entered before the invoice that needs it, for the day SampleRun sets in the
    // books. The invoice's lines come to 4 × 16 + 2 × 32 = 128 EUR, which is 3216 at 25.125.
    books.addRate("EUR", Date(2026, 3, 2), 25.125_d);
    const DocumentNumber euros = books.write("FV", {{"KAVA", 4, 16}, {"MONTAZ", 2, 32}},
                                             {.currency = "EUR", .fields = withBank(abroad)});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);

    // A document may stand here more than once, as the delivery note does with its two layouts,
    // and a layout may serve several documents.
    const std::pair<DocumentNumber, const char*> prints[]{
        {invoice, "FVDOKL01"}, {credit, "FVDOBR01"},      {received, "FPDOKL01"},
        {order, "OPDOKL01"},   {issued, "OVDOKL01"},      {note, "DLDOKL01"},   {note, "DLDOKL02"},
        {pages, "OPDOKL01"},   {longInvoice, "FVDOKL01"}, {euros, "FVDOKL01"}};
    QTextStream out(stdout);
    for (const auto& [document, layout] : prints) {
        const QString layoutFile = asFolder(session().gpathw) + layout + ".FRX";
        // A layout that the firm's folder lacks is passed over without a word.
        if (!fileExists(layoutFile))
            continue;
        // An Error from one layout is written out and the loop goes on, so one failing layout does
        // not cost the rest of the samples.
        try {
            // FVDOKL01 is printed for three invoices. The suffix keeps them apart as FVDOKL01.pdf,
            // FVDOKL01-120.pdf and FVDOKL01-EUR.pdf, where one name would make them share a file.
            const QString suffix = document == pages         ? "-strany"
                                   : document == longInvoice ? "-120"
                                   : document == euros       ? "-EUR"
                                                             : "";
            const QString file = folder + layout + suffix + ".pdf";
            report::writePdf(printDocument(books.unitOf(document), document, layoutFile), file);
            out << file << Qt::endl;
        } catch (const Error& error) {
            out << layout << ": " << error.message() << Qt::endl;
        }
    }
    return 0;
}
