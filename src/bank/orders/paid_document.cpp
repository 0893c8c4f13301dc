/*
 * Turns the document that a payment order pays into header fields of the order and into the
 * `PaidState` kept beside them. The window settles `otyp` through `paidKindOf`, and
 * `takePaidDocument` then uses it to pick which sums of the paid row count as open;
 * `clearPaidDocument` undoes the choice and `showPaidDocument` rebuilds the state for a stored
 * order. `takeOverIntoOrder` fills a new order in one call, going by the module's kind letter
 * instead of `otyp`.
 */
#include "bank/orders/paid_document.h"

#include "bank/cash/cash_payment.h"
#include "core/access/rights.h"
#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "platform/formula/variables.h"
#include "pricing/amounts/currency.h"

namespace tavelorn {
namespace {

Decimal notBelowZero(Decimal amount) {
    return amount < 0 ? Decimal(0) : amount;
}

QString kindLetterOf(const QString& module) {
    return QString(paidModuleRow(module)[symods::typm]).trimmed();
}

/// The order's own unit as it stands in the table.
Record orderUnitRow(const Unit& orders) {
    return currentUnitRow(orders);
}

// 0 fixes the side to false and 1 to true; with another setting the caller's `otherwise` decides.
bool sideOf(int setting, bool otherwise) {
    return setting == 0 ? false : setting == 1 ? true : otherwise;
}

/// The mid rate of a currency on a date; 1 for the accounting currency and where the list has none.
Decimal midRate(const Unit& orders, const QString& currency, Date date) {
    if (currency == orders.homeCurrency())
        return 1;
    // `accountBalance` divides by this result, so a zero from the list must not get through.
    const Decimal rate = VratStred(orders, currency, date);
    return rate.isZero() ? Decimal(1) : rate;
}

void takeRecipientAddress(Record& order, const Record& from) {
    order.set(sypohb::prnazev, from[sypohb::prnazev])
        .set(sypohb::prulice, from[sypohb::prulice])
        .set(sypohb::prmesto, from[sypohb::prmesto])
        .set(sypohb::prpsc, from[sypohb::prpsc])
        .set(sypohb::prstat, from[sypohb::prstat]);
}

void zeroAmounts(Record& order, std::initializer_list<Field<Decimal>> amounts) {
    for (const Field<Decimal> amount : amounts)
        order.set(amount, 0);
}

} // namespace

Record paidModuleRow(const QString& module) {
    Cursor modules = openTable(symods::table, "kod");
    return !module.trimmed().isEmpty() && modules.seek(module) ? modules.record() : modules.newRecord();
}

// Without `uhraz` the kind is 0 whatever else is set, and `uchlav` gives 1 in both layouts. Only
// after that does the layout matter: `typm` "O" is 2 in either, another letter is 3 in the first
// and 2 in the second.
int paidKindOf(const Record& module, OrderLayout layout) {
    if (!module[symods::uhraz])
        return 0;
    if (module[symods::uchlav])
        return 1;
    if (layout == OrderLayout::Second)
        return 2;
    return QString(module[symods::typm]).trimmed() == u"O" ? 2 : 3;
}

// Fills blanks only, so it has to run after the symbols of the paid document or partner are
// copied; run before, its defaults would be overwritten.
void takeUnitSymbols(const Unit& orders, Record& order) {
    const Record unit = orderUnitRow(orders);
    if (order[sypohb::ksymbol].trimmed().isEmpty())
        order.set(sypohb::ksymbol, unit[syjedn::ksymbol]);
    if (order[sypohb::ssymbol].trimmed().isEmpty())
        order.set(sypohb::ssymbol, unit[syjedn::ssymbol]);
}

// Reads `bakod` from the order, so that must be set first. An empty or unknown code leaves the
// order untouched; a found bank also replaces a `lident` that the caller has set.
bool takeBank(const Unit& orders, Record& order) {
    Cursor banks = orders.open(ucbank::table, "bakod");
    const QString bank = order[sypohb::bakod];
    if (bank.isEmpty() || !banks.seek(bank))
        return false;
    order.set(sypohb::lident, int(banks[ucbank::butyp]))
        .set(sypohb::prnazev, banks[ucbank::nazev])
        .set(sypohb::prulice, banks[ucbank::ulice])
        .set(sypohb::prmesto, banks[ucbank::mesto])
        .set(sypohb::prpsc, banks[ucbank::psc])
        .set(sypohb::prstat, banks[ucbank::stat])
        .set(sypohb::donazev, banks[ucbank::baident]);
    return true;
}

// `state.otyp` must already hold the kind for the same layout, since it selects the sums below.
// The state's module, unit and `iodoklad` are not touched.
void takePaidDocument(const Unit& orders, Record& order, PaidState& state, const Record& paid,
                      const QString& ucmena, OrderLayout layout) {
    const int kind = state.otyp;
    const bool first = layout == OrderLayout::First;
    // `devpouzit` counts against what was paid: 1000 due, 400 paid and 100 used leave 1000 + 100 -
    // 400 = 700.
    const Decimal rest = paid[sypohb::devcastka] + paid[sypohb::devpouzit] - paid[sypohb::devuhraz];
    const Decimal asked = paid[sypohb::fdevcastka] + paid[sypohb::devpouzit] - paid[sypohb::devuhraz];
    // The part of the paid sum that is not used yet: 400 - 100 = 300 with the same numbers.
    const Decimal unused = paid[sypohb::devuhraz] - paid[sypohb::devpouzit];
    if (first)
        state.odevuhraz = kind == 1   ? notBelowZero(rest)
                          : kind == 2 ? notBelowZero(asked)
                                      : paid[sypohb::fdevcastka];
    else
        state.odevuhraz = notBelowZero(kind == 1 ? rest : unused);
    const QString currency = paid[sypohb::mena];
    state.omena = currency;
    order.set(sypohb::devcastka, state.odevuhraz).set(sypohb::mena, currency);

    // Kind 1 keeps the document's own rate. In the first layout the other kinds, and a kind 1
    // without a rate, take the mid rate on the order's `phdat`, so that date has to be set by now.
    Decimal rate = paid[sypohb::kurzmn];
    if (first && (kind != 1 || rate.isZero()))
        rate = currency == ucmena ? Decimal(1) : midRate(orders, currency, order[sypohb::phdat]);
    // Taken from the home sums and not converted at a rate, so paying the full rest matches the
    // document's open home amount exactly.
    const Decimal homeRest = paid[sypohb::castka] - paid[sypohb::uhraz] + paid[sypohb::pouzit];
    if (state.odevuhraz.isZero())
        state.ouhraz = 0;
    else if (kind == 1)
        state.ouhraz = homeRest;
    else if (first)
        state.ouhraz = VRATCENU(orders, state.odevuhraz, currency, rate, 2);
    else
        state.ouhraz = paid[sypohb::uhraz] - paid[sypohb::pouzit];
    // The rate follows from the two amounts: 2500 at home over 100 in the currency gives 25. A
    // zero amount cannot divide and takes 1.
    if (!first && kind != 1)
        rate = state.odevuhraz.isZero() ? Decimal(1) : state.ouhraz / state.odevuhraz;
    order.set(sypohb::kurzmn, rate.isZero() ? Decimal(1) : rate).set(sypohb::castka, state.ouhraz);

    order.set(sypohb::odoklad, DocumentNumber(paid[sypohb::doklad]));
    for (const Field<QString> field : {sypohb::prno, sypohb::prkod, sypohb::nazev, sypohb::ulice,
                                       sypohb::mesto, sypohb::psc, sypohb::projekt, sypohb::vsymbol})
        order.set(field, paid[field]);
    for (const Field<Decimal> part : {sypohb::cucet1, sypohb::cucet2, sypohb::cucet3})
        order.set(part, paid[part]);
    order.set(sypohb::ucel, paid[sypohb::ucetno])
        .set(sypohb::ksymbol, paid[sypohb::ksymbol])
        .set(sypohb::ssymbol, paid[sypohb::ssymbol]);
    takeUnitSymbols(orders, order);
    if (!first) {
        order.set(sypohb::stredisko, paid[sypohb::stredisko]);
        return;
    }
    // A bank type other than 2 is written as 1. Without `BPDLEFP`, `takeBank` below replaces it
    // with the type from the bank list when the code is found there.
    order.set(sypohb::stat, paid[sypohb::stat])
        .set(sypohb::bakod, paid[sypohb::bakod])
        .set(sypohb::znazev, paid[sypohb::znazev])
        .set(sypohb::lident, int(paid[sypohb::lident]) == 2 ? 2 : 1)
        .set(sypohb::doklno, paid[sypohb::doklno]);
    if (Ispris("BPDLEFP", placeOf(orders))) {
        takeRecipientAddress(order, paid);
        order.set(sypohb::znazev, paid[sypohb::vcislo])
            .set(sypohb::donazev, paid[sypohb::fob])
            .set(sypohb::popis, paid[sypohb::doklno]);
    } else {
        takeBank(orders, order);
    }
}

// With `all` false the module, unit and account stay, so another number can be picked under the
// same module.
void clearPaidDocument(const Unit& orders, Record& order, PaidState& state, bool all) {
    const Record unit = orderUnitRow(orders);
    state.omena.clear();
    state.odevuhraz = state.ouhraz = state.ocislodokl = 0;
    order.set(sypohb::odoklad, DocumentNumber())
        .set(sypohb::prkod, QString())
        .set(sypohb::ksymbol, QString())
        .set(sypohb::vsymbol, QString())
        .set(sypohb::ssymbol, QString());
    zeroAmounts(order, {sypohb::cucet1, sypohb::cucet2, sypohb::cucet3, sypohb::devcastka, sypohb::castka});
    order.set(sypohb::kurzmn, 1)
        .set(sypohb::mena, unit[syjedn::mena].isEmpty() ? orders.homeCurrency() : QString(unit[syjedn::mena]))
        .set(sypohb::prno, unit[syjedn::prno]);
    if (!all)
        return;
    state.omodul.clear();
    state.ojednno.clear();
    state.iodoklad = false;
    order.set(sypohb::ucel, QString());
}

void showPaidDocument(const Unit& orders, const Record& order, PaidState& state) {
    const DocumentNumber paid = order[sypohb::odoklad];
    // Reset first, so that no amounts of an order shown before remain when this one pays nothing
    // or its document cannot be found.
    state = {};
    if (paid.isEmpty())
        return;
    state.omodul = paid.module();
    state.ojednno = paid.unit();
    state.otyp = paidKindOf(paidModuleRow(state.omodul), OrderLayout::First);
    // A number whose unit cannot be resolved is looked for among the headers of the order's own
    // unit.
    const Unit source = Unit::of(orders.firm(), paid).value_or(orders);
    Cursor headers = openHeaders(source);
    if (!headers.seek(paid))
        return;
    const Record& header = headers.record();
    const Decimal asked = state.otyp == 1 ? header[sypohb::devcastka] : header[sypohb::fdevcastka];
    state.odevuhraz = state.otyp == 1 || state.otyp == 2
                          ? asked + header[sypohb::devpouzit] - header[sypohb::devuhraz]
                          : header[sypohb::devuhraz] - header[sypohb::devpouzit];
    state.omena = header[sypohb::mena];
    state.ocislodokl = header[sypohb::cislodokl];
}

// Gives 0 when no bank unit is linked or its row has no `ldat`, so 0 also stands for a balance
// that is not known.
Decimal accountBalance(const Unit& orders, const DocumentNumber& own) {
    const Record unit = orderUnitRow(orders);
    const std::optional<Unit> bank = Unit::find(orders.firm(), unit[syjedn::omodul], unit[syjedn::ojednno]);
    if (!bank)
        return 0;
    const Record& account = currentUnitRow(*bank);
    const Date since = account[syjedn::ldat];
    if (since.isEmpty())
        return 0;
    const QString currency = account[syjedn::mena];
    // The balance is kept in the account's own currency; STAV holds it at home.
    const Decimal stated = currency == orders.homeCurrency() || currency.isEmpty() ? account[syjedn::stav]
                                                                                   : account[syjedn::devstav];
    Decimal sameCurrency;
    Decimal atHome;
    Cursor headers = openHeaders(orders);
    for (const Record& row : headers.startingWith(Prefix{orders.module() + orders.number()})) {
        // Orders dated on `since` itself still count. The edited order is left out because its
        // amount is weighed against this balance, and would otherwise be deducted beforehand.
        if (row[sypohb::vystdat] < since || (!own.isEmpty() && DocumentNumber(row[sypohb::doklad]) == own))
            continue;
        if (QString(row[sypohb::mena]) == currency)
            sameCurrency += row[sypohb::devcastka] - row[sypohb::devuhraz];
        else
            atHome += row[sypohb::castka] - row[sypohb::uhraz];
    }
    // Orders in other currencies are summed at home and converted once, at the mid rate of
    // `gdatum`: 10000 stated, 2000 in the same currency and 500 at home at a rate of 25 give 10000
    // - 2000 - 20 = 7980.
    return stated - sameCurrency - atHome / midRate(orders, currency, session().gdatum);
}

bool takeOverIntoOrder(EditedDocument& document, const DocumentNumber& paid, bool side, PaidState& state) {
    const std::optional<PaidDocument> found = paidDocument(document.unit(), paid);
    if (!found)
        return false;
    const Record& source = found->header;
    const Unit& paidUnit = found->unit;
    const std::optional<Value> marker = variables::find("_kopie_dokladu");
    const bool copy = marker && marker->toDisplay().trimmed() == u"ANO";
    // The fields are filled in a local record and assigned back once complete; the only refusal
    // lies before this point.
    Record order = document.header();
    order.copyFrom(source);
    // The order is a document of this installation, whatever the exchange knew the source as.
    order.set(sypohb::doklad, DocumentNumber()).set(sypohb::exdoklad, DocumentNumber());
    // What was paid or used on the source does not belong to the new order, which would otherwise
    // start partly settled.
    zeroAmounts(order,
                {sypohb::mdcastka, sypohb::dalcastka, sypohb::nevyrov, sypohb::devnevyrov, sypohb::devuhraz,
                 sypohb::devpouzit, sypohb::uhraz, sypohb::pouzit, sypohb::cislodokl});
    order.set(sypohb::vystdat, session().gdatum);
    state = {};
    // A copy keeps the source's amounts and accounts and stops here, with the state left empty
    // because no document was chosen for payment.
    if (copy) {
        document.header() = order;
        return true;
    }
    const Unit& orders = document.unit();
    const Record unit = orderUnitRow(orders);
    // The variable symbol stays: the beneficiary pairs the payment with his document by it.
    order.set(sypohb::odoklad, paid).set(sypohb::ucetno, unit[syjedn::ucetno]);
    zeroAmounts(order, {sypohb::devcastka, sypohb::castka, sypohb::dph});
    order.set(sypohb::dphkod, unit[syjedn::dphkod]).set(sypohb::kodp, unit[syjedn::kodp]);
    order.set(sypohb::ucstr, sideOf(unit[syjedn::stavstr], side))
        .set(sypohb::skstr, sideOf(unit[syjedn::skstr], side));
    order.set(sypohb::popis, QString(PO_KOMENT) + " " + paid.text());
    order.set(sypohb::ksymbol, source[sypohb::ksymbol]);
    takeUnitSymbols(orders, order);
    const QString currency =
        unit[syjedn::mena].isEmpty() ? orders.homeCurrency() : QString(unit[syjedn::mena]);
    order.set(sypohb::mena, currency).set(sypohb::ucel, source[sypohb::ucetno]);
    order.set(sypohb::lident, int(source[sypohb::lident]) == 2 ? 2 : 1);
    takeBank(orders, order);

    const QString kind = kindLetterOf(paid.module());
    const bool asked = kind == u"O" || kind == u"S" || kind == u"Z";
    const QString sourceHome = paidUnit.homeCurrency();
    // A document of 100 EUR worth 2500 at home, with nothing paid, gives 100 to an order in EUR
    // and 2500 to one in the paid unit's home currency. With a third currency the amount stays
    // zero.
    Decimal amount;
    if (currency == QString(source[sypohb::mena]))
        amount = asked ? source[sypohb::fdevcastka] - source[sypohb::devuhraz]
                       : source[sypohb::devcastka] + source[sypohb::devpouzit] - source[sypohb::devuhraz];
    else if (currency == sourceHome)
        amount = source[sypohb::castka] + source[sypohb::pouzit] - source[sypohb::uhraz];
    // The rate is the order's currency's: the source's would convert crowns as if they were its currency.
    if (currency != QString(source[sypohb::mena]))
        order.set(sypohb::kurzmn, midRate(orders, currency, session().gdatum));
    order.set(sypohb::devcastka, amount);
    state.odevuhraz = amount;
    if (amount.isZero())
        state.ouhraz = 0;
    else if (asked)
        state.ouhraz = VRATCENU(orders, amount, currency, order[sypohb::kurzmn], 2);
    else
        state.ouhraz = source[sypohb::castka] - source[sypohb::uhraz] + source[sypohb::pouzit];
    order.set(sypohb::castka, state.ouhraz);
    // Has to come before `giveVisibleNumber`, which is handed the document and not the local
    // record.
    document.header() = order;
    giveVisibleNumber(document);
    return true;
}

} // namespace tavelorn
