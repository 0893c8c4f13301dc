#include "documents/posting/payment_transfer.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/filling/intervention_types.h"
#include "documents/posting/conversions.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "handles/uckohb.h"
#include "platform/tables/held_reads.h"

namespace tavelorn {
namespace {

/// How much of a document's payments another may use, by what kind of document it is.
enum class Kind {
    Unpaid,     ///< takes no payments: no limit
    Invoice,    ///< what is still to be paid
    Order,      ///< what was paid and is not used yet
    Settlement, ///< a service whose intervention type is paid on an account: no limit
};

/// A bound for a side that sets none; the other side's amount is then what is carried.
const Decimal unlimited(999999999999LL);

struct Side {
    Record header;
    Kind kind = Kind::Unpaid;
    Decimal document; ///< D: available in the document's currency
    Decimal home;     ///< H: available in the home currency
};

bool isPaidOnAccount(const Unit& unit, const Record& header) {
    std::optional<Cursor> types = interventionTypes(unit.firm(), unit.module());
    return types && types->seek(header[sypohb::fdoklad]) && !(*types)[sztypy::uhrucet].isEmpty();
}

Side sideOf(const Unit& unit, const Record& header) {
    const Record& module = unit.moduleRow();
    Side side{.header = header, .document = unlimited, .home = unlimited};
    if (!module[symods::uhraz])
        return side;
    const Decimal free = header[sypohb::devuhraz] - header[sypohb::devpouzit];
    const Decimal freeHome = header[sypohb::uhraz] - header[sypohb::pouzit];
    if (module[symods::uchlav]) {
        side.kind = Kind::Invoice;
        side.document = std::max(Decimal(0), header[sypohb::devcastka] - free);
        side.home = side.document.isZero() ? Decimal(0) : header[sypohb::castka] - freeHome;
    } else if (module[symods::typm] == u"S" && isPaidOnAccount(unit, header)) {
        side.kind = Kind::Settlement;
    } else {
        side.kind = Kind::Order;
        side.document = std::max(Decimal(0), free);
        side.home = side.document.isZero() ? Decimal(0) : freeHome;
    }
    return side;
}

/// The rate of home currency to a unit of the document's, as its available amounts give it.
Decimal rateOf(const Side& side) {
    return side.document.isZero() || side.home.isZero() ? Decimal(1) : (side.home / side.document).rounded(3);
}

Decimal transferRate(const Side& from, const Side& to) {
    if (from.kind == Kind::Order)
        return rateOf(from);
    if (from.kind == Kind::Invoice)
        return from.header[sypohb::kurzmn];
    return to.kind == Kind::Order ? rateOf(to) : to.header[sypohb::kurzmn];
}

struct Amounts {
    Decimal drawn;    ///< DEVPOUZIT and DEVCASTKA, in the source's currency
    Decimal credited; ///< DEVUHRAZ, in the target's currency
    Decimal home;     ///< CASTKA, UHRAZ and POUZIT
};

Amounts amountsOf(const Unit& unit, const Side& from, const Side& to, Decimal rate) {
    const QString currency = from.header[sypohb::mena];
    if (currency == to.header[sypohb::mena]) {
        const Decimal drawn = std::min(from.document, to.document);
        Decimal home = from.home;
        if (drawn != from.document) {
            home = from.kind == Kind::Invoice || from.kind == Kind::Settlement
                       ? PlnCastky(unit, drawn, currency, rate)
                       : (drawn * from.home / from.document).rounded(2);
        }
        return {drawn, drawn, home};
    }
    const Decimal home = std::min(from.home, to.home);
    Decimal drawn = from.document;
    if (from.home > to.home) {
        drawn = from.kind == Kind::Invoice ? VratDCastku(unit, to.home, currency, from.header[sypohb::kurzmn])
                : from.kind == Kind::Order ? (to.home * from.document / from.home).rounded(2)
                                           : to.document;
    }
    Decimal credited = to.document;
    if (from.home < to.home) {
        credited = to.kind == Kind::Invoice
                       ? VratDCastku(unit, from.home, to.header[sypohb::mena], to.header[sypohb::kurzmn])
                   : to.kind == Kind::Order ? (from.home * to.document / to.home).rounded(2)
                                            : from.document;
    }
    return {drawn, credited, home};
}

/// One of the two lines: it draws on the source's open item, or pays the target's.
QString storeTransferLine(const Unit& unit, const Record& transfer, const Side& side, bool draws,
                          Decimal openItemAmount) {
    const Record& header = side.header;
    Cursor lines = unit.open(uckohb::table, "doklad");
    lines.bottom();
    lines.skip(1); // past the last line: a new one
    Record line = lines.newRecord();
    for (Field<QString> field : {uckohb::stredisko, uckohb::projekt, uckohb::prno, uckohb::prkod})
        line.set(field, header[field]);
    const bool sourceSide = transfer[sypohb::ucstr];
    line.set({{uckohb::doklad, transfer[sypohb::doklad]},
              {uckohb::pricina, "E"},
              {uckohb::datum, transfer[sypohb::phdat]},
              {uckohb::dmena, transfer[sypohb::mena]},
              {uckohb::dcastka, transfer[sypohb::devcastka]},
              {uckohb::castka, transfer[sypohb::castka]},
              {uckohb::ucetno, header[sypohb::ucetno]},
              {uckohb::ucstr, draws ? sourceSide : !sourceSide},
              {uckohb::saldo, side.kind == Kind::Settlement ? DocumentNumber() : header[sypohb::doklad]},
              {uckohb::smena, header[sypohb::mena]},
              {uckohb::scastka, openItemAmount}});
    return storeLine(unit, lines, line)[uckohb::ident];
}

void logFailure(const QString& group, int number) {
    Chyba(group, number, {.logKey = "1"});
}

} // namespace

void PrevodUhrad(Database& firm, const QString& module, const QString& unitNumber,
                 const DocumentNumber& source, const DocumentNumber& target) {
    Cursor modules = Unit(firm, Sets{}).open(symods::table, "kod");
    if (!modules.seek(module))
        return logFailure("SYSTEM", 2);
    const std::optional<Unit> unit = Unit::find(firm, module, unitNumber);
    if (!unit)
        return logFailure("SYSTEM", 4);
    const std::optional<Unit> sourceUnit = Unit::of(firm, source);
    const std::optional<Unit> targetUnit = Unit::of(firm, target);
    // The invoice's unit decides, whose save asks for the transfer.
    if (targetUnit && Ispris("BLOKUPUV", placeOf(*targetUnit)))
        return;
    // Both headers of one moment, in one round trip to a server.
    HeldReads held;
    held.readAhead({[&] { openHeaders(*unit).seek(source); }, [&] { openHeaders(*unit).seek(target); }});
    std::optional<HoldReads> holding(held);
    Cursor headers = openHeaders(*unit);
    if (!sourceUnit || !headers.seek(source))
        return logFailure("ULOZENI", 1);
    const Side from = sideOf(*sourceUnit, headers.record());
    if (!targetUnit || !headers.seek(target))
        return logFailure("ULOZENI", 2);
    const Side to = sideOf(*targetUnit, headers.record());
    holding.reset();

    // Between two documents that neither take payments nor are settled by them there is nothing to carry.
    if (from.document == unlimited && to.document == unlimited)
        return;
    const Decimal rate = transferRate(from, to);
    const Amounts amounts = amountsOf(*unit, from, to, rate);
    if (amounts.drawn.isZero())
        return;

    Record transfer = headers.newRecord();
    for (Field<QString> field : {sypohb::prno, sypohb::prkod, sypohb::mena})
        transfer.set(field, from.header[field]);
    transfer.set({{sypohb::odoklad, source},
                  {sypohb::fdoklad, target.text()},
                  {sypohb::vystdat, session().gdatum},
                  {sypohb::phdat, to.header[sypohb::phdat]},
                  {sypohb::zodpoved, session().gaktjmeno},
                  {sypohb::popis, "Automatický převod platby z objednávky"},
                  {sypohb::ucstr, from.header[sypohb::ucstr]},
                  {sypohb::kurzmn, rate},
                  {sypohb::devcastka, amounts.drawn},
                  {sypohb::devpouzit, amounts.drawn},
                  {sypohb::devuhraz, amounts.credited},
                  {sypohb::castka, amounts.home},
                  {sypohb::uhraz, amounts.home},
                  {sypohb::pouzit, amounts.home}});
    stampCreated(transfer);
    GuardedTransaction together(firm);
    transfer = MainIns(headers, transfer, WriteContext(*unit));
    KurzRozdil(*unit, storeTransferLine(*unit, transfer, from, true, amounts.drawn));
    KurzRozdil(*unit, storeTransferLine(*unit, transfer, to, false, amounts.credited));
    together.commit();
}

} // namespace tavelorn
