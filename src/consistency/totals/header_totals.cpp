/*
 * Recomputes two kinds of totals from document headers: receipts, issues and balance of a unit, in
 * both currencies, and the invoice balances of a partner. Unit totals are reported and repaired by
 * a test, or settled after a header has changed. Partner balances are not reported here; they are
 * rewritten as a consequence of another repair.
 */
#include "consistency/totals/totals.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn::consistency {
namespace {

/// The totals of a unit in one of the two currencies.
struct Turnover {
    Field<Decimal> amount; ///< of a header
    Field<Decimal> receipts;
    Field<Decimal> issues;
    Field<Decimal> balance;
};

// Both sets are worked through by the same loops, so a header adds to each currency by the same
// rules.
const Turnover inDocumentCurrency{sypohb::devcastka, syjedn::devprij, syjedn::devvyd, syjedn::devstav};
const Turnover inHomeCurrency{sypohb::castka, syjedn::prij, syjedn::vyd, syjedn::stav};

/// The unit's row with the totals that its headers call for.
Record withTotals(const Unit& unit, Record row) {
    // The stored sums are cleared first, because the loop below only adds.
    for (const Turnover& sum : {inDocumentCurrency, inHomeCurrency})
        row.set(sum.receipts, 0).set(sum.issues, 0).set(sum.balance, 0);

    // This bank's statements state the receipts without the opening balance.
    const bool openingIsNoReceipt = row[syjedn::import].contains("BAIMPGEC");
    // The opening balance is the document with number 0. With an opening of 1000, a receipt of 200
    // and an issue of 50 the balance is 1150 and the issues are 50; the receipts are 1200, or 200
    // where the opening does not count as one.
    const DocumentNumber opening(unit.module(), unit.number(), 0);
    for (const Record& header : headersOf(unit).startingWith(Prefix{codeOf(unit)})) {
        for (const Turnover& sum : {inDocumentCurrency, inHomeCurrency}) {
            const Decimal amount = header[sum.amount];
            row.add(sum.balance, header[sypohb::ucstr] ? amount : -amount);
            if (!header[sypohb::ucstr])
                row.add(sum.issues, amount);
            else if (!openingIsNoReceipt || header[sypohb::doklad] != opening)
                row.add(sum.receipts, amount);
        }
    }
    return row;
}

QString difference(const Turnover& sum, const Record& stored, const Record& computed) {
    QString text;
    for (const Field<Decimal>& field : {sum.receipts, sum.issues, sum.balance})
        text +=
            ' ' + upper(field.name()) + " je " + figure(stored[field]) + " ma byt " + figure(computed[field]);
    return text;
}

void checkUnitTotals(Inspection& run, const Unit& unit) {
    Cursor units = unit.open(syjedn::table, "jednno");
    // A unit without a row of its own or with an empty dono is passed over.
    if (!units.seek(unit.module(), unit.number()) || units[syjedn::dono].isEmpty())
        return;
    const Record stored = units.record();
    const Record computed = withTotals(unit, stored);
    // Whole rows can be compared because withTotals changes nothing but the six sums; the repair
    // then writes just those that differ.
    if (computed == stored)
        return;
    const QString text = codeOf(unit) + difference(inDocumentCurrency, stored, computed) + "\n    " +
                         difference(inHomeCurrency, stored, computed);
    run.report(text, "@", [&] { units.update(computed.changesSince(stored), run.service()); });
}

// The caller passes its cursor in, so the modules are opened once for all headers of a partner.
bool isInvoice(Cursor& modules, const Record& header) {
    return modules.seek(header[sypohb::doklad].module()) && modules[symods::typm] == "F";
}

// Starts from zero and reads the partner's headers across units, so running it twice gives the
// same result. An invoice with skstr, castka 500 and uhraz 200 adds 500 to dpohled and 200 to
// dplneni; without skstr the amounts go to opohled and oplneni.
void recomputeBalances(Inspection& run, const Unit& unit, const QString& partnerUnit, const QString& code) {
    Cursor partner = unit.open(obprtn::table, "partner");
    if (!partner.seek(partnerUnit, code))
        return;
    Record row = partner.record();
    for (const Field<Decimal>& field : {obprtn::opohled, obprtn::oplneni, obprtn::opucerp, obprtn::dpohled,
                                        obprtn::dplneni, obprtn::dpucerp})
        row.set(field, 0);

    Cursor modules = unit.open(symods::table, "kod");
    for (const Record& header : unit.open(sypohb::table, "prkod").startingWith(partnerUnit, code)) {
        if (!isInvoice(modules, header))
            continue;
        const bool supplies = header[sypohb::skstr];
        row.add(supplies ? obprtn::dpohled : obprtn::opohled, header[sypohb::castka]);
        row.add(supplies ? obprtn::dplneni : obprtn::oplneni, header[sypohb::uhraz]);
        row.add(supplies ? obprtn::dpucerp : obprtn::opucerp, header[sypohb::pouzit]);
    }
    // `row` is a separate copy, so an unchanged partner is recognised and not written.
    if (row != partner.record())
        partner.update(row, run.service());
}

} // namespace

void TESTJEDN(Inspection& run) {
    const std::vector<Unit> units = run.units();
    run.progress().start("Test jednotek", units.size());
    for (const Unit& unit : units) {
        run.progress().setText("Test jednotek " + codeOf(unit));
        run.examine([&] { checkUnitTotals(run, unit); });
        run.progress().advance();
    }
}

// The unit is captured by value, so the check does not depend on the caller's variable.
void settleUnitTotals(Inspection& run, const Unit& unit) {
    run.settle("součty jednotky " + codeOf(unit), [&run, unit] { checkUnitTotals(run, unit); });
}

void settlePartnerBalances(Inspection& run, const Unit& unit, const Record& header) {
    // recomputeBalances counts documents of "F" modules alone, so a change in another document
    // cannot alter its result.
    if (unit.moduleRow()[symods::typm] != "F")
        return;
    const QString partnerUnit = header[sypohb::prno], code = header[sypohb::prkod];
    // The key names the set of documents and the partner instead of the unit, because the balance
    // spans units: headers of one partner from two units give the same key.
    run.settle("saldo partnera " + unit.sets().documents + ' ' + partnerUnit + ' ' + code,
               [&run, unit, partnerUnit, code] { recomputeBalances(run, unit, partnerUnit, code); });
}

} // namespace tavelorn::consistency
