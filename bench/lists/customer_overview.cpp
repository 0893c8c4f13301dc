// The customer overview opens on a partner and shows its issued invoices as fast when the partner has
// 10,000 documents as when it has a hundred: the lists read only the rows that are shown.

#include "partners/customer_overview.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "partners/module.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"
#include "ui/module.h"

namespace tavelorn::bench {
namespace {

/// Orders and invoices of the partner ALFA, alternately, as headers alone.
void addDocuments(const TestFirm& firm, int from, int to) {
    Cursor headers = firm.unit("FV").open(sypohb::table);
    // Written as they are, without the rules: the overview only reads them.
    WriteContext asItIs;
    asItIs.replica = true;
    Transaction filling(firm.database(), {.durable = false});
    for (int number = from; number < to; ++number)
        headers.insert({{sypohb::doklad, DocumentNumber(number % 2 ? "OP" : "FV", "01", number + 1)},
                        {sypohb::prno, "01"},
                        {sypohb::prkod, "ALFA"},
                        {sypohb::cislodokl, number + 1},
                        {sypohb::devcastka, Decimal(number)}},
                       asItIs);
    filling.commit();
}

void openOnInvoices() {
    GENPREHLZAK();
    processPending();
    const auto overview = Window::named<obprtnbull>("PREHLZAK");
    overview->control<PageFrame>("info").showPage("fv");
    overview->refresh();
    processPending();
    overview->close();
    processPending();
}

void customerOverview() {
    const TestFirm firm({registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners});
    session().gskakt = "01"; // as the login makes it
    firm.unit("FV")
        .open(obprtn::table)
        .insert({{obprtn::jednno, "01"},
                 {obprtn::kod, "ALFA"},
                 {obprtn::nazev, "Alfa"},
                 {obprtn::odberatel, true}});
    addDocuments(firm, 0, 100);
    openOnInvoices();
    const double few = seconds(openOnInvoices);
    addDocuments(firm, 100, 10'000);
    openOnInvoices();
    const double many = seconds(openOnInvoices);
    report("customer_overview_open_ms", 1000 * many, 300);
    report("customer_overview_10000_against_100", many / few, 1.5);
}

const bool registered = addRun("customer_overview", &customerOverview);

} // namespace
} // namespace tavelorn::bench
