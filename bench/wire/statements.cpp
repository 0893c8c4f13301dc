// The wire plants' statement window stays as quick in a works of many years: the last statement of a plant
// and each "<" and ">" over 150,000 statement rows within 1.3 times their time over 1,500; the input lists of
// the pages over 300,000 stock layers within 1.3 times their time over 3,000; and a shift of 20
// operations saved within 1.3 times the time per order of a shift of 2, of drawings and of extruded wires.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "two_sizes.h"
#include "ui/module.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/statement_rows.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

const QString plant = "TAH1";

/// Statement rows from `first` to `last`, every tenth of the plant TAH1 and the others of five more plants.
void fillStatements(int first, int last) {
    Cursor rows = openTable(vykazy::table);
    Transaction transaction(rows.database(), {.durable = false});
    Record row = rows.newRecord();
    for (int number = first; number < last; ++number) {
        row.set({{vykazy::provoz, number % 10 == 0 ? plant : "TAH" + QString::number(2 + number % 5)},
                 {vykazy::datum, Date(2026, 1, 1) + number / 100},
                 {vykazy::okod, QString("T0250N0800H")},
                 {vykazy::omnoz, Decimal(730)},
                 {vykazy::id, Decimal(number + 1)}});
        rows.insert(row);
    }
    transaction.commit();
}

Work browsing() {
    return [] {
        const std::optional<Record> last = lastStatement(1, plant);
        int id = last.value()[vykazy::id].toInt();
        for (int step = 0; step < 20; ++step)
            id = nearStatement(1, plant, id, -1).value()[vykazy::id].toInt();
        for (int step = 0; step < 20; ++step)
            id = nearStatement(1, plant, id, 1).value()[vykazy::id].toInt();
    };
}

void lastStatements() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    const auto [small, large] = atTwoSizes(fillStatements, 1'500, 150'000, browsing());
    std::cout << "the last statement and 40 steps of < and >: " << 1000 * small << " ms over 1,500 rows, "
              << 1000 * large << " ms over 150,000\n";
    report("wire.browsing_over_150000_statements_against_1500", large / small, 1.3);
}

/// Layers from `first` to `last` at location 01: every hundredth one of the rod V0550C9D, in the same batch,
/// the others of coils of many diameters; a state for every tenth code, and the state of each batch as the
/// stock's rules keep it.
void fillLayers(int first, int last) {
    Cursor layers = openTable(skrohb::table);
    Cursor states = openTable(skstlo::table);
    Cursor batches = openTable(skstsc::table, "lcislo");
    Transaction transaction(layers.database(), {.durable = false});
    for (int number = first; number < last; ++number) {
        const QString code = number % 100 == 0
                                 ? QString("V0550C9D")
                                 : "T" + zeroPadded(number % 9000, 4) + "N08" + zeroPadded(number / 9000, 2);
        layers.insert({{skrohb::cisloro, zeroPadded(number, 12)},
                       {skrohb::lokace, "01"},
                       {skrohb::kod, code},
                       {skrohb::scislo, "C9D       |" + zeroPadded(number, 2).right(2) + "|  |  |"},
                       {skrohb::skstr, true},
                       {skrohb::datum, Date(2026, 1, 1)},
                       {skrohb::mnoz, Decimal(500)},
                       {skrohb::zbyva, Decimal(number % 3 == 0 ? 0 : 500)}},
                      asSupplied());
        if (number == 0)
            states.insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, Decimal(500)}},
                          asSupplied());
        if (number % 10 == 0 && number % 100 != 0)
            states.insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, Decimal(500)}},
                          asSupplied());
        const QString batch = "C9D       |" + zeroPadded(number, 2).right(2) + "|  |  |";
        const Decimal left(number % 3 == 0 ? 0 : 500);
        if (batches.seek("01", code, batch))
            batches.update({{skstsc::stav, Decimal(batches[skstsc::stav]) + left}}, asSupplied());
        else
            batches.insert(
                {{skstsc::lokace, "01"}, {skstsc::kod, code}, {skstsc::scislo, batch}, {skstsc::stav, left}},
                asSupplied());
    }
    transaction.commit();
}

