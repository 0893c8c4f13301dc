#include "rules/keys/document_keys.h"

#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "rules/keys/row_keys.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// By the firm's folder. Items that name no document belong to the one that this session made last.
QHash<QString, DocumentNumber> lastHeaders;

/// Cancelled rows keep their key in lower case, and it is not given again.
bool isTaken(Cursor& rows, const QString& key) {
    return rows.seek(key) || rows.seek(lower(key));
}

void numberNoteAtLocation(Books& books, const Unit& unit, Record& note) {
    Cursor location = unit.open(skjelo::table, "lokace");
    if (!location.seek(note[sypohb::zlokace]))
        return;
    location.update({{skjelo::lident, location[skjelo::lident] + 1}}, books.derived());
    note.set(sypohb::lident, location[skjelo::lident]);
}

DocumentNumber documentFor(Books& books, const Record& row) {
    const DocumentNumber& named = books.context().doklad;
    const DocumentNumber document = named.isEmpty() ? lastHeaders.value(books.firm().folder()) : named;
    if (document.isEmpty())
        books.refuse(Refused::NoDocument, row);
    return document;
}

QString nextItemKey(Books& books, const RowWrite& write, Field<QString> key, Field<int> counter) {
    const DocumentNumber document = documentFor(books, *write.row);
    Cursor rows = write.database.open(write.table, key.name());
    return document.itemKey(advanceCounter(books, "SK", write.set(), counter, [&](int serial) {
        return isTaken(rows, document.itemKey(serial));
    }));
}

void refuseDoubleKey(Books& books, const RowWrite& write, Field<QString> key) {
    const Record& row = *write.row;
    if (!books.context().servisni_stav && write.database.open(write.table, key.name()).seek(row[key]))
        books.refuse(Refused::KeyExists, row, row[key]);
}

/// Whether the row is stored under the key that it came with.
bool keepsKey(Books& books, const RowWrite& write, Field<QString> key) {
    const WriteContext& context = books.context();
    const bool asked = context.servisni_stav || context.Nemenit_cislopz ||
                       (context.fakturovanoprimo && key.id() == skuchb::cislouc.id());
    if (!asked || (*write.row)[key].isEmpty())
        return false;
    refuseDoubleKey(books, write, key);
    return true;
}

/// The twin arrives as a copy of the stored line, turned to the other side.
bool isTwinOfStoredLine(Books& books, const Record& row) {
    Cursor requests = books.open(skpzhb::table, "cislopz");
    return !row[skpzhb::cislopr].isEmpty() && requests.seek(row[skpzhb::cislopz]) &&
           requests[skpzhb::cislopr] == row[skpzhb::cislopr] &&
           requests[skpzhb::skstr] != row[skpzhb::skstr] && !requests.seek(row[skpzhb::cislopr]);
}

void numberTransferRow(Books& books, const RowWrite& write) {
    Record& row = *write.row;
    const WriteContext& context = books.context();
    const auto give = [&](const QString& own, const QString& twin) {
        row.set({{skpzhb::cislopz, own}, {skpzhb::cislopr, twin}});
    };
    const auto nextKey = [&] { return nextItemKey(books, write, skpzhb::cislopz, syjedn::lastpz); };

    if (context.Kodovat_cislopz && !context.kodujcislopz.isEmpty()) {
        give(context.kodujcislopz, context.kodujcislopr);
        refuseDoubleKey(books, write, skpzhb::cislopz);
    } else if (isTwinOfStoredLine(books, row)) {
        give(row[skpzhb::cislopr], row[skpzhb::cislopz]);
    } else if (keepsKey(books, write, skpzhb::cislopz)) {
        if (row[skpzhb::cislopr].isEmpty() && !context.servisni_stav)
            row.set(skpzhb::cislopr, nextKey());
    } else {
        // The issuing row has the greater key, as it has after an import.
        const QString receiving = nextKey();
        const QString issuing = nextKey();
        row[skpzhb::skstr] ? give(receiving, issuing) : give(issuing, receiving);
    }
}

} // namespace

int insertedVisibleNumber(int dident) {
    return dident + 1;
}

