/*
 * Tests the amount, VAT and home currency amount in a document's header against the sum of its
 * rows. The module's skltyp decides whether these are items or requests. A repair writes the
 * header first and then settles what is derived from it: posting, payments, partner balances and
 * unit totals.
 */
#include "consistency/posting/posting.h"
#include "consistency/totals/totals.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn::consistency {
namespace {

struct Totals {
    Decimal amount; ///< in the document currency, as is the VAT
    Decimal vat;
    Decimal homeAmount;

    // Also takes request rows, although the fields are those of skuchb, so both tables must name
    // these three fields alike.
    void add(const Record& row, int sign) {
        amount += sign * row[skuchb::dcena];
        vat += sign * row[skuchb::dcenadph];
        homeAmount += sign * row[skuchb::cena];
    }
};

Totals sumItems(const Unit& unit, const DocumentNumber& document) {
    Totals totals;
    for (const Record& item : liveRows(unit, skuchb::table, "cislouc").startingWith(document))
        totals.add(item, 1);
    return totals;
}

Totals sumRequests(const Unit& unit, const DocumentNumber& document) {
    const Record& module = unit.moduleRow();
    Totals totals;
    for (const Record& request : liveRows(unit, skpzhb::table, "cislopz").startingWith(document)) {
        // Rows with skstr count against the others: 100 on either side gives 0.
        if (module[symods::ispres]) {
            totals.add(request, request[skpzhb::skstr] ? -1 : 1);
        } else if (module[symods::isvyr] || module[symods::ismont]) {
            // The hlav row counts against the rest: material of 60 and 40 and a product of 100
            // give 0.
            totals.add(request, request[skpzhb::hlav] ? -1 : 1);
        } else {
            totals.add(request, 1);
            // What vouchers have already taken over is deducted: a request of 100 with ucena 30
            // leaves 70. The home amount is summed whole.
            totals.amount -= request[skpzhb::ucena];
            totals.vat -= request[skpzhb::ucenadph];
        }
    }
    return totals;
}

// checkTotals relies on this choice, as it treats whatever is not "UCHB" as requests.
bool hasPricedRows(const Unit& unit) {
    const QString kind = unit.moduleRow()[symods::skltyp];
    return kind == "UCHB" || kind == "PZHB";
}

void checkTotals(Inspection& run, const Unit& unit, Cursor& header) {
    const DocumentNumber document = header[sypohb::doklad];
    const Totals sum =
        unit.moduleRow()[symods::skltyp] == "UCHB" ? sumItems(unit, document) : sumRequests(unit, document);
    const Changes totals{
        {sypohb::devcastka, sum.amount}, {sypohb::dph, sum.vat}, {sypohb::castka, sum.homeAmount}};
    if (holds(header.record(), totals))
        return;

    const QString text = document.padded() + ' ' + shouldBe(header[sypohb::devcastka], sum.amount) + " | " +
                         shouldBe(header[sypohb::dph], sum.vat) + " | " +
                         shouldBe(header[sypohb::castka], sum.homeAmount);
    run.report(text, "@@", [&] {
        // Must come first, since the balances and unit totals are summed from stored headers.
        header.update(totals, run.service());
        settlePosting(run, mainLineAmount, document);
        settleDocument(run, paidSums, document);
        settlePartnerBalances(run, unit, header.record());
        settleUnitTotals(run, unit);
    });
}

} // namespace

const DocumentCheck documentTotals{"částku", &hasPricedRows, &checkTotals};

void TDCASTKU(Inspection& run) {
    examineDocuments(run, documentTotals, "Kontrola jednotky ");
}

} // namespace tavelorn::consistency
