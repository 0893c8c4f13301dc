/*
 * Gives the wire forms their stock cards, names from the shared tables and the serial row that
 * carries an item's batch text. Items are tied to serial rows by the key cislopz, and a row counts
 * only while it is not cancelled. liveSerialText() reads that row and keepSerialRow() replaces it
 * in the document's working copy by cancelling and inserting, not by deleting.
 */
#include "wire/orders/material_item.h"

#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/framework/edited_document.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "platform/values/clock.h"

namespace tavelorn {

namespace {

// Falls back to the trimmed value when the table is not available, the value is blank or no row is
// found, so callers always have a text to show.
QString nameIn(TableStem table, const QString& tag, FieldHandle name, const QString& value) {
    std::optional<Cursor> rows = openSharedTable(table, tag);
    return rows && !value.trimmed().isEmpty() && rows->seek(value) ? rows->record().value(name.name()).text()
                                                                     : value.trimmed();
}

bool isLive(const Record& row, const QString& itemKey) {
    return row[skschb::cislopz] == itemKey && !row[skschb::zruseno];
}

} // namespace

std::optional<Record> materialCard(const Unit& unit, const QString& code, const QString& description) {
    Cursor cards = unit.open(skcisl::table, "kod");
    if (cards.seek(code))
        return cards.record();
    // The answer to the message decides: a refusal returns nothing and no card is written.
    if (!Chyba("QVT", 86))
        return std::nullopt;
    return MainIns(cards, cards.newRecord().set({{skcisl::kod, code},
                                                 {skcisl::popis, description},
                                                 {skcisl::upopis, description.toUpper()},
                                                 {skcisl::mjedn, "kg"},
                                                 {skcisl::kodz, "ZBOZI"},
                                                 {skcisl::serno, true},
                                                 {skcisl::nunisc, true},
                                                 {skcisl::zadaval, session().gaktjmeno},
                                                 {skcisl::datzada, Clock::now()}}));
}

QString liveSerialText(EditedDocument& document, const QString& itemKey, bool stored) {
    if (stored) {
        Cursor rows = document.unit().open(skschb::table, "cislopz");
        for (const Record& row : rows.startingWith(itemKey)) {
            // The whole key is compared again, because the search goes by the beginning of the
            // key, and cancelled rows are passed over.
            if (isLive(row, itemKey))
                return row[skschb::scislo];
        }
        return {};
    }
    if (Cursor* copy = document.serialNumbers()) {
        // Walks a clone, so the position of the document's own copy is not moved by the reading.
        for (const Record& row : copy->clone().all()) {
            if (isLive(row, itemKey))
                return row[skschb::scislo];
        }
    }
    return {};
}

void keepSerialRow(EditedDocument& document, const Record& item, const QString& text) {
    Cursor* copy = document.serialNumbers();
    if (!copy)
        return;
    // The quantity is written without its sign and the direction goes to skstr: an issue of -250
    // gives 250 with skstr false.
    const QString key = item[skpzhb::cislopz];
    const Changes written{{skschb::lokace, QString(item[skpzhb::lokace])},
                          {skschb::kod, QString(item[skpzhb::kod])},
                          {skschb::skstr, bool(item[skpzhb::skstr])},
                          {skschb::scislo, text},
                          {skschb::mnoz, item[skpzhb::mnoz].abs()},
                          {skschb::zmena, true}};
    Cursor rows = copy->clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        if (!isLive(rows.record(), key))
            continue;
        // A live row that already has this text is updated in place and ends the walk. Live rows
        // with another text met before it are marked cancelled, so the old text no longer counts.
        if (rows.record()[skschb::scislo] == text.trimmed()) {
            rows.update(written);
            return;
        }
        rows.update({{skschb::zruseno, true}, {skschb::zmena, true}});
    }
    // Reached only when no live row had the text; the new row gets the item's key and the same
    // values as an update.
    copy->insert(Record(copy->newRecord())
                     .set({{skschb::cislopz, key}, {skschb::cislouc, QString()}, {skschb::cislozb, QString()}})
                     .set(written));
}

bool closeShown(basepol&) {
    return Ispris("ZOBRKONEC", {.module = "SY"});
}

QString kindName(const QString& kind) {
    return nameIn(druhy::table, "druh", druhy::popis, kind);
}

// Returns the grade as the table holds it, since the name field asked for is the grade itself.
QString gradeName(const QString& grade) {
    return nameIn(jakosti::table, "jakost", jakosti::jakost, grade);
}

QString windingName(const QString& winding) {
    return nameIn(naviny::table, "navin", naviny::popis, winding);
}

} // namespace tavelorn
