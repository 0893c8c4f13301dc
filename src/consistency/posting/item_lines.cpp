/*
 * Compares a document's ledger lines of causes B and J with the lines its items should give, and
 * repairs the groups that differ. checkItemLines first files the posted lines and then the
 * expected amounts in one LineGroups, where both meet under the same key. A group that does not
 * balance is reported along with its repair, which writes through the DocumentLedger. The same
 * check is published as itemLines, so that it can also be settled for a single document.
 */
#include "consistency/posting/line_groups.h"
#include "consistency/posting/posting.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"

namespace tavelorn::consistency {
namespace {

/// The open item is no part of the key, and VAT lines are not divided by centre and project.
LineGroup& groupOf(LineGroups& groups, Record line) {
    // The line is a copy, so clearing the open item does not reach the caller. Within the group,
    // slots still keep the open items apart.
    QString key = keyOfLine(line.set(uckohb::saldo, {}));
    if (line[uckohb::odkazc].isEmpty())
        key += line.padded(uckohb::stredisko) + line.padded(uckohb::projekt);
    return groups.of(key, line);
}

void addPosted(LineGroups& groups, const DocumentLedger& ledger, const Record& line) {
    Record plain = line;
    LineAmounts amounts = LineAmounts::of(line);
    // A line that pays in another currency counts as it was before its exchange difference was split off.
    if (const std::optional<Record> difference = ledger.differenceLineOf(line)) {
        // Without this the ident of the difference line would be taken for a VAT code, and the
        // line would miss the group of its expected amount.
        plain.set(uckohb::odkazc, {});
        const Decimal amount = (*difference)[uckohb::zruseno] ? 0 : (*difference)[uckohb::castka];
        // A debit line of 1050 with a credit difference of 50 counts as 1000, and with a debit
        // difference of 50 as 1100. A cancelled difference adds 0.
        amounts.home += (*difference)[uckohb::ucstr] == line[uckohb::ucstr] ? amount : -amount;
    }
    // What a VAT line names is its settlement, which the items know nothing of.
    const bool isVat = !plain[uckohb::odkazc].isEmpty();
    // A line paired with an RP document is counted without its open item too, so it shares a slot
    // with expected amounts that name none.
    const bool isPaired = line[uckohb::saldo].module() == "RP";
    groupOf(groups, plain)
        .addPosted(line, amounts, isVat || isPaired ? DocumentNumber() : line[uckohb::saldo]);
}

void addExpected(LineGroups& groups, const DocumentLedger& ledger, const Unit& unit, const Record& item) {
    // An item gives up to two lines: its VAT on the account of the VAT code, with the net amount
    // as base, and the net amount on the item's own account. Either is left out when its account
    // is empty.
    const ItemPosting posting(unit, ledger.header(), item);

    Cursor vatCodes = unit.open(ucdphk::table, "dphkod");
    if (vatCodes.seek(item[skuchb::dphkod]) && !vatCodes[ucdphk::ucetno].isEmpty()) {
        const Record line = ledger.newLine("B", vatCodes[ucdphk::ucetno], posting.vatIsDebit)
                                .set(uckohb::odkazc, item[skuchb::dphkod]);
        groupOf(groups, line).addExpected(line, posting.vat);
    }

    if (item[skuchb::ucettrz].isEmpty())
        return;
    Record line = ledger.newLine(isProduction(unit) ? "J" : "B", item[skuchb::ucettrz], item[skuchb::ucstr])
                      .set(uckohb::stredisko, item[skuchb::stredisko])
                      .set(uckohb::projekt, item[skuchb::projekt]);
    // Groups are divided by date as well, so production movements of different days are compared
    // separately.
    if (isProduction(unit))
        line.set(uckohb::datum, item[skuchb::datusk]);
    if (item[skuchb::saldo].text().size() == DocumentNumber::width) // anything shorter is a pair of VAT codes
        line.set(uckohb::saldo, item[skuchb::saldo]).set(uckohb::smena, line[uckohb::dmena]);
    groupOf(groups, line).addExpected(line, posting.net);
}

/// One mark for the amount, and one for the base of a line that stays.
QString marksFor(const LineGroup& group) {
    const bool debit = group.firstLine()[uckohb::ucstr];
    // A line that is to disappear gets no mark for its base. Posted 100 with base 500 against
    // nothing expected gives "@@"; against 120 with base 600 it gives "@@@@".
    const bool lineGoes =
        group.amountsDiffer() && group.expected(debit).home.isZero() && group.expected(debit).base.isZero();
    return QString("@@").repeated(group.amountsDiffer() + (group.basesDiffer() && !lineGoes));
}

void checkItemLines(Inspection& run, const Unit& unit, Cursor& header) {
    if (awaitsPosting(unit, header.record()))
        return;
    DocumentLedger ledger(run, unit, header.record(), "TESTUCUC");
    LineGroups groups;
    // Both causes are read for either kind of unit. A J line with an amount outside production
    // therefore meets no expected amount and is reported.
    for (const Record& line : ledger.lines("BJ"))
        addPosted(groups, ledger, line);
    for (const Record& item : liveRows(unit, skuchb::table, "cislouc").startingWith(ledger.document()))
        addExpected(groups, ledger, unit, item);

    for (const auto& [key, group] : groups) {
        if (!group.amountsDiffer() && !group.basesDiffer())
            continue;
        const QString text = ledger.document().padded() + " | " + key + " | " +
                             group.comparison(&LineAmounts::home) + " |( " +
                             group.comparison(&LineAmounts::base) + " )";
        // report() calls the repair before it returns or not at all, so the references to the
        // ledger and the group hold.
        run.report(text, marksFor(group), [&] { group.repair(ledger, LineGroup::Surplus::Remove); });
    }
}

bool hasItems(const Unit& unit) {
    return unit.moduleRow()[symods::skltyp] == "UCHB" || isProduction(unit);
}

} // namespace

const DocumentCheck itemLines{"zápisy položek", &hasItems, &checkItemLines};

void TESTUCUC(Inspection& run) {
    examineDocuments(run, itemLines);
}

} // namespace tavelorn::consistency
