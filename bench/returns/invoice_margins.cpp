/*
 * Times the margin report over 20,000 invoices and reports the seconds it takes, with a limit of
 * 10. Headers go into the sales unit, lines and stock draws into the stock unit, and a shared item
 * key ties each draw to its line. The report functions are called without arguments on the
 * selected work area of headers, and the result must have one row for each invoice. The limit is a
 * time and not a ratio, so it depends on the machine.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int invoices = 20'000;
constexpr int linesOfAnInvoice = 5;

QString itemKey(const DocumentNumber& invoice, int line) {
    return invoice.padded() + QString("%1").arg(line, 8, 10, QChar(u'0'));
}

/// Issued invoices of goods with one FIFO draw for each line, written straight into the store: the saves
/// would take far longer and change nothing that the report reads.
void writeInvoices(Store& store, const Unit& stock, const Unit& sales) {
    const QString headers = sales.tableName(sypohb::table), lines = stock.tableName(skuchb::table);
    const QString draws = stock.tableName(skrohb::table);
    const Record blankHeader = sales.open(sypohb::table).newRecord();
    const Record blankLine = stock.open(skuchb::table).newRecord();
    const Record blankDraw = stock.open(skrohb::table).newRecord();
    // One transaction takes everything, 20,000 headers with 100,000 lines and as many draws, so a
    // failure on the way leaves no half-written invoices.
    inTransaction(store,
                  [&] {
                      for (int serial = 1; serial <= invoices; ++serial) {
                          const DocumentNumber invoice("FV", "01", serial);
                          // The blank record is copied each time, so nothing set for one invoice
                          // carries over to the next.
                          store.append(headers, Record(blankHeader).set(sypohb::doklad, invoice));
                          for (int line = 1; line <= linesOfAnInvoice; ++line) {
                              const QString key = itemKey(invoice, line);
                              store.append(lines, Record(blankLine)
                                                      .set(skuchb::cislouc, key)
                                                      .set(skuchb::typ, "SK")
                                                      .set(skuchb::mnoz, Decimal(line))
                                                      .set(skuchb::cena, Decimal(121 * line))
                                                      .set(skuchb::cenadph, Decimal(21 * line)));
                              // The number stays unique only while an invoice has fewer than ten
                              // lines: invoice 1 ends with R15 and invoice 2 starts with R21.
                              store.append(draws,
                                           Record(blankDraw)
                                               .set(skrohb::cisloro, QString("R%1").arg(serial * 10 + line))
                                               .set(skrohb::cislouc, key)
                                               .set(skrohb::uccena, Decimal(60 * line)));
                          }
                      }
                  },
                  {.durable = false});
}

/// The margins of 20,000 invoices of five lines each.
void invoiceMargins() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerReports});
    const Unit stock(firm.database(), "SK", "01");
    const Unit sales(firm.database(), "FV", "01");
    writeInvoices(firm.database().store(), stock, sales);

    const auto margins = [&] {
        workAreas::add("faktury", sales.open(sypohb::table, "doklad"));
        workAreas::select("faktury");
        registry().call("GENMARZI");
        if (workAreas::get("DocMarze").rowCount() != invoices)
            throw Error(QString("The margins have %1 invoices.").arg(workAreas::get("DocMarze").rowCount()));
        registry().call("RMMARZI");
        // Opening and closing the headers belong to the timed round, so each of them starts from
        // the same state.
        workAreas::close("faktury");
    };
    const double time = seconds(margins, 3);
    std::cout << "invoice margins: " << time << " s\n";
    report("invoice margins of 20,000 invoices, s", time, 10.0);
}

// The constant is there for its initialiser, which adds the run to the list at program start.
const bool registered = addRun("invoice_margins", &invoiceMargins);

} // namespace
} // namespace tavelorn::bench
