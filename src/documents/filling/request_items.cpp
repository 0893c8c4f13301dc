/*
 * Turns lines of a source document into request rows of a target, priced and with their serial
 * numbers and components. PLNPZDOKL picks the lines of one source and hands each to PLNPZPOL,
 * which builds the row in steps that rely on earlier ones: quantity and location, then prices,
 * then the level field, then the append. The item key drawn for a row ties its serial numbers and
 * components to it. PLNVYKORVA is a separate way in, which fills a transfer from the items of
 * several documents and copies their prices instead of finding them.
 */
#include "documents/filling/request_items.h"

#include "core/access/rights.h"
#include "documents/filling/item_target.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

bool isTransfer(const Record& module) {
    return module[symods::ispres];
}

/// A delivery row has no type, prices or ordered level of its own.
bool hasType(const Record& line) {
    return line.has(skpzhb::typ);
}

/// The source's items, by the kind that its module keeps; none for a kind this firm has no table of.
std::optional<Cursor> sourceItems(const Unit& unit, const Record& module) {
    const QString kind = module[symods::skltyp];
    if (kind == u"UCHB")
        return unit.open(skuchb::table, "cislouc");
    if (kind == u"ZBHB")
        return unit.open(skzbhb::table, "cislozb");
    // A module without a kind is read as one that keeps requests.
    if (kind.isEmpty() || kind == u"PZHB")
        return unit.open(skpzhb::table, "cislopz");
    return std::nullopt;
}

} // namespace

// Overwrites these fields whatever the row held, so it also replaces values copied from a source
// line.
void takeFromHeader(Record& row, const Unit& unit, const Record& header, bool receipt) {
    row.set({{skpzhb::datum, session().gdatum},
             {skpzhb::ucstr, PLNUCSTR(unit, receipt)},
             {skpzhb::datusk, header[sypohb::phdat]},
             {skpzhb::prkod, header[sypohb::prkod]},
             {skpzhb::prno, header[sypohb::prno]},
             {skpzhb::projekt, header[sypohb::projekt]}});
}

// Needs the row's quantity and location already set, because the price search reads both. There
// are two ways: with the PUVCENA right and a source that has prices, the source's price is kept;
// otherwise price, VAT code and discount are found anew.
void priceRequest(ItemTarget& target, Record& row, const Record& line, const Card& card) {
    const Unit& unit = target.unit();
    const Record& header = target.header();
    const bool receipt = header[sypohb::skstr];
    Currency currency = currencyOf(header);
    // The home currency is passed on as an empty code, both to the price search and to PLNCENU.
    if (currency.code == unit.homeCurrency())
        currency.code.clear();
    const PriceBasis basis{.gross = !card.isFree() && !receipt && card.row[skcisl::sdph]};
    // Asks whether the source table has the price field, not whether the price is filled; a zero
    // price still counts as priced.
    const bool pricedSource = line.has(skpzhb::djcena);

    if (Ispris("PUVCENA", placeOf(unit)) && pricedSource) {
        const QString vat = header[sypohb::dphkod];
        // With the same VAT code, or none in the header, the amounts are taken over as they stand
        // and PLNCENU is not run.
        if (vat.isEmpty() || vat == line[skpzhb::dphkod]) {
            row.set({{skpzhb::djcena, line[skpzhb::djcena]},
                     {skpzhb::dphkod, line[skpzhb::dphkod]},
                     {skpzhb::sleva, line[skpzhb::sleva]}});
            for (const Field<Decimal> amount :
                 {skpzhb::dcena, skpzhb::dcenadph, skpzhb::cena, skpzhb::cenadph})
                row.set(amount, line[amount]);
            return;
        }
        // The header imposes another VAT code, so only the unit price and discount are kept and
        // the amounts are computed again under that code.
        row.set({{skpzhb::djcena, line[skpzhb::djcena]},
                 {skpzhb::sleva, line[skpzhb::sleva]},
                 {skpzhb::dphkod, vat}});
        PLNCENU(unit, row, currency, basis);
        return;
    }

    // A unit at stock prices searches by the row's location and gives no discount; other units
    // search without a location.
    const bool atStockPrices = unit.moduleRow()[symods::skcena];
    Terms terms = termsOf(header);
    terms.currency = currency;
    const Price found = URCI_CENU(unit, card, terms,
                                  {.receipt = receipt,
                                   .location = atStockPrices ? QString(row[skpzhb::lokace]) : QString(),
                                   .quantity = row[skpzhb::mnoz]});
    const Decimal sourcePrice = pricedSource ? line[skpzhb::djcena] : Decimal(0);
    // With a source price of 50 and nothing found, a free or work item gets 50 and any other card
    // gets 1. A free item gets 50 even when a price was found. From a source without prices, the
    // free or work item gets 0.
    Decimal unitPrice = found.amount;
    if (card.isFree())
        unitPrice = sourcePrice;
    else if (unitPrice.isZero())
        unitPrice = card.isWork() ? sourcePrice : Decimal(1);
    row.set({{skpzhb::djcena, unitPrice},
             {skpzhb::dphkod, URCIDPH(unit, header[sypohb::dphkod], receipt, card.row)},
             {skpzhb::sleva, atStockPrices ? Decimal(0) : URCISLEV(unit, card, terms, found)}});
    PLNCENU(unit, row, currency, basis);
}

