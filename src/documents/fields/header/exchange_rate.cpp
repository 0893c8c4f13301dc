/*
 * Finds the rate of a document's currency and turns item amounts between the document currency and
 * the accounting one. Choosing a currency runs takeCurrency(), which gets the rate through the
 * KURZMN hook and copies bank data to the header; recomputeForRate() then reprices the items from
 * the header's rate, so the header must be set first. Where the list has no rate, 1 is used, and
 * the checks before a save look the list up again to tell that 1 from a listed one. Travel-order
 * items carry their own currency and rate and take a separate pair of functions.
 */
#include "documents/fields/header/exchange_rate.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/fields/header/header_context.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucckur.h"
#include "handles/uccppl.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "platform/formula/variables.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"

namespace tavelorn {
namespace {

/// The customs rates have the same fields and key as the ordinary ones.
std::optional<Decimal> middleRate(const Unit& unit, TableStem table, const QString& currency, Date date) {
    Cursor rates = unit.open(table, "kurz", Direction::Descending);
    // Newest first: the nearest key at or after (currency, date) is that day's row or the latest earlier one.
    rates.seekNearest(currency, date);
    // With rows of 10 and 20 March, 15 March lands on the 10th. For 5 March the nearest key has
    // left the currency, so the seek by currency alone takes its newest row, the 20th.
    const bool earlier = rates.found() || (!rates.atEnd() && rates[uckurz::mena] == currency);
    if (!earlier && !rates.seek(currency))
        return std::nullopt;
    const Decimal rate = rates[uckurz::stred];
    // A row with rate 0 counts as no rate, so callers never convert by zero.
    return rate == 0 ? std::nullopt : std::optional(rate);
}

/// Whether an item's prices are meant with VAT: never for free lines or the supplier side.
bool pricedWithVat(const Unit& unit, const Record& item) {
    // Not every item table has skstr, so its presence is tested before it is read.
    if (item[skuchb::typ] == u"NE" || (item.has(skuchb::skstr) && item[skuchb::skstr]))
        return false;
    const Card card = cardOf(unit, item);
    return !card.isFree() && card.row.has("SDPH") && card.row.value("SDPH").as<bool>();
}

} // namespace

std::optional<Decimal> listedRate(const Unit& unit, const QString& currency, Date date) {
    const bool customs = Ispris("CELNIKURZ", placeOf(unit));
    return middleRate(unit, customs ? ucckur::table : uckurz::table, currency, date);
}

Decimal rateOn(const Unit& unit, const QString& currency, Date date) {
    return listedRate(unit, currency, date).value_or(1);
}

// The hook is given no unit and reads the current one, so whoever calls it must first make the
// document's unit current.
bool W_KURZMN(const QString& currency, Date date, Decimal& rate) {
    rate = rateOn(Unit::current(), currency, date);
    return true;
}

Decimal fetchRate(EditedDocument& doc, Date date) {
    const Record& header = doc.header();
    std::array<Value, 3> arguments{Value(header[sypohb::mena]), Value(date), Value(header[sypohb::kurzmn])};
    // Must stay alive across the hook call, which looks for rates in the current unit.
    const UnitScope current(doc.unit());
    WObj({"SYPOHB", "KURZMN"}, arguments);
    return arguments[2].as<Decimal>();
}

Date rateDate(const EditedDocument& doc) {
    const Record& header = doc.header();
    if (Ispris("KURZVDAT", placeOf(doc.unit())) || !header.has(sypohb::phdat))
        return header[sypohb::vystdat];
    return header[sypohb::phdat];
}

bool isForeign(const EditedDocument& doc) {
    return doc.header()[sypohb::mena] != doc.unit().homeCurrency();
}

bool standsInForUnlistedRate(const EditedDocument& doc) {
    const Record& header = doc.header();
    // The list is read last, only for a foreign document at rate 1. A currency really listed at 1
    // does not count as standing in.
    return header.has(sypohb::kurzmn) && isForeign(doc) && header[sypohb::kurzmn] == 1 &&
           !listedRate(doc.unit(), header[sypohb::mena], rateDate(doc));
}

/// The message about the missing rate, which names the currency; a question answers whether to go on.
bool unlistedRateMessage(const EditedDocument& doc, int number) {
    // The message can name the currency only while this scope lives, so it has to span the Chyba()
    // call.
    const Scope lent{{"_mena", doc.header()[sypohb::mena]}};
    return Chyba("KURZMN", number);
}

bool tellUnlistedRate(const EditedDocument& doc) {
    return !standsInForUnlistedRate(doc) || unlistedRateMessage(doc, 1);
}

int kontrkurz(EditedDocument& doc) {
    // The condition groups as (not standing in, or the user agreed): 0 lets the save go on, -1
    // stops it.
    return !standsInForUnlistedRate(doc) || unlistedRateMessage(doc, 2) ? 0 : -1;
}

void takeCurrency(EditedDocument& doc) {
    Record& header = doc.header();
    // Set before the bank lookup, whose early returns then still leave the new rate in the header.
    header.set(sypohb::kurzmn, fetchRate(doc, rateDate(doc)));

    Cursor currencies = doc.unit().open(ucmeny::table, "mena");
    if (!currencies.record().has(ucmeny::bamodul) || !currencies.seek(header[sypohb::mena]))
        return;
    const QString module = currencies[ucmeny::bamodul], number = currencies[ucmeny::bano];
    if (module.isEmpty() || number.isEmpty())
        return;
    // The header is touched only once the bank unit's row is found, so unit, number and account
    // fields change together or not at all.
    const std::optional<Record> bank = unitRow(doc.unit(), module, number);
    if (!bank)
        return;
    header.set(sypohb::bamodul, module).set(sypohb::bano, number);
    header.set(sypohb::cucet1, (*bank)[syjedn::ucet1])
        .set(sypohb::cucet2, (*bank)[syjedn::ucet2])
        .set(sypohb::cucet3, (*bank)[syjedn::ucet3]);
    // An empty kind is tested by itself because contains() is true for an empty string; without
    // that test such a document would miss the bank name.
    if (!QStringLiteral("SVM").contains(moduleKind(doc)) || moduleKind(doc).isEmpty())
        header.set(sypohb::popsest, (*bank)[syjedn::banazev]);
}

void takeItemCurrency(EditedDocument& doc, Record& item) {
    // The date is the header's phdat directly; KURZVDAT, which rateDate() heeds, plays no part
    // here.
    std::array<Value, 3> arguments{Value(item[uccppl::mena]), Value(doc.header()[sypohb::phdat]),
                                   Value(item[uccppl::kurzmn])};
    const UnitScope current(doc.unit());
    WObj({"SYPOHB", "KURZMN"}, arguments);
    item.set(uccppl::kurzmn, arguments[2].as<Decimal>());
}

void recomputeItemForRate(const Unit& unit, Record& item) {
    const QString currency = item[uccppl::mena];
    if (currency == unit.homeCurrency()) {
        item.set(uccppl::cena, item[uccppl::dcena]).set(uccppl::cenadph, item[uccppl::dcenadph]);
        return;
    }
    // Only the net is converted; VAT is computed anew from it and the total is their sum. For 121
    // with 21 VAT, 100 is converted; if that gives 2500 and its VAT is 525, cena becomes 3025.
    const Decimal net =
        VRATCENU(unit, item[uccppl::dcena] - item[uccppl::dcenadph], currency, item[uccppl::kurzmn], 2);
    const Decimal vat = ZNDPH(unit, net, item[uccppl::dphkod], {2, {}}).amount;
    item.set(uccppl::cenadph, vat).set(uccppl::cena, ZAOKR(net + vat, 2, "R"));
}

// Works on its own copy of the item, so the caller must store the returned record.
Record atHeaderRate(const EditedDocument& doc, Record item) {
    const Unit& unit = doc.unit();
    const QString currency = doc.header()[sypohb::mena];
    const Decimal rate = doc.header()[sypohb::kurzmn];
    const bool foreign = isForeign(doc);
    const bool followHome = Ispris("PREPDCENY", placeOf(doc.unit()));
    const bool keepsCosts = unit.module() == u"FP" && isSupplierSide(doc);

    const bool withVat = pricedWithVat(unit, item);
    const QString code = item[skuchb::dphkod];
    // Taken before cena is overwritten below, since the added stock costs are measured against the
    // old net.
    const Decimal oldNet = item[skuchb::cena] - item[skuchb::cenadph];
    if (followHome) {
        if (!foreign) {
            item.set(skuchb::dcena, item[skuchb::cena]).set(skuchb::dcenadph, item[skuchb::cenadph]);
        } else if (withVat) {
            const Decimal gross = VRATDCENU(unit, item[skuchb::cena], currency, rate, 2);
            // For a price meant with VAT the gross is converted and the VAT taken out of it, so
            // the gross stays exactly as converted; the net branches add VAT on top instead.
            item.set(skuchb::dcena, gross).set(skuchb::dcenadph, ZJDPH(unit, gross, code, {2, {}}).amount);
        } else {
            const Decimal net = VRATDCENU(unit, oldNet, currency, rate, 2);
            const Decimal vat = ZNDPH(unit, net, code, {2, {}}).amount;
            item.set(skuchb::dcenadph, vat).set(skuchb::dcena, ZAOKR(net + vat, 2, "R"));
        }
        // The unit price in document currency is derived again only in this branch, because the
        // other ones leave dcena as it was.
        const Decimal base = withVat ? item[skuchb::dcena] : item[skuchb::dcena] - item[skuchb::dcenadph];
        item.set(skuchb::djcena, CCENA(base, item[skuchb::mnoz], item[skuchb::sleva], 2));
    } else if (!foreign) {
        item.set(skuchb::cena, item[skuchb::dcena]).set(skuchb::cenadph, item[skuchb::dcenadph]);
    } else if (withVat) {
        const Decimal gross = VRATCENU(unit, item[skuchb::dcena], currency, rate, 2);
        item.set(skuchb::cena, gross).set(skuchb::cenadph, ZJDPH(unit, gross, code, {2, {}}).amount);
    } else {
        const Decimal net = VRATCENU(unit, item[skuchb::dcena] - item[skuchb::dcenadph], currency, rate, 2);
        const Decimal vat = ZNDPH(unit, net, code, {2, {}}).amount;
        item.set(skuchb::cenadph, vat).set(skuchb::cena, ZAOKR(net + vat, 2, "R"));
    }
    if (keepsCosts && item.has(skuchb::skcena)) {
        // Costs added to a received line's stock price survive the new rate.
        const Decimal added = item[skuchb::skcena] != 0 ? item[skuchb::skcena] - oldNet : Decimal(0);
        // With an old net of 1000 and skcena 1080, 80 was added; a new net of 1100 gives 1180. An
        // skcena of 0 means no price yet and becomes the plain net.
        item.set(skuchb::skcena, item[skuchb::cena] - item[skuchb::cenadph] + added);
    }
    return item;
}

void recomputeForRate(EditedDocument& doc) {
    if (!doc.hasCopies() || doc.typpol() == u"EXHB" || doc.typpol() == u"CPPL")
        return;
    Cursor& items = doc.items();
    for (bool more = items.top(); more; more = items.next()) {
        if (items[skuchb::zruseno])
            continue;
        // The change mark is set here and not in atHeaderRate(), so a window that calls that
        // function directly gets the item without it.
        doc.replaceItem(atHeaderRate(doc, items.record()).set(skuchb::zmena, true));
    }
}

} // namespace tavelorn
