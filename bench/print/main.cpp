// An issued invoice reaches a PDF file quickly, and a long one costs no more per page than a short one.

#include "documents/module.h"
#include "handles/skuchb.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/test_firm.h"

using namespace tavelorn;

namespace {

constexpr int itemsOnAPage = 25; // about what the invoice's layout takes

/// An invoice of that many lines: one written as a user would, the rest copies of its line.
DocumentNumber invoiceOf(Bookkeeper& books, int lines) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    Cursor items = books.unitOf(invoice).open(skuchb::table, "cislouc");
    items.seek(invoice);
    const Record first = items.record();
    WriteContext asItIs;
    asItIs.replica = true;
    Transaction transaction(items.database(), {.durable = false});
    for (int line = 2; line <= lines; ++line) {
        Record copy = first;
        copy.set(skuchb::cislouc, invoice.itemKey(line));
        items.insert(copy, asItIs);
    }
    transaction.commit();
    return invoice;
}

} // namespace

int main() {
    using namespace tavelorn::bench;

    const TestFirm firm({registerRules, registerDocuments, registerReport, registerOutput});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    const QString layout = asFolder(session().gpathw) + "FVDOKL01.FRX";
    const QString pdf = firm.path() + "/faktura.pdf";

    std::size_t pages = 0;
    const auto print = [&](const DocumentNumber& invoice) {
        return [&, invoice] {
            const report::Document document = printDocument(books.unitOf(invoice), invoice, layout);
            report::writePdf(document, pdf);
            pages = document.pages.size();
        };
    };

    const DocumentNumber onePage = invoiceOf(books, 5);
    bench::report("invoice_one_page_to_pdf_ms", seconds(print(onePage)) * 1000, 100);

    const DocumentNumber ten = invoiceOf(books, 10 * itemsOnAPage);
    const DocumentNumber thousand = invoiceOf(books, 1000 * itemsOnAPage);
    print(ten)();
    const std::size_t tenPages = pages;
    {
        // The pages are all held until the last is written, as a preview holds them.
        const double before = residentMegabytes();
        const report::Document document = printDocument(books.unitOf(thousand), thousand, layout);
        report::writePdf(document, pdf);
        bench::report("invoice_thousand_pages_megabytes", residentMegabytes() - before, 300);
    }
    print(thousand)();
    const std::size_t thousandPages = pages;
    const double perPageOfTen = seconds(print(ten), 5) / double(tenPages);
    const double perPageOfThousand = seconds(print(thousand), 3) / double(thousandPages);
    bench::report("invoice_thousand_pages_vs_ten_per_page", perPageOfThousand / perPageOfTen, 1.5);
    return exitStatus();
}