// Repeats the quantity in the one field that the unit's level names: with REZE and a quantity of
// 5, mnreze becomes 5. Any other level leaves the row as it is. Must run after mnoz is set.
void setLevel(const Unit& unit, Record& row) {
    const QString level = unit.row()[syjedn::urrez].trimmed();
    static const std::map<QString, Field<Decimal>> fields{{"OBJE", skpzhb::mnobje},
                                                          {"REZE", skpzhb::mnreze},
                                                          {"BLOK", skpzhb::mnblok},
                                                          {"POVO", skpzhb::mnpovo}};
    if (const auto field = fields.find(level); field != fields.end())
        row.set(field->second, row[skpzhb::mnoz]);
}

namespace {

void copySerialNumbers(ItemTarget& target, const Record& line, const QString& key, bool intoTransfer) {
    Cursor* numbers = target.document.serialNumbers();
    const Record& header = target.header();
    const bool receipt = header[sypohb::skstr];
    const bool all = Ispris("PREBSESC", placeOf(target.unit()));
    // Without the PREBSESC right an issue takes over no serial numbers, and a receipt only those
    // with an empty cislouc.
    if (!numbers || (!all && !receipt))
        return;
    const bool permitted = target.unit().row()[syjedn::urrez].trimmed() == u"POVO";
    // The search goes by the beginning of the key, so the loop compares the whole key again.
    for (const Record& number :
         target.unit().open(skschb::table, "cislopz").startingWith(line[skpzhb::cislopz]).records()) {
        if (number[skschb::zruseno] || number[skschb::cislopz] != line[skpzhb::cislopz] ||
            (!all && !number[skschb::cislouc].isEmpty()))
            continue;
        numbers->insert(numbers->newRecord().set({
            {skschb::cislopz, key},
            {skschb::skstr, receipt},
            {skschb::lokace,
             intoTransfer ? QString(header[sypohb::zlokace]) : QString(number[skschb::lokace])},
            {skschb::kod, number[skschb::kod]},
            {skschb::scislo, number[skschb::scislo]},
            {skschb::mnoz, number[skschb::mnoz]},
            {skschb::urrez, permitted ? "P" : ""},
            {skschb::zmena, true},
        }));
    }
}

void copyComponents(ItemTarget& target, const Record& line, const QString& key) {
    Cursor* components = target.document.components();
    if (!components)
        return;
    for (const Record& component :
         target.unit().open(skkomp::table, "cislopz").startingWith(line[skpzhb::cislopz]).records()) {
        if (component[skkomp::zruseno] || !component[skkomp::cislouc].isEmpty())
            continue;
        // The copy starts with all of the component's fields; the key, cislouc and nrrec must then
        // be replaced so that it belongs to the new row and not to the source line.
        Record copy = components->newRecord().copyFrom(component);
        components->insert(copy.set(
            {{skkomp::cislopz, key}, {skkomp::cislouc, ""}, {skkomp::nrrec, 0}, {skkomp::zmena, true}}));
    }
}

} // namespace

