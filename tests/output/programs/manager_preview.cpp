// Shows the print manager over an invoice of a test firm, to look at on a real display.

#include "codelists/launchers/printing.h"
#include "documents/module.h"
#include "output/module.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/report/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "ui/module.h"

using namespace tavelorn;

int main(int count, char** arguments) {
    const Desktop desktop;
    const TestFirm firm({registerRules, registerUi, registerDocuments, registerReport, registerOutput});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.addWork("MONTAZ");
    std::vector<Line> lines;
    // The first argument sets the number of lines. Text that is not a number gives 0 from toInt,
    // and so an invoice without lines.
    const int wanted = count > 1 ? QString(arguments[1]).toInt() : 30;
    for (int line = 1; line <= wanted; ++line)
        lines.push_back({line % 3 ? "A1" : "MONTAZ", line, 100});
    const DocumentNumber invoice = books.write("FV", lines);
    // Posted, the call runs from within the wait below. It captures by reference, which holds
    // because main's variables live as long as that wait.
    post([&] { TISK_DOKLADU(books.unitOf(invoice), invoice, "FVDOKL01", "UC", false); });
    waitUntil([] { return false; });
}