Work lists() {
    return [] {
        for (int round = 0; round < 10; ++round) {
            Decimal total;
            batchList("01", "V0550C9D", total);
            gradeList("01", Decimal(55) / 10);
            windingList("01", "T", Decimal(25) / 10);
            // The extruder's and the mesh plants' choices of input.
            stockValueList("01", {"V0550", "P0550"}, [](const QString& code) { return code.mid(5, 3); });
            granulateList("01");
        }
    };
}

void inputLists() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    firm.database().open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
    firm.database().open(naviny::table.text()).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin"}});
    const auto [small, large] = atTwoSizes(fillLayers, 3'000, 300'000, lists());
    std::cout << "the grade, winding and batch lists: " << 100 * small << " ms over 3,000 layers, "
              << 100 * large << " ms over 300,000\n";
    report("wire.input_lists_over_300000_layers_against_3000", large / small, 1.3);
}

OperationOrder drawing() {
    Plant drawingPlant = plantOf(plant);
    return {.plant = drawingPlant,
            .location = "01",
            .date = Date(2026, 3, 2),
            .product = "T0250N0800H",
            .productSerial = "          |  |  |HL|",
            .quantity = 1,
            .pieces = 1,
            .input = "V0550C9D",
            .batch = "C9D       |  |  |  |"};
}

/// An extruded wire: 0.9 kg of the rod as its core and 0.1 kg of granulate, each from its oldest batches.
OperationOrder extruding() {
    OperationOrder order = drawing();
    order.product = "E0360X0300PEZN";
    order.productSerial = "GPE                 ZN";
    order.issues = {{.code = "V0550C9D", .quantity = 0.9_d, .batches = batchesFor("01", "V0550C9D", 0.9_d)},
                    {.code = "GPE", .quantity = 0.1_d, .batches = batchesFor("01", "GPE", 0.1_d)}};
    return order;
}

/// A shift of so many operations saved, per order.
Work shift(int operations, OperationOrder (*operation)()) {
    return [operations, operation] {
        for (int made = 0; made < operations; ++made) {
            if (saveOperationOrder(operation()).number.isEmpty())
                throw Error("An operation's order was refused.");
        }
    };
}

void shiftSaves() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments, registerTrade, registerStock});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    for (Cursor states = books.unit("VY").open(vystav::table); states.top();)
        states.remove();
    firm.database()
        .open(provozy::table.text())
        .insert({{provozy::provoz, plant},
                 {provozy::prtyp, 1},
                 {provozy::vyjednno, "VY01"},
                 {provozy::lokace, "01"}});
    books.addItem("V0550C9D", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.addItem("T0250N0800H", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP", {{.kod = "V0550C9D",
                        .mnoz = 100'000,
                        .price = 20,
                        .serialNumbers = {"C9D       |  |  |  |"},
                        .serialForWhole = true}});
    books.addItem("GPE", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.addItem("E0360X0300PEZN", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP", {{.kod = "GPE",
                        .mnoz = 10'000,
                        .price = 48,
                        .serialNumbers = {"PE-2025-12"},
                        .serialForWhole = true}});
    report("wire.shift_of_20_per_order_against_2", ratio(shift(20, drawing), shift(2, drawing), 5) / 10, 1.3);
    report("wire.extruder_shift_of_20_per_order_against_2",
           ratio(shift(20, extruding), shift(2, extruding), 5) / 10, 1.3);
}

const bool browsingRegistered = addRun("browsing", &lastStatements);
const bool listsRegistered = addRun("lists", &inputLists);
const bool savesRegistered = addRun("saves", &shiftSaves);

} // namespace
} // namespace tavelorn::bench