// Appends nothing when the source's module keeps a kind that sourceItems does not know.
void PLNPZDOKL(ItemTarget& target, const DocumentNumber& source) {
    const Unit& unit = target.unit();
    const Record module = moduleRowOf(unit, source.module());
    std::optional<Cursor> items = sourceItems(unit, module);
    if (!items)
        return;
    // Read once here for the whole source, so that PLNPZPOL need not look up the header for each
    // line. Without the right, the unit or the header, doklno stays as RequestSource sets it.
    RequestSource about;
    if (Ispris("ZEMEOBJ", placeOf(unit))) {
        if (const std::optional<Unit> owner = Unit::of(unit.firm(), source)) {
            Cursor headers = openHeaders(*owner);
            if (headers.seek(source))
                about.doklno = headers[sypohb::doklno];
        }
    }
    // The presence of mnpovo tells a table of requests from the other kinds. It is tested first
    // below, so hlav, skstr and typ are read only from request rows.
    const bool fromRequests = items->has(skpzhb::mnpovo);
    const bool fromTransfer = isTransfer(module);
    const bool intoTransfer = isTransfer(unit.moduleRow());
    for (const Record& line : items->startingWith(source).records()) {
        if (line[skpzhb::zruseno] || line[skpzhb::mnoz].isZero())
            continue;
        // Header lines are left out. From a transfer only the issue side goes on, so that an item
        // held as both an issue and a receipt is not taken twice; into a transfer only lines of
        // type SK go.
        if (fromRequests && (line[skpzhb::hlav] || (fromTransfer && line[skpzhb::skstr]) ||
                             (intoTransfer && line[skpzhb::typ] != u"SK")))
            continue;
        PLNPZPOL(target, line, about);
    }
}

void PLNPZPOL(ItemTarget& target, const Record& line, const RequestSource& source) {
    const Unit& unit = target.unit();
    const Record& header = target.header();
    const bool receipt = header[sypohb::skstr];
    const bool intoTransfer = isTransfer(unit.moduleRow());
    // A delivery line counts as type SK, and its text, unit of measure and zeme come from the card
    // instead.
    const QString type = hasType(line) ? QString(line[skpzhb::typ]) : QString("SK");
    const Card card = cardOf(unit, type, line[skpzhb::kod]);
    // Drawn once per row: the row, its serial numbers and its components must all carry the same
    // key.
    const QString key = target.document.nextItemKey();
    const auto has = [&](const QString& right) { return Ispris(right, placeOf(unit)); };
    // With JENMNOBJE, a line of quantity 10 with mnobje 4 gives a row of 4. A source without that
    // field keeps its full quantity.
    const bool ordered = has("JENMNOBJE") && line.has(skpzhb::mnobje);
    const QString zlokace = header[sypohb::zlokace];

    Record row = target.newRecord();
    row.set(
        {{skpzhb::cislopz, key},
         {skpzhb::cislopr, intoTransfer ? key : QString()},
         {skpzhb::typ, type},
         {skpzhb::lokace, intoTransfer || !zlokace.isEmpty() ? zlokace : QString(line[skpzhb::lokace])},
         {skpzhb::skstr, receipt},
         {skpzhb::kod, line[skpzhb::kod]},
         {skpzhb::popis, hasType(line) ? QString(line[skpzhb::popis]) : QString(card.row[skcisl::popis])},
         {skpzhb::mjedn, hasType(line) ? QString(line[skpzhb::mjedn]) : QString(card.row[skcisl::mjedn])},
         {skpzhb::mnoz, ordered ? line[skpzhb::mnobje] : line[skpzhb::mnoz]},
         {skpzhb::aradek, has("NEPLNARAD") ? QString() : QString(line[skpzhb::cislopz])},
         {skpzhb::krodkaz, has("NEPLNKRODK") ? QString() : QString(line[skpzhb::cislopz])},
         {skpzhb::distjedn, line[skpzhb::distjedn]},
         {skpzhb::distmnoz, ordered ? line[skpzhb::mnobje] : line[skpzhb::distmnoz]},
         {skpzhb::skp, has("PREBSKP") && line.has(skpzhb::skp) ? QString(line[skpzhb::skp]) : QString()}});
    takeFromHeader(row, unit, header, receipt);
    // The same right that made PLNPZDOKL read the document's doklno decides here that it replaces
    // the line's own zeme.
    if (has("ZEMEOBJ"))
        row.set(skpzhb::zeme, source.doklno);
    else
        row.set(skpzhb::zeme, hasType(line) ? QString(line[skpzhb::zeme]) : QString(card.row[skcisl::zemep]));

    priceRequest(target, row, line, card);
    row.set(skpzhb::stredisko, card.isStock() ? PLNSTRED(unit, header[sypohb::stredisko], card)
                                              : QString(header[sypohb::stredisko]));
    const QString supplier = card.row[skcisl::prkod];
    // The card's akod is used only on a receipt from the very partner whom the card names; an
    // empty partner on the card never matches.
    row.set(skpzhb::akod,
            receipt && !card.isFree() && !supplier.isEmpty() && supplier == header[sypohb::prkod]
                ? QString(card.row[skcisl::akod])
                : QString());
    setLevel(unit, row);
    target.append(row);
    copySerialNumbers(target, line, key, intoTransfer);
    copyComponents(target, line, key);
}