void numberHeader(Books& books, const RowWrite& write) {
    Record& header = *write.row;
    if (!books.context().servisni_stav || header[sypohb::doklad].isEmpty()) {
        const Unit named = books.context().unit ? *books.context().unit : Unit::current();
        const Unit unit(books.firm(), named.module(), named.number());
        const auto numberOf = [&](int serial) {
            return DocumentNumber(unit.module(), unit.number(), serial);
        };

        // The unit's last date and visible number go with its counter, in one write: the unit's row is wide,
        // and each write rewrites all of it.
        const auto datesAndNumbers = [&](const Record& units) {
            Changes counters{{syjedn::ldat, std::max(units[syjedn::ldat], header[sypohb::vystdat])}};
            if (header[sypohb::cislodokl].isZero()) {
                const int visible = insertedVisibleNumber(units[syjedn::dident]);
                header.set(sypohb::cislodokl, visible);
                counters.push_back({syjedn::dident, visible});
            }
            return counters;
        };
        if (books.context().keepsDocumentNumber && !header[sypohb::doklad].isEmpty()) {
            // The unit's counter passes over the number when it comes to it, as it does over any taken one;
            // the visible numbers go on after the one that the document brings.
            Cursor units = books.firm().open(syjedn::table.inSet("00"), "jednno");
            if (!units.seek(unit.module(), unit.number()))
                throw Error("Jednotka " + unit.module() + unit.number() + " neexistuje.");
            const qint64 visible = header[sypohb::cislodokl].toInt64();
            Changes counters = datesAndNumbers(units.record());
            if (visible > units[syjedn::dident])
                counters.push_back({syjedn::dident, int(visible)});
            units.update(counters, books.derived());
        } else {
            Cursor headers = write.database.open(write.table, "doklad");
            header.set(
                sypohb::doklad,
                numberOf(advanceCounter(
                    books, unit.module(), unit.number(), syjedn::ident,
                    [&](int serial) { return isTaken(headers, numberOf(serial).text()); }, datesAndNumbers)));
        }

        if (keepsDeliveries(unit.moduleRow()))
            numberNoteAtLocation(books, unit, header);
    }
    lastHeaders[books.firm().folder()] = header[sypohb::doklad];
}

void numberRequest(Books& books, const RowWrite& write) {
    if (books.wrote(write))
        return; // the request of a direct item has the item's key
    Record& request = *write.row;
    const WriteContext& context = books.context();
    const bool namesItsDocument = (context.servisni_stav || context.Nemenit_cislopz) &&
                                  context.doklad.isEmpty() && !request[skpzhb::cislopz].isEmpty();
    const QString document = namesItsDocument ? request[skpzhb::cislopz] : documentFor(books, request).text();

    if (books.moduleOf(document)[symods::ispres])
        numberTransferRow(books, write);
    else if (!keepsKey(books, write, skpzhb::cislopz))
        request.set(skpzhb::cislopz, nextItemKey(books, write, skpzhb::cislopz, syjedn::lastpz));
}

void numberItem(Books& books, const RowWrite& write) {
    Record& item = *write.row;
    if (keepsKey(books, write, skuchb::cislouc))
        return;
    const QString provisional = item[skuchb::cislouc];
    // A production has requests and vouchers under one number, and equal keys would mean a direct item.
    Cursor requests = books.open(skpzhb::table, "cislopz");
    do
        item.set(skuchb::cislouc, nextItemKey(books, write, skuchb::cislouc, syjedn::lastuc));
    while (isProduction(books.moduleOf(item[skuchb::cislouc])) && requests.seek(item[skuchb::cislouc]));

    // An item that named itself as its request goes on doing so, even if another row holds that key.
    if (item[skuchb::cislopz] == provisional && DocumentNumber(item[skuchb::cislouc]).owns(provisional) &&
        !books.context().Original_CisloPz)
        item.set(skuchb::cislopz, item[skuchb::cislouc]);
}

void numberDelivery(Books& books, const RowWrite& write) {
    if (!keepsKey(books, write, skzbhb::cislozb))
        write.row->set(skzbhb::cislozb, nextItemKey(books, write, skzbhb::cislozb, syjedn::lastzb));
}

void numberTravelItem(Books& books, const RowWrite& write) {
    if (keepsKey(books, write, uccppl::cislouc))
        return;
    const DocumentNumber order = documentFor(books, *write.row);
    Cursor items = write.database.open(write.table, "cislouc");
    int serial = items.seekLast(order) ? items[uccppl::cislouc].mid(DocumentNumber::width).toInt() + 1 : 1;
    while (isTaken(items, order.itemKey(serial)))
        ++serial;
    write.row->set(uccppl::cislouc, order.itemKey(serial));
}

} // namespace tavelorn
