/*
 * Fills a new order's working copy with rows that stand for another order's stored items, and on
 * saving rewrites the stored keys from the old order number to the new one. The two halves meet in
 * `aradek`: offerMovedItems puts the stored item's key there, and changedMovedItem and moveItems
 * read it back to find the item. The two lists of taken fields serve both the copying and the
 * later comparison, so a field added to them is compared as well.
 */
#include "stock/production/item_move.h"

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// A table whose rows name a moved item, and the fields in which they name it.
struct Naming {
    TableStem table;
    // The first field is the one matched against the item's key, so the list must not be empty;
    // the others are only rewritten.
    std::vector<Field<QString>> fields;
};

// Walks the whole table and rewrites the rows whose first named field equals the full item key.
// Only the order number inside the key changes: from 100000000007 to 100000000009, the key
// 1000000000070003 becomes 1000000000090003. A named field that does not contain `from`, such as
// an empty one, keeps its value.
void rename(const Unit& unit, const Naming& naming, const QString& item, const QString& from,
            const QString& to) {
    Cursor rows = unit.open(naming.table);
    const Field<QString> key = naming.fields.front();
    for (bool more = rows.top(); more; more = rows.next()) {
        if (rows[key] != item)
            continue;
        Record row = rows.record();
        for (const Field<QString>& field : naming.fields) {
            QString value = row[field];
            row.set(field, value.replace(from, to));
        }
        MainEdit(rows, row);
    }
}

/// What a moved row takes over from the stored item it stands for.
const std::vector<Field<QString>> takenTexts = {
    skpzhb::typ,    skpzhb::lokace,    skpzhb::kod,  skpzhb::popis,   skpzhb::prkod,
    skpzhb::prno,   skpzhb::mjedn,     skpzhb::zeme, skpzhb::projekt, skpzhb::distjedn,
    skpzhb::dphkod, skpzhb::stredisko, skpzhb::akod};
const std::vector<Field<Decimal>> takenFigures = {skpzhb::mnoz,  skpzhb::distmnoz, skpzhb::djcena,
                                                  skpzhb::sleva, skpzhb::dcena,    skpzhb::dcenadph,
                                                  skpzhb::cena,  skpzhb::cenadph};

} // namespace