// Goes through the documents whose number starts with `prefix` and whose state is `state`, and
// appends their matching items to the transfer. For a prefix starting AB01 the unit is looked up
// as module AB, number 01; if there is none, nothing is added.
void PLNVYKORVA(ItemTarget& transfer, const QString& state, const QString& prefix) {
    const Unit& unit = transfer.unit();
    const Record& header = transfer.header();
    const std::optional<Unit> production = Unit::find(unit.firm(), prefix.left(2), prefix.mid(2, 2));
    if (!production)
        return;
    Cursor taken = unit.open(skpzhb::table, "aradek");
    const QString own = unit.module() + unit.number();
    // An item is taken when a request of the transfer's own unit refers to it by aradek. Requests
    // of other units that refer to it do not count.
    const auto isTaken = [&](const QString& key) {
        for (const Record& request : taken.startingWith(key)) {
            if (request[skpzhb::cislopz].startsWith(own))
                return true;
        }
        return false;
    };
    // The numbers are gathered first, in descending order, and the items are appended in that
    // order of documents.
    Cursor headers = openHeaders(*production);
    headers.orderBy("doklad", Direction::Descending);
    std::vector<DocumentNumber> documents;
    for (const Record& document : headers.all()) {
        if (document[sypohb::doklad].text().startsWith(prefix) && document[sypohb::stav] == state.trimmed())
            documents.push_back(document[sypohb::doklad]);
    }
    const bool receipt = header[sypohb::skstr];
    for (const DocumentNumber& document : documents) {
        for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(document).records()) {
            // What goes on is an issued item of type SK, not a header line, with a positive
            // mnobje, whose cillok is the transfer's dolokace and which no earlier request has
            // taken.
            if (item[skpzhb::zruseno] || item[skpzhb::skstr] || item[skpzhb::hlav] ||
                item[skpzhb::mnobje] <= 0 || item[skpzhb::typ] != u"SK" ||
                item[skpzhb::cillok] != header[sypohb::dolokace] || isTaken(item[skpzhb::cislopz]))
                continue;
            const QString key = transfer.document.nextItemKey();
            Record row = transfer.newRecord();
            for (const Field<QString> field :
                 {skpzhb::kod, skpzhb::popis, skpzhb::mjedn, skpzhb::distjedn, skpzhb::dphkod})
                row.set(field, item[field]);
            // Prices and amounts are copied together with the quantity they belong to, so neither
            // priceRequest nor PLNCENU is needed.
            for (const Field<Decimal> field :
                 {skpzhb::mnoz, skpzhb::distmnoz, skpzhb::djcena, skpzhb::sleva, skpzhb::dcena,
                  skpzhb::dcenadph, skpzhb::cena, skpzhb::cenadph})
                row.set(field, item[field]);
            // The source item's key goes into aradek, which is what isTaken searches by on a later
            // filling.
            row.set({{skpzhb::cislopz, key},
                     {skpzhb::cislopr, key},
                     {skpzhb::typ, "SK"},
                     {skpzhb::lokace, header[sypohb::zlokace]},
                     {skpzhb::skstr, receipt},
                     {skpzhb::aradek, item[skpzhb::cislopz]},
                     {skpzhb::krodkaz, item[skpzhb::cislopz]},
                     {skpzhb::stredisko, header[sypohb::stredisko]}});
            takeFromHeader(row, unit, header, receipt);
            // Relies on mnoz having been copied above.
            setLevel(unit, row);
            transfer.append(row);
        }
    }
    // Leaves the item copy on its last row, but only when the document has copies to move in.
    if (transfer.document.hasCopies())
        transfer.document.items().bottom();
}

} // namespace tavelorn
