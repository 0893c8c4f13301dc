// A state change costs as much in a unit of 200,000 documents, each with its history, as in a new firm, and
// opening the history of a document with 1,000 rows as opening one with 10.

#include "workflow/states/state_change.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states/state_tables.h"

#include <cstdio>

namespace tavelorn::bench {
namespace {

constexpr int documentsOfTheOldUnit = 200'000;
constexpr int rowsInATransaction = 50'000;
constexpr int rowsOnAPage = 10;

/// A received order in its first state.
DocumentNumber newOrder(Bookkeeper& books) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    registry().call("INITSTAV", {order});
    return order;
}

/// Copies of the order's header and of its history row, under later numbers, straight into the store.
void writeDocuments(Database& firm, const DocumentNumber& order, int documents) {
    const Unit unit(firm, "OP", "01");
    Store& store = firm.store();
    Cursor original = openHeaders(unit);
    original.seek(order);
    const Record header = original.record();
    Cursor history = openHistory(unit);
    history.seek(order);
    const Record state = history.record();
    const QString headers = unit.tableName(sypohb::table), states = unit.tableName(systhb::table);
    for (int first = 1; first <= documents; first += rowsInATransaction) {
        inTransaction(store,
                      [&] {
                          for (int later = first; later < std::min(documents + 1, first + rowsInATransaction);
                               ++later) {
                              const DocumentNumber copy(order.module(), order.unit(), order.serial() + later);
                              store.append(headers,
                                           Record(header)
                                               .set(sypohb::doklad, copy)
                                               .set(sypohb::cislodokl, header[sypohb::cislodokl] + later));
                              store.append(states, Record(state).set(systhb::doklad, copy));
                          }
                      },
                      {.durable = false});
    }
}

/// One round that leaves the order as it found it, in its running second state: paused, and back.
void changeTwice(const Unit& unit, const DocumentNumber& order) {
    changeState(unit, order, Value(QString("POZASTAVENA")), "Novák");
    changeState(unit, order, Value(QString("POZASTAVENA")), "Novák");
}

/// What a list of the history shows at first: a page of the document's newest rows, found by its key.
void openHistoryOf(const Unit& unit, const DocumentNumber& document) {
    Cursor history = openHistory(unit);
    if (!history.seek(document))
        return;
    for (int shown = 1; shown < rowsOnAPage && history.next() && history[systhb::doklad] == document;
         ++shown) {
    }
}

/// A history of that many rows, written as the changes write them.
void growHistory(const Unit& unit, const DocumentNumber& document, int rows) {
    Cursor history = openHistory(unit);
    Record row = history.newRecord();
    row.set({{systhb::doklad, document}, {systhb::stav, QString("VYRIZUJE")}, {systhb::ukonceno, true}});
    for (int written = 0; written < rows; ++written)
        history.insert(row);
}

void changeStates() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm(
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow});
    Bookkeeper books(firm.database());
    books.addItem("A1");
    const DocumentNumber order = newOrder(books);
    changeState(firm.unit("OP"), order, Value(QString("POTVRZENA")), "Novák");
    Database& old = firm.database().copyTo("STARA\\");

    const Unit young = firm.unit("OP");
    writeDocuments(old, order, documentsOfTheOldUnit);
    const Unit aged(old, "OP", "01");
    std::fprintf(stderr, "The old unit has %d documents.\n", openHeaders(aged).rowCount());
    const double changeMilliseconds = 1000 * seconds([&] { changeTwice(young, order); }) / 2;
    const double against = ratio([&] { changeTwice(aged, order); }, [&] { changeTwice(young, order); });

    const DocumentNumber longer = newOrder(books), shorter = newOrder(books);
    growHistory(young, longer, 1000);
    growHistory(young, shorter, 10);
    const double historyAgainst =
        ratio([&] { openHistoryOf(young, longer); }, [&] { openHistoryOf(young, shorter); });

    report("state_change_ms", changeMilliseconds, 50);
    report("state_change_200000_documents_against_new_firm", against, 1.3);
    report("state_history_1000_rows_against_10", historyAgainst, 1.5);
}

const bool registered = addRun("state_change", &changeStates);

} // namespace
} // namespace tavelorn::bench