bool offerMovedItems(EditedDocument& order, const DocumentNumber& source, const ChooseRows& choose) {
    Cursor stored = order.storedItems();
    Cursor selection = MkDoc(stored);
    for (const Record& item : stored.startingWith(source)) {
        // The product row stays with its order, as do rows cancelled or with no quantity.
        if (item[skpzhb::hlav] || item[skpzhb::mnoz].isZero() || item[skpzhb::zruseno])
            continue;
        Record row = selection.newRecord();
        for (const Field<QString> field : takenTexts)
            row.set(field, item[field]);
        for (const Field<Decimal> field : takenFigures)
            row.set(field, item[field]);
        row.set(skpzhb::skstr, item[skpzhb::skstr]).set(skpzhb::ucstr, item[skpzhb::ucstr]);
        // The row gets a key of the new order, while `aradek` keeps the stored one for the move.
        // `zmena` marks it as chosen until the user decides otherwise.
        row.set(skpzhb::cislopz, order.nextItemKey())
            .set(skpzhb::aradek, item[skpzhb::cislopz])
            .set(skpzhb::krodkaz, item[skpzhb::cislopz])
            .set(skpzhb::datum, session().gdatum)
            .set(skpzhb::datusk, session().gdatum)
            .set(skpzhb::zmena, true);
        selection.insert(row);
    }
    if (selection.rowCount() == 0)
        return false;
    // Without a chooser every offered row stays marked and is taken.
    if (choose)
        choose(selection, {.name = "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    Chyba("SYSTEM", 5, {.notice = true});
    // Read afresh, so that the marks are those left after the choice. When none is left, no row is
    // added and the result is still true.
    for (const Record& row : selection.openAgain().all()) {
        if (row[skpzhb::zmena] && !row[skpzhb::zruseno])
            order.addItem(order.items().newRecord().copyFrom(row).set(skpzhb::zruseno, false));
    }
    order.sumTotals();
    order.items().top();
    return true;
}

std::optional<Record> changedMovedItem(EditedDocument& order) {
    Cursor stored = order.storedItems();
    for (const Record& row : order.items().clone().all()) {
        if (row[skpzhb::aradek].isEmpty() || row[skpzhb::hlav] || row[skpzhb::zruseno])
            continue;
        // A row whose stored item is not found has nothing to be compared with and is passed over,
        // not reported.
        if (!stored.seek(QString(row[skpzhb::aradek])))
            continue;
        const Record& item = stored.record();
        // Texts are compared without surrounding blanks, figures exactly: a quantity of 4 against
        // a stored 5 makes this row the result.
        const bool same =
            std::ranges::all_of(takenTexts,
                                [&](Field<QString> field) {
                                    return QString(row[field]).trimmed() == QString(item[field]).trimmed();
                                }) &&
            std::ranges::all_of(takenFigures,
                                [&](Field<Decimal> field) { return row[field] == item[field]; });
        if (!same)
            return row;
    }
    return std::nullopt;
}

// Asks one question after another and stops at the first answer other than OK. Cancel is the
// default button each time.
bool confirmMove() {
    const QStringList questions = {
        "POZOR!!!\rV rámci této akce dojde k přesunu vybraných položek\rz původního dokladu na nový "
        "doklad!!!\rOpravdu chcete provést tuto akci?",
        "OPRAVDU JSTE SI JISTI, ŽE CHCETE VYBRANÉ POLOŽKY NA NOVÝ DOKLAD ???",
        "POZOR !!!\rDOCHÁZÍ K PŘESUNU POLOŽEK Z PŮVODNÍHO DOKLADU NA NOVÝ DOKLAD.\rCHCETE POKRAČOVAT ???",
    };
    for (const QString& question : questions) {
        const Answer answer = prompter().ask({.text = question,
                                              .title = "Dotaz",
                                              .icon = MessageIcon::Question,
                                              .buttons = {Answer::Ok, Answer::Cancel},
                                              .defaultButton = Answer::Cancel});
        if (answer != Answer::Ok)
            return false;
    }
    return true;
}

void moveItems(EditedDocument& order, SaveOutcome& outcome) {
    const Unit& unit = order.unit();
    const QString to = order.number().text();
    Cursor& copy = order.items();
    std::vector<Record> moved;
    for (const Record& row : copy.clone().all()) {
        // Besides standing for a stored item, the row must have a quantity that differs from
        // `mnozopr`: 5 against 5 stays in the copy, 5 against 0 is moved.
        if (!row[skpzhb::aradek].isEmpty() && !row[skpzhb::hlav] &&
            row[skpzhb::mnoz] - row[skpzhb::mnozopr] != 0)
            moved.push_back(row);
    }
    if (moved.empty())
        return;
    // The rows leave the copy whatever follows: written again, they would stand twice.
    for (const Record& row : moved) {
        Cursor rows = copy.clone();
        if (rows.locate([&](const Record& each) { return each[skpzhb::cislopz] == row[skpzhb::cislopz]; }))
            rows.remove();
    }
    order.sumTotals();
    // Registered before the lock is tried, so that the error thrown below already finds it. The
    // rows are captured by value because the local list is gone by the time it runs; the order is
    // held by reference and must outlive the outcome.
    outcome.undos.push_back([&order, moved] {
        for (const Record& row : moved)
            order.items().insert(row);
        order.sumTotals();
    });

    // The first 12 characters of an item key are its order's number. The first moved row alone
    // decides which source order is locked.
    const QString from = QString(moved.front()[skpzhb::aradek]).left(12);
    Cursor sources = openHeaders(unit);
    // The source is not to be edited by anyone while its items leave it.
    if (!sources.seek(DocumentNumber(from)) || !ZamkniD(sources))
        throw Error("Položky zůstaly v příkazu " + from + ", ten je právě otevřen jinde.");
    // Declared before the transaction, so it is destroyed after it: the source stays locked until
    // the transaction has ended, also when an exception leaves the function.
    const auto unlock = qScopeGuard([&] { OdemkniD(sources); });
    const std::vector<Naming> namings = {
        {skuchb::table, {skuchb::cislopz, skuchb::cislouc}},
        {skzbhb::table, {skzbhb::cislopz}},
        {skrohb::table, {skrohb::cislopz, skrohb::cislouc}},
        {skschb::table, {skschb::cislopz, skschb::cislouc}},
        {skkomp::table, {skkomp::cislopz, skkomp::cislouc}},
        {skpzhb::table, {skpzhb::cislopz}},
    };
    GuardedTransaction transaction(unit.firm());
    for (const Record& row : moved) {
        // The stored key is the one searched for and rewritten, so the item keeps the rest of that
        // key and not the one that nextItemKey gave the copy's row.
        const QString item = row[skpzhb::aradek];
        for (const Naming& naming : namings)
            rename(unit, naming, item, item.left(12), to);
    }
    // One commit covers all tables and all moved items; an exception before it leaves none of the
    // renames committed here.
    transaction.commit();
}

} // namespace tavelorn
