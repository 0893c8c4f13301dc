/*
 * Books the gap between a till's home balance and the present worth of its currency balance as a
 * single item of type KR. The refusals come first, then the amounts, and the header's direction is
 * set before the line is added.
 */
#include "trade/direct_sale/exchange_settlement.h"

#include "core/context/session.h"
#include "documents/framework/edited_document.h"
#include "documents/posting/conversions.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

// Moves a clone, so the document's own item cursor keeps its place.
bool hasLiveItem(EditedDocument& document) {
    Cursor items = document.items().clone();
    items.top();
    return !items.atEnd();
}

} // namespace

Verdict settleTillDifference(EditedDocument& document) {
    // Refuses without a message, unlike the test for items below.
    if (!document.editace || !document.hasCopies())
        return false;
    if (hasLiveItem(document)) {
        prompter().ask({.text = "Je nutné, aby na dokladu nebyla žádná položka",
                        .title = "Chyba",
                        .icon = MessageIcon::Stop});
        return false;
    }
    const Unit& unit = document.unit();
    Record& header = document.header();
    // The document itself counts as it is stored: a new one not at all.
    const TwoAmounts balance = unitBalanceUpTo(unit, header[sypohb::phdat]).amounts;
    const Decimal worth = PlnCastky(unit, balance.foreign, header[sypohb::mena], header[sypohb::kurzmn]);
    // With a home balance of 2400 and a worth of 2500, the direction is in and the line's price
    // 100; with a worth of 2300 it is out, again at 100. Equal amounts count as out and still add
    // a line, priced 0.
    const bool in = worth > balance.home;
    header.set(sypohb::ucstr, in).set(sypohb::skstr, !in);

    Cursor currencies = unit.open(ucmeny::table, "mena");
    // The account depends on the direction, and stays empty when the currency is not in the table.
    const QString account = currencies.seek(header[sypohb::mena])
                                ? currencies[in ? ucmeny::ucetkzi : ucmeny::ucetkzt]
                                : QString();
    const QString key = document.nextItemKey();
    Record line = document.items().newRecord();
    // The price is an absolute amount, so the direction flags carry the sign. Both flags are the
    // same on the line, while on the header they are opposites.
    line.set({{skuchb::cislouc, key},
              {skuchb::cislopz, key},
              {skuchb::typ, "KR"},
              {skuchb::skstr, !in},
              {skuchb::ucstr, !in},
              {skuchb::kod, "VYKURO"},
              {skuchb::popis, "Vyrovnání kurzového rozdílu"},
              {skuchb::mnoz, 1_d},
              {skuchb::distmnoz, 1_d},
              {skuchb::datum, session().gdatum},
              {skuchb::datusk, header[sypohb::phdat]},
              {skuchb::prkod, header[sypohb::prkod]},
              {skuchb::prno, header[sypohb::prno]},
              {skuchb::cena, (worth - balance.home).abs()},
              {skuchb::ucettrz, account}});
    document.addItem(line);
    return true;
}

} // namespace tavelorn
