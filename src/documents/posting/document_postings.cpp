#include "documents/posting/document_postings.h"

#include "core/access/rights.h"
#include "core/failures.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "pricing/amounts/currency.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group UCKONT.
enum class Obstacle { NoDocument = 1, NoAccount, SideForbidden };

bool refuse(Obstacle obstacle) {
    Chyba("UCKONT", int(obstacle), {.afterTransaction = true});
    return false;
}

Record lineOrNew(const Cursor& lines) {
    return lines.atEnd() ? lines.newRecord() : lines.record();
}

void openItem(Record& line, const DocumentNumber& document, const QString& currency, Decimal amount) {
    line.set({{uckohb::saldo, document}, {uckohb::smena, currency}, {uckohb::scastka, amount}});
}

void takeDefaultsOfAccount(Record& line, const Record& account) {
    if (account[uctype::stredisko] && !account[uctype::stdstred].isEmpty())
        line.set(uckohb::stredisko, account[uctype::stdstred]);
    if (account[uctype::projekt] && !account[uctype::stdproj].isEmpty())
        line.set(uckohb::projekt, account[uctype::stdproj]);
}

/// A refund pays a negative rest, and no more than that either.
Decimal payablePart(Decimal payment, Decimal rest) {
    return payment < 0 && rest < 0 ? std::max(payment, rest) : std::min(payment, rest);
}

bool isAdvance(Database& firm, const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(firm, document);
    return unit && unit->moduleRow()[symods::typm] == "Z";
}

} // namespace

bool postHeaderLineAgain(const Unit& unit, const DocumentNumber& doklad) {
    if (doklad.isEmpty())
        return false;
    GuardedTransaction transaction(unit.firm());
    const bool posted = KontujHlav(unit, doklad);
    transaction.commit();
    return posted;
}

bool KontujHlav(const Unit& unit, const DocumentNumber& doklad) {
    if (!unit.moduleRow()[symods::uchlav])
        return true;
    Cursor headers = openHeaders(unit);
    if (!headers.seek(doklad))
        return refuse(Obstacle::NoDocument);
    const Record header = headers.record();
    Cursor account = unit.open(uctype::table, "ucetno");
    if (!account.seek(header[sypohb::ucetno]))
        return refuse(Obstacle::NoAccount);
    if (!account[header[sypohb::ucstr] ? uctype::md : uctype::dal])
        return refuse(Obstacle::SideForbidden);

    Cursor lines = unit.open(uckohb::table, "doklad");
    if (!lines.seek(doklad, "A", header[sypohb::ucetno]))
        lines.seek(doklad, "A"); // the line follows the header to its new account
    Record line = lineOrNew(lines);
    fillFromHeader(line, header, header[sypohb::devcastka]);
    takeDefaultsOfAccount(line, account.record());
    line.set({{uckohb::pricina, "A"},
              {uckohb::ucetno, header[sypohb::ucetno]},
              {uckohb::datum, header[sypohb::phdat]},
              {uckohb::castka, header[sypohb::castka]}});
    if (unit.moduleRow()[symods::saldo])
        openItem(line, doklad, header[sypohb::mena], header[sypohb::devcastka]);
    else
        openItem(line, {}, {}, 0);
    storeLine(unit, lines, line);
    return true;
}

void KontujPlat(const Unit& unit, const DocumentNumber& paying, const DocumentNumber& paid) {
    Cursor payment = openHeaders(unit);
    // The paid document may keep its headers in a table of its own, as a travel order does.
    const std::optional<Unit> owner = paid.isEmpty() ? std::nullopt : Unit::of(unit.firm(), paid);
    Cursor debt = openHeaders(owner ? *owner : unit);
    if (paying.isEmpty() || paid.isEmpty() || !payment.seek(paying) || !debt.seek(paid))
        return;
    const Decimal whole = payment[sypohb::devcastka];
    const Decimal rest = debt[sypohb::devcastka] + debt[sypohb::devpouzit] - debt[sypohb::devuhraz];
    if (payment[sypohb::mena] != debt[sypohb::mena] || whole.isZero() ||
        (rest.isZero() && !isAdvance(unit.firm(), paid)))
        return;

    Cursor lines = unit.open(uckohb::table, "doklad");
    if (!lines.seek(paying, "A", payment[sypohb::ucetno]))
        return;
    Record line = lines.record();
    if (lines.seek(paying, "Z", debt[sypohb::ucetno]))
        return;

    const Decimal amount = payablePart(whole, rest);
    const bool isHome = debt[sypohb::mena] == unit.homeCurrency();
    line.set({{uckohb::pricina, "Z"},
              {uckohb::ucetno, debt[sypohb::ucetno]},
              {uckohb::ucstr, !line[uckohb::ucstr]},
              {uckohb::dcastka, amount},
              {uckohb::castka, isHome ? amount : (amount * payment[sypohb::castka] / whole).rounded(2)}});
    openItem(line, paid, debt[sypohb::mena], amount);

    Transaction together(unit.firm());
    const QString ident = storeLine(unit, lines, line)[uckohb::ident];
    if (KurzRozdil(unit, ident))
        offerAdvanceTaxDocument(unit, ident);
    together.commit();
}

void KontujISaldo(Database& firm, const DocumentNumber& doklad) {
    const std::optional<Unit> unit = Unit::of(firm, doklad);
    const QString account = unit ? unit->row()[syjedn::iucetno] : QString();
    if (account.isEmpty())
        return;
    Cursor header = unit->open(sypohb::table, "doklad");
    if (!header.seek(doklad))
        return;

    Cursor lines = unit->open(uckohb::table, "doklad");
    const bool isStored = lines.seek(doklad, "W", account);
    const Decimal unpaid = header[sypohb::fdevcastka] - header[sypohb::devuhraz];
    if (unpaid <= 0 || header[sypohb::devcastka].isZero()) {
        if (isStored)
            cancelLine(*unit, lines);
        return;
    }

    Record line = lineOrNew(lines);
    fillFromHeader(line, header.record(), unpaid);
    openItem(line, doklad, header[sypohb::mena], unpaid);
    line.set({{uckohb::pricina, "W"},
              {uckohb::ucetno, account},
              {uckohb::datum, header[sypohb::vystdat]},
              {uckohb::castka, VRATCENU(*unit, unpaid, header[sypohb::mena], header[sypohb::kurzmn])}});
    storeLine(*unit, lines, line);
}

void offerAdvanceTaxDocument(const Unit& unit, const QString& ident) {
    Cursor lines = unit.open(uckohb::table, "ident");
    if (ident.isEmpty() || !Ispris("DDNAZALOHU", placeOf(unit)) || !lines.seek(ident) ||
        lines[uckohb::saldo].isEmpty())
        return;
    Transaction::afterwards([unit, ident] {
        try {
            if (!unit.open(uckohb::table, "ident").seek(ident))
                return; // the payment was rolled back
            const UnitScope current(unit);
            registry().call("DD_NA_ZALOHU", {ident});
        } catch (const std::exception& failure) {
            reportFailure(QString::fromUtf8(failure.what()));
        }
    });
}

} // namespace tavelorn
