/*
 * Recomputes the sums kept on document headers from the ledger lines and reports a header that
 * disagrees, with its repair attached. TESTZAUC and TESTUHRA each hand a DocumentCheck to
 * examineDocuments(), whose check function gets the unit and a cursor on the header. Both checks
 * take the same path: add up the live lines, gather the results as Changes, stop when the header
 * holds them already, otherwise report. The same Changes serve the comparison and the repair, so
 * the two cannot drift apart.
 */
#include "consistency/totals/totals.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn::consistency {
namespace {

// QString::contains() answers true for an empty string, so the cause is looked up in its padded
// form; otherwise a line without a cause would count as excluded.
bool hasCauseAmong(const Record& line, const QString& causes) {
    return causes.contains(line.padded(uckohb::pricina));
}

void checkPostedSums(Inspection& run, const Unit& unit, Cursor& header) {
    const DocumentNumber document = header[sypohb::doklad];
    Decimal debit, credit, foreignRest;
    for (const Record& line : liveRows(unit, uckohb::table, "doklad").startingWith(document)) {
        if (hasCauseAmong(line, "XW"))
            continue;
        (line[uckohb::ucstr] ? debit : credit) += line[uckohb::castka];
        // Signed as debit less credit, like the home rest below: debit 100 and credit 30 leave 70,
        // the reverse leaves -70.
        foreignRest += line[uckohb::ucstr] ? line[uckohb::dcastka] : -line[uckohb::dcastka];
    }

    const Changes sums{{sypohb::mdcastka, debit},
                       {sypohb::dalcastka, credit},
                       {sypohb::nevyrov, debit - credit},
                       {sypohb::devnevyrov, foreignRest}};
    if (holds(header.record(), sums))
        return;
    const QString text = document.padded() + " | MD je " + shouldBe(header[sypohb::mdcastka], debit) +
                         " | DAL je " + shouldBe(header[sypohb::dalcastka], credit) + " | ZUST je " +
                         shouldBe(header[sypohb::nevyrov], debit - credit) + " || DZUST je " +
                         shouldBe(header[sypohb::devnevyrov], foreignRest);
    // The repair captures the sums by reference, so it may run only while this call lasts.
    run.report(text, "@@", [&] { header.update(sums, run.service()); });
}

/// In one of the two currencies.
struct Payments {
    Decimal paid;
    Decimal used;
};

Payments sumPayments(const Record& header, const std::vector<Record>& lines, Field<Decimal> field) {
    const bool isPairing = header[sypohb::doklad].module() == "RP";
    // The sign of this one total sorts the lines in both currencies, also when `field` is the home
    // amount.
    const Decimal total = header[sypohb::devcastka];
    Payments sums;
    for (const Record& line : lines) {
        if (hasCauseAmong(line, isPairing ? "X" : "ACGWX"))
            continue;
        const bool sameSide = line[uckohb::ucstr] == header[sypohb::ucstr];
        // With a total of 100, an opposite line of 40 raises by -40 and makes `paid` 40. With a
        // total of -100, the same line raises by 40 and makes `paid` -40, so both sums carry the
        // sign of the total.
        const Decimal raised = sameSide ? line[field] : -line[field]; // what it adds to the open amount
        // A pairing document goes by the side alone and keeps the sign of the amount; with a zero
        // total there is no sign to follow, so both sums grow by absolute amounts.
        if (isPairing)
            (sameSide ? sums.used : sums.paid) += line[field];
        else if (total.isZero())
            (raised > 0 ? sums.used : sums.paid) += raised.abs();
        else if (raised.sign() == total.sign())
            sums.used += raised;
        else
            sums.paid -= raised;
    }
    return sums;
}

void checkPaidSums(Inspection& run, const Unit& unit, Cursor& header) {
    const DocumentNumber document = header[sypohb::doklad];
    // Kept as records because the same lines are added up twice, once for each currency.
    const std::vector<Record> lines = liveRows(unit, uckohb::table, "saldo").startingWith(document).records();
    const Payments home = sumPayments(header.record(), lines, uckohb::castka);
    const Payments foreign = sumPayments(header.record(), lines, uckohb::scastka);

    const Changes sums{{sypohb::uhraz, home.paid},
                       {sypohb::pouzit, home.used},
                       {sypohb::devuhraz, foreign.paid},
                       {sypohb::devpouzit, foreign.used}};
    if (holds(header.record(), sums))
        return;
    const QString text = document.padded() + " | UHR je " + shouldBe(header[sypohb::uhraz], home.paid) +
                         "| POU je " + shouldBe(header[sypohb::pouzit], home.used) + " | DUHR je " +
                         shouldBe(header[sypohb::devuhraz], foreign.paid) + " | DPOU je " +
                         shouldBe(header[sypohb::devpouzit], foreign.used);
    run.report(text, "@@", [&] {
        header.update(sums, run.service());
        // Runs after the update, so that the record passed on carries the repaired sums.
        settlePartnerBalances(run, unit, header.record());
    });
}

} // namespace

const DocumentCheck postedSums{"zaúčtované částky", [](const Unit&) { return true; }, &checkPostedSums};
const DocumentCheck paidSums{"úhrady", &keepsOpenItems, &checkPaidSums};

void TESTZAUC(Inspection& run) {
    examineDocuments(run, postedSums);
}

void TESTUHRA(Inspection& run) {
    examineDocuments(run, paidSums);
}

} // namespace tavelorn::consistency
