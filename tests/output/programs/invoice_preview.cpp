// Shows an invoice of a test firm in the preview window.

#include "documents/module.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/report/module.h"
#include "platform/report/preview.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

using namespace tavelorn;

int main() {
    const Desktop desktop;
    const TestFirm firm({registerRules, registerDocuments, registerReport, registerOutput});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.addWork("MONTAZ");
    std::vector<Line> lines;
    // Each third line is work, so the 30 lines hold 20 of A1 and 10 of MONTAZ, with the line's
    // number as the quantity.
    for (int line = 1; line <= 30; ++line)
        lines.push_back({line % 3 ? "A1" : "MONTAZ", line, 100});
    const DocumentNumber invoice = books.write("FV", lines);
    report::preview(
        printDocument(books.unitOf(invoice), invoice, asFolder(session().gpathw) + "FVDOKL01.FRX"),
        "faktura");
    // The condition stays false, so the wait goes on and keeps the preview open, where returning
    // from main would end the program.
    waitUntil([] { return false; });
}
