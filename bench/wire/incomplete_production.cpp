// The check of incomplete production stays as quick in a works of many years: a plant of 40,000 statements,
// each with its production order, is checked within 1.3 times per statement of the time over 400. It reads the
// statements in one pass and each order by key.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/provozy.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "wire/production/incomplete_production.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

const QString plant = "TAH1";

/// Statements from `first` to `last` of the plant, each with an order that issues its rod and receives its
/// coil, both delivered; every hundredth lacks its order and every fiftieth issue is delivered short.
void fillStatements(const Unit& production, int first, int last) {
    Cursor statements = openTable(vykazy::table);
    Cursor headers = openHeaders(production);
    Cursor items = openItems(production, ItemKind::Request);
    Cursor layers = production.open(skrohb::table);
    Transaction transaction(statements.database(), {.durable = false});
    for (int number = first; number < last; ++number) {
        // Order numbers start at 1 where statements count from 0, and number + 1 is also the
        // statement's id, so a second fill that starts where the first ended repeats neither.
        const DocumentNumber order("VY", "01", number + 1);
        // Statements 0, 100, 200 and so on are stored with an empty order number and get no
        // header, items or layers; over 40,000 that makes 400 statements.
        const bool ordered = number % 100 != 0;
        statements.insert({{vykazy::provoz, plant},
                           {vykazy::datum, Date(2026, 1, 1) + number / 100},
                           {vykazy::ikod, QString("V0550C9D")},
                           {vykazy::iscislo, QString("C9D       |M |  |  |")},
                           {vykazy::okod, QString("T0250N0800H")},
                           {vykazy::omnoz, Decimal(730)},
                           {vykazy::doklad, ordered ? order : DocumentNumber()},
                           {vykazy::id, Decimal(number + 1)}});
        if (!ordered)
            continue;
        headers.insert({{sypohb::doklad, order}}, asSupplied());
        for (const bool receipt : {false, true}) {
            // Item 1 is the issue of the rod and item 2 the receipt of the coil. The layer below
            // carries the same key in cislopz, which ties the delivered quantity to its item.
            const QString key = order.itemKey(receipt ? 2 : 1);
            items.insert({{skpzhb::cislopz, key},
                          {skpzhb::typ, "SK"},
                          {skpzhb::kod, QString(receipt ? "T0250N0800H" : "V0550C9D")},
                          {skpzhb::lokace, "01"},
                          {skpzhb::skstr, receipt},
                          {skpzhb::mnoz, Decimal(730)}},
                         asSupplied());
            // A number with remainder 1 by 50 is never a multiple of 100, so no statement is
            // faulty twice. Statement 51 issues 700 of its 730, and over 40,000 there are 800
            // such.
            const bool short_ = !receipt && number % 50 == 1;
            // Two numbers per statement keep cisloro unique: statement 7 takes 14 for the issue
            // and 15 for the receipt.
            layers.insert({{skrohb::cisloro, zeroPadded(2 * number + receipt, 12)},
                           {skrohb::cislopz, key},
                           {skrohb::cislozb, "DL" + zeroPadded(2 * number + receipt, 10)},
                           {skrohb::lokace, "01"},
                           {skrohb::kod, QString(receipt ? "T0250N0800H" : "V0550C9D")},
                           {skrohb::skstr, receipt},
                           {skrohb::mnoz, Decimal(short_ ? 700 : 730)}},
                          asSupplied());
        }
    }
    transaction.commit();
}

void incompleteStatements() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    Bookkeeper books(firm.database());
    // The unit and location here must agree with the fill, which numbers its orders as VY 01 and
    // delivers at location 01.
    firm.database()
        .open(provozy::table.text())
        .insert({{provozy::provoz, plant},
                 {provozy::prtyp, 1},
                 {provozy::vyjednno, "VY01"},
                 {provozy::lokace, "01"}});
    const Unit production = books.unit("VY");
    Cursor list = makeIncompleteList();
    std::size_t found = 0;
    // Each run lists into the same cursor, so the count tested below holds only if listIncomplete
    // replaces the rows of the run before.
    const Work check = [&list, &found] {
        listIncomplete(plantOf(plant), list);
        found = list.all().count();
    };
    fillStatements(production, 0, 400);
    const double small = seconds(check);
    const std::size_t smallFound = found;
    fillStatements(production, 400, 40'000);
    const double large = seconds(check, 3);
    std::cout << "the check of a plant: " << 1000 * small << " ms over 400 statements (" << smallFound
              << " listed), " << 1000 * large << " ms over 40,000 (" << found << " listed)\n";
    // The 400 statements without an order and the 800 short issues make 1,200. A wrong count
    // throws before the figure is reported, so a check that skips rows cannot pass as quick.
    if (found != 1'200)
        throw Error("The check listed " + QString::number(found) + " statements of 1,200.");
    // Both times are divided by their statements first: 4 ms over 400 is 0.01 ms each, which lets
    // 40,000 take up to 520 ms.
    report("wire.check_of_40000_statements_per_row_against_400", (large / 40'000) / (small / 400), 1.3);
}

const bool registered = addRun("incomplete", &incompleteStatements);

} // namespace
} // namespace tavelorn::bench
