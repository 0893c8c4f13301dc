#include "ledger/vat/vat_settlement.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <chrono>

namespace tavelorn::bench {
namespace {

constexpr int vatLines = 50'000;
constexpr int rowsInATransaction = 1000;

/// Copies of a sale's VAT line for the sales that follow it, written as they are, without the rules: many
/// times faster than saving each invoice, and the tags see every one. Like the sales' own, they have no tax
/// date yet, which the settlement gives them.
void copyVatLine(Cursor& lines, const Record& original, int copies) {
    const DocumentNumber first = original[uckohb::doklad];
    WriteContext asItIs;
    asItIs.replica = true;
    for (int copy = 1; copy <= copies;) {
        Transaction transaction(lines.database(), {.durable = false});
        for (const int end = std::min(copy + rowsInATransaction, copies + 1); copy < end; ++copy) {
            Record line = original;
            line.set(uckohb::ident, QString("V%1").arg(copy, 11, 10, QChar(u'0')))
                .set(uckohb::doklad, DocumentNumber(first.module(), first.unit(), first.serial() + copy))
                .set(uckohb::odkazc, copy % 3 == 0 ? "T12" : "T21")
                .set(uckohb::ucstr, copy % 4 == 0);
            lines.insert(line, asItIs);
        }
        transaction.commit();
    }
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A quarter of 50,000 VAT lines settled at once, against reading them once.
void settleVat() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger});
    Bookkeeper books(firm.database());
    books.addItem("A1");
    books.on(Date(2026, 2, 10));
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
    const Unit journal = books.unit("UD");
    Cursor lines = journal.open(uckohb::table, "doklad");
    if (!lines.seek(sale, "B", "343"))
        throw Error("The sale has no VAT line.");
    copyVatLine(lines, lines.record(), vatLines - 1);
    books.on(Date(2026, 3, 31));

    const double reading = seconds([&] {
        Decimal total;
        for (const Record& line : journal.open(uckohb::table).all())
            total += line[uckohb::castka];
    });
    const VatSettlement settlement{.target = journal,
                                   .account = "343900",
                                   .settledOn = Date(2026, 3, 31),
                                   .from = Date(2026, 1, 1),
                                   .to = Date(2026, 3, 31)};
    int settled = 0;
    const double settling =
        secondsOf([&] { settled = hlasdph(settlement, insertSettlementHeader(settlement)); });
    if (settled != vatLines)
        throw Error("The settlement did not find every line.");
    report("vat_settlement_against_reading_its_lines", settling / reading, 2);
}

const bool registered = addRun("vat_settlement", &settleVat);

} // namespace
} // namespace tavelorn::bench
