/*
 * Turns changes of headers, requests, items and travel items into differences on the rows that
 * hold their sums. The sum methods walk both sides of a change, taking the old row off and adding
 * the new one, so a row that moves to another document, unit or partner leaves one sum and joins
 * the other. They gather in books.sums(), which PendingSums::write() stores later.
 * guardHeaderSums() instead edits the row being written, and the state methods update the stored
 * header directly.
 */
#include "rules/sums/header_sums.h"

#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/uccppl.h"
#include "pricing/amounts/currency.h"
#include "rules/module_kinds.h"
#include "rules/sums/ledger_sums.h"
#include "rules/sums/pending_sums.h"

namespace tavelorn {
namespace {

// Requests and travel items come through here too, read by the fields of skuchb, so their tables
// must share these three.
Differences& addAmounts(Differences& header, const Record& line, int sign) {
    return header.add(sypohb::devcastka, sign * line[skuchb::dcena])
        .add(sypohb::dph, sign * line[skuchb::dcenadph])
        .add(sypohb::castka, sign * line[skuchb::cena]);
}

void sumInUnit(Books& books, const Record& header, int sign) {
    const DocumentNumber document = header[sypohb::doklad];
    const bool isReceipt = header[sypohb::ucstr];
    const Decimal home = sign * header[sypohb::castka];
    const Decimal foreign = sign * header[sypohb::devcastka];

    Differences& unit =
        books.sums().of({syjedn::table.inSet("00"), "jednno", {document.module(), document.unit()}});
    // A new header over 100 that is no receipt gives stav −100 and, below, vyd +100. An opening
    // balance entered as a receipt moves stav but not prij.
    unit.add(syjedn::stav, isReceipt ? home : -home).add(syjedn::devstav, isReceipt ? foreign : -foreign);

    // This bank import keeps the opening balance on document 0, and that is no receipt.
    const bool isOpeningBalance =
        document.serial() == 0 && upper(books.unitOf(document).row()[syjedn::import]) == "BAIMPGEC";
    if (!isReceipt)
        unit.add(syjedn::vyd, home).add(syjedn::devvyd, foreign);
    else if (!isOpeningBalance)
        unit.add(syjedn::prij, home).add(syjedn::devprij, foreign);
}

void sumInPartner(Books& books, const Record& header, int sign) {
    const Unit& unit = books.unitOf(header[sypohb::doklad]);
    if (unit.moduleRow()[symods::typm] != "F")
        return;
    const bool isSupplier = header[sypohb::skstr];
    books.sums()
        .of({unit.tableName(obprtn::table), "partner", {header[sypohb::prno], header[sypohb::prkod]}})
        .add(isSupplier ? obprtn::dpohled : obprtn::opohled, sign * header[sypohb::castka])
        .add(isSupplier ? obprtn::dplneni : obprtn::oplneni, sign * header[sypohb::uhraz])
        .add(isSupplier ? obprtn::dpucerp : obprtn::opucerp, sign * header[sypohb::pouzit]);
}

/// Items in other currencies count at the order's rate, so a new rate or currency changes all of them.
void totalTravelOrder(Books& books, Record& order) {
    const DocumentNumber document = order[sypohb::doklad];
    Differences totals;
    // The items are read as stored, but converted with the currency and rate that the order is
    // about to get.
    for (const Record& item : books.unitOf(document).open(uccppl::table, "cislouc").startingWith(document)) {
        if (!item[uccppl::zruseno])
            addAmounts(totals, inCurrencyOfOrder(books, order, item), 1);
    }
    // addTo() adds to what the row holds, so the fields must start from 0.
    order.set({{sypohb::devcastka, 0}, {sypohb::dph, 0}, {sypohb::castka, 0}});
    totals.addTo(order);
}

} // namespace

void guardHeaderSums(Books& books, const RowWrite& write) {
    if (!write.row)
        return;
    Record& header = *write.row;
    const Record& module = books.unitOf(header[sypohb::doklad]).moduleRow();
    const auto guard = [&](std::initializer_list<Field<Decimal>> sums) {
        for (Field<Decimal> sum : sums)
            header.set(sum, write.old ? (*write.old)[sum] : Decimal());
    };

    guard({sypohb::mdcastka, sypohb::dalcastka, sypohb::nevyrov, sypohb::devnevyrov});
    if (hasItems(module))
        guard({sypohb::devcastka, sypohb::castka, sypohb::dph});
    // This has to follow the guard, which would otherwise put the stored totals back over the new
    // ones.
    if (isTravel(module) && RowChange(write).alters({sypohb::mena, sypohb::kurzmn}))
        totalTravelOrder(books, header);
}

void sumHeader(Books& books, const RowChange& header) {
    // The list covers the header fields that sumInUnit() and sumInPartner() read, and with them
    // ucstr and devcastka for the recount below. A field newly used there belongs here too, or its
    // changes would be missed.
    const bool matters =
        !header.old || !header.row ||
        header.alters({sypohb::doklad, sypohb::castka, sypohb::devcastka, sypohb::ucstr, sypohb::skstr,
                       sypohb::prno, sypohb::prkod, sypohb::uhraz, sypohb::pouzit});
    if (!matters)
        return;
    for (const auto& [row, sign] : header.sides()) {
        sumInUnit(books, row, sign);
        sumInPartner(books, row, sign);
    }

    // What counts as paid and what as used depends on the header's side and on the sign of its total.
    if (header.old && header.row &&
        (header.alters({sypohb::ucstr}) ||
         (*header.old)[sypohb::devcastka].sign() != (*header.row)[sypohb::devcastka].sign()))
        recountPaidSums(books, (*header.row)[sypohb::doklad]);
}

void sumRequestInHeader(Books& books, const RowChange& request) {
    for (const auto& [row, sign] : request.sides()) {
        const Record& module = books.moduleOf(row[skpzhb::cislopz]);
        if (!keepsRequests(module))
            continue; // the request of a direct item
        Differences& header = books.sums().ofHeader(DocumentNumber(row[skpzhb::cislopz]));
        // Here rows of opposite sides count against each other: with ispres a row that has skstr
        // set is subtracted, in the next branch one that has hlav set.
        if (module[symods::ispres]) {
            addAmounts(header, row, row[skpzhb::skstr] ? -sign : sign);
        } else if (module[symods::ismont] || module[symods::isvyr]) {
            addAmounts(header, row, row[skpzhb::hlav] ? -sign : sign);
        } else {
            // The invoiced part is taken off devcastka and dph: dcena 100 with ucena 40 leaves 60.
            // castka keeps the whole cena.
            addAmounts(header, row, sign)
                .add(sypohb::devcastka, -sign * row[skpzhb::ucena])
                .add(sypohb::dph, -sign * row[skpzhb::ucenadph]);
        }
    }
}

void sumItem(Books& books, const RowChange& item) {
    const bool reposts = books.context().douctovaniskladu && !books.context().servisni_stav;
    for (const auto& [row, sign] : item.sides()) {
        if (keepsInvoiceItems(books.moduleOf(row[skuchb::cislouc]))) // a production's vouchers do not count
            addAmounts(books.sums().ofHeader(DocumentNumber(row[skuchb::cislouc])), row, sign);
        if (reposts) {
            // Each side names its own request, so an item that changes cislopz moves ucena from
            // one to the other. No whenMissing is given, so differences for a request that does
            // not exist are dropped.
            books.sums()
                .of({skpzhb::table.inSet(books.set()), "cislopz", {row[skuchb::cislopz]}})
                .add(skpzhb::ucena, sign * row[skuchb::dcena])
                .add(skpzhb::ucenadph, sign * row[skuchb::dcenadph]);
        }
    }
}

void sumTravelItem(Books& books, const RowChange& item) {
    for (const auto& [row, sign] : item.sides()) {
        const DocumentNumber document(row[uccppl::cislouc]);
        // Both sides are converted at the order's stored rate, so the old one takes off what it
        // added; totalTravelOrder() handles a new rate.
        if (const std::optional<Cursor> order = books.header(document))
            addAmounts(books.sums().ofHeader(document), inCurrencyOfOrder(books, order->record(), row), sign);
    }
}

Record inCurrencyOfOrder(Books& books, const Record& order, Record item) {
    const QString currency = order[sypohb::mena];
    if (item[uccppl::mena] == currency)
        return item;

    const Unit& unit = books.unitOf(order[sypohb::doklad]);
    const Decimal rate = order[sypohb::kurzmn];
    // Items in another currency are recomputed from their home amounts, which stand unconverted
    // when the order is in home currency or has rate 0.
    const bool converts = currency != unit.homeCurrency() && !rate.isZero();
    const auto converted = [&](Decimal home) {
        return converts ? VRATDCENU(unit, home, currency, rate, 2) : home;
    };
    return item.set({{uccppl::dcena, converted(item[uccppl::cena])},
                     {uccppl::dcenadph, converted(item[uccppl::cenadph])}});
}

namespace {

void carryNewestState(Books& books, const DocumentNumber& document, Cursor history) {
    std::optional<Cursor> header = books.header(document);
    // The newest row is looked up again rather than taken from the change, so editing an older row
    // does not carry its state to the header. Without history the header keeps its state.
    if (header && header->has(sypohb::konecst) && history.seekLast(document)) {
        header->update({{sypohb::stav, history[systhb::stav]}, {sypohb::konecst, history[systhb::ukonceno]}},
                       books.derived());
    }
}

} // namespace

void carryStateToHeader(Books& books, const RowChange& state) {
    carryNewestState(books, state.latest()[systhb::doklad], books.open(systhb::table, "doklad"));
}

void carryOwnStateToHeader(Books& books, const RowChange& state) {
    const DocumentNumber document = state.latest()[systhb::doklad];
    carryNewestState(books, document,
                     books.firm().open(document.module() + "STHB" + document.unit(), "doklad"));
}

} // namespace tavelorn
