/*
 * Stores, cancels and fills journal lines, and finds the tax date of a VAT line. Storing and
 * cancelling act on the row where the caller has left the cursor, so the caller searches first.
 * The tax date lookup shares a map of units that the caller owns and hands in again for each line
 * of its walk.
 */
#include "documents/posting/ledger_lines.h"

#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/cancelling.h"

namespace tavelorn {

Record storeLine(const Unit& unit, Cursor& lines, Record line) {
    if (lines.atEnd()) {
        stampCreated(line.set({{uckohb::opravil, {}}, {uckohb::datopra, {}}}));
        return MainIns(lines, line, WriteContext(unit));
    }
    // IDENT, ZADAVAL and DATZADA come from the row that stands there, so an edit keeps the line's
    // number and creation stamp whatever the caller's line holds.
    stampChanged(line.set({{uckohb::ident, lines[uckohb::ident]},
                           {uckohb::zadaval, lines[uckohb::zadaval]},
                           {uckohb::datzada, lines[uckohb::datzada]}}));
    return MainEdit(lines, line, WriteContext(unit));
}

void cancelLine(const Unit& unit, Cursor& lines) {
    lines.modify(
        [](Record& line) {
            markCancelled(line, {uckohb::doklad, uckohb::saldo});
        },
        WriteContext(unit));
}

void fillFromHeader(Record& line, const Record& header, Decimal amount) {
    for (Field<QString> field : {uckohb::stredisko, uckohb::projekt, uckohb::prno, uckohb::prkod})
        line.set(field, header[field]);
    line.set({{uckohb::doklad, header[sypohb::doklad]},
              {uckohb::ucstr, header[sypohb::ucstr]},
              {uckohb::dmena, header[sypohb::mena]},
              {uckohb::dcastka, amount}});
}

Date taxDateOf(const Unit& books, const Record& line, UnitsOfDocuments& units) {
    const DocumentNumber document = line[uckohb::doklad];
    if (document.text().startsWith("FP")) {
        const auto [unit, added] = units.try_emplace(document.text().left(4));
        // A unit that is not found stays in the map as an empty entry, so a prefix such as "FP01"
        // is looked up once.
        if (added)
            unit->second = Unit::of(books.firm(), document);
        if (unit->second) {
            Cursor header = openHeaders(*unit->second);
            if (header.seek(document))
                return header[sypohb::vystdat];
        }
    }
    return line[uckohb::datum];
}

} // namespace tavelorn
