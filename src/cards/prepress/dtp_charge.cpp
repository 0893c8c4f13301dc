/*
 * Puts chargeable DTP hours on a document as one work line and saves that document. chargeDtpHours
 * looks up the unit, the header and the work item in turn, then edits a working copy of the
 * document's lines: it takes the line already charged or has newLine build one, sets the hours,
 * prices it and passes the copy to SaveDoc. The processing time window calls it inside its own
 * transaction and gives up its records too when the result is not ok.
 */
#include "cards/prepress/dtp_charge.h"

#include "core/context/session.h"
#include "core/writes/working_copy.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/values/text.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

/// The document's number, "Z" and the first position that no stored item has: the new line never takes
/// the place of one of the document's items.
QString newKey(const Unit& unit, const DocumentNumber& document) {
    // Tries "Z0000001", "Z0000002" and so on until a key is not found, so a gap is filled: with 1
    // and 3 stored, the new line gets 2. The stored table is asked and not the working copy, so
    // the key is good for one new line per save.
    Cursor stored = unit.open(skpzhb::table, "cislopz");
    QString key;
    int position = 0;
    do
        key = document.text() + "Z" + zeroPadded(++position, 7);
    while (stored.seek(key));
    return key;
}

Record newLine(const Unit& unit, Cursor& copy, const Record& header, const Record& work,
               const DtpCharge& charge) {
    const Date today = session().gdatum;
    Record line = copy.newRecord();
    line.set({{skpzhb::cislopz, newKey(unit, charge.document)},
              {skpzhb::typ, "VK"},
              {skpzhb::kod, work[vkcisl::kod]},
              {skpzhb::popis, work[vkcisl::popis]},
              {skpzhb::mjedn, work[vkcisl::mjedn]},
              {skpzhb::dphkod, work[vkcisl::dphprod]},
              {skpzhb::lokace, charge.location},
              {skpzhb::cillok, charge.location},
              {skpzhb::datum, today},
              {skpzhb::datusk, today},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skpzhb::skstr, false},
              {skpzhb::ucstr, PLNUCSTR(unit, false)}});
    const Terms terms{.priceType = PriceType::of(header[sypohb::cena]),
                      .date = today,
                      .currency = {QString(), 1},
                      .partner = header[sypohb::prkod]};
    // The price is looked up by minutes, although the line's quantity is set in hours afterwards.
    // This lookup belongs to a new line; a line that is charged again skips it.
    line.set(skpzhb::djcena,
             URCI_CENU(unit, Card{"VK", work}, terms, {.receipt = false, .quantity = charge.minutes}).amount);
    return line;
}

} // namespace

SaveResult chargeDtpHours(const Unit& orderUnit, const DtpCharge& charge) {
    if (charge.hours.isZero() || charge.document.isEmpty())
        return {};
    const std::optional<Unit> unit = Unit::of(orderUnit.firm(), charge.document);
    // A document of another item kind than Request is left as it is, with the same empty result as
    // for no hours.
    if (!unit || itemKindOf(*unit) != ItemKind::Request)
        return {};
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(charge.document))
        return {};
    const Record header = headers.record();
    Cursor work = unit->open(vkcisl::table, "kod");
    if (!work.seek(charge.workCode))
        return {};

    Cursor copy = MkDoc(unit->open(skpzhb::table), "cislopz", {charge.document});
    // The code is compared by its beginning, so blanks after it in the stored line do not matter.
    // A successful locate leaves the copy on the line found, which record() and update() below
    // depend on.
    const bool charged = copy.locate([&](const Record& line) {
        return line[skpzhb::typ] == u"VK" && line[skpzhb::kod].startsWith(charge.workCode);
    });
    Record line = charged ? copy.record() : newLine(*unit, copy, header, work.record(), charge);
    // The hours replace what an earlier save charged: the project's total is counted afresh each time.
    line.set({{skpzhb::mnoz, charge.hours}, {skpzhb::mnpovo, charge.hours}, {skpzhb::zmena, true}});
    // Called after the quantities are set, so that it works with the new hours.
    PLNCENU(*unit, line, currencyOf(header));
    if (charged)
        copy.update(line);
    else
        copy.insert(line);
    // The document's unit may differ from the order's unit, so it is made the current one for
    // SaveDoc; the scope ends when the function returns.
    const UnitScope current(*unit);
    return SaveDoc(*unit, charge.document, {copy});
}

} // namespace tavelorn
