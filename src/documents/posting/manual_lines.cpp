/*
 * Posts journal lines that the user enters by hand, and cancels them again. Posting works out the
 * home amount, lets the asset or over-payment check refuse, and only then opens the transaction in
 * which the line and everything that follows from it are written. Cancelling starts from a copy of
 * the stored line, undoes its effect on the open item by the evidence kind of the account, and
 * then follows ODKAZC to the dependent lines. The window asks for the refusal number before it
 * cancels, as the cancelling itself does not check the cause.
 */
#include "documents/posting/manual_lines.h"

#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/conversions.h"
#include "documents/posting/cost_items.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/over_payment.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/cancelling.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group UCKONT.
enum class Removal { NoLine = 14, NotManual = 16, VatLineOfOpenItem = 18 };

/// Causes of the lines that the user posts by hand, and of those that hang on another line.
const QString manualCauses = "Z13";
const QString dependentCauses = "D24567";

// Converts the line's DCASTKA as it stands at the call, so a caller that replaces that amount must
// do so first. The header supplies the currency, the rate and what is still left to post in both
// currencies.
Decimal homeAmountOf(const Unit& unit, const Record& line, const Record& header) {
    return PlnUcCastky(unit, line[uckohb::dcastka], header[sypohb::mena], header[sypohb::kurzmn],
                       line[uckohb::ucstr], {header[sypohb::nevyrov], header[sypohb::devnevyrov]});
}

// An unknown account gives an empty kind, which matches none of the kinds compared here, so its
// line is handled as an ordinary one.
QString evidenceOf(const Unit& unit, const QString& account) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    return accounts.seek(account) ? accounts[uctype::evid] : QString();
}

/// An account of kind MA keeps on its open item's header when it was acquired and put to use.
void markAssetDates(const Unit& unit, const Record& line, bool cancelled) {
    const DocumentNumber openItem(upper(line[uckohb::saldo].text()));
    const std::optional<Unit> owner = Unit::of(unit.firm(), openItem);
    if (!owner)
        return;
    Cursor headers = openHeaders(*owner);
    if (!headers.seek(openItem))
        return;
    const Record header = headers.record();
    // A debit line writes the first pair of fields and a credit line the second. Cancelling blanks
    // the pair; it does not bring back what stood there before the line was posted.
    if (line[uckohb::ucstr])
        headers.update(
            {{sypohb::vystdat, cancelled ? Date() : line[uckohb::datum]},
             {sypohb::odoklad, cancelled ? DocumentNumber() : DocumentNumber(line[uckohb::saldo])}},
            WriteContext(*owner));
    else
        headers.update({{sypohb::phdat, cancelled ? Date() : line[uckohb::datum]},
                        {sypohb::fdoklad, cancelled ? QString() : line[uckohb::saldo].text()}},
                       WriteContext(*owner));
}

/// The VAT that an account of kind DK carries goes on the account of its code, as a line of its own.
void postVatLine(const Unit& unit, const ManualLine& entry, const Record& first) {
    Cursor codes = unit.open(ucdphk::table, "dphkod");
    if (entry.vatCode.isEmpty() || !codes.seek(entry.vatCode) || codes[ucdphk::ucetno].isEmpty())
        return;
    Cursor headers = openHeaders(unit);
    headers.seek(first[uckohb::doklad]);
    // The VAT line starts as a copy of the first line and so shares its document, date and side.
    // SALDO, SMENA and SCASTKA are emptied because this line pays no open item; ODKAZN takes the
    // first line's home amount as the base of the VAT.
    Record vat = Record(first).set({{uckohb::ucetno, codes[ucdphk::ucetno]},
                                    {uckohb::odkazc, entry.vatCode},
                                    {uckohb::odkazn, first[uckohb::castka]},
                                    {uckohb::dcastka, entry.vatAmount},
                                    {uckohb::scastka, 0},
                                    {uckohb::smena, {}},
                                    {uckohb::saldo, {}},
                                    {uckohb::odkazd, Date()},
                                    {uckohb::odkazl, false}});
    // Must follow the change of DCASTKA above: with a base of 1000 and VAT of 210, it is the 210
    // that has to be converted.
    vat.set(uckohb::castka, homeAmountOf(unit, vat, headers.record()));
    Cursor lines = unit.open(uckohb::table);
    // The copy still carries the first line's IDENT, which is cleared so that the insert gives the
    // VAT line its own.
    MainIns(lines, vat.set(uckohb::ident, {}), WriteContext(unit));
}

void cancelOne(const Unit& unit, Cursor& lines) {
    lines.modify(
        [](Record& line) {
            markCancelled(line, {uckohb::doklad, uckohb::saldo});
            stampChanged(line);
        },
        WriteContext(unit));
}

} // namespace

bool isPureExchangeDifference(const Unit& unit, const Record& line) {
    const QString home = unit.homeCurrency();
    return line[uckohb::dmena] == home && line[uckohb::smena] != home && line[uckohb::scastka].isZero() &&
           line[uckohb::pricina] == "Z";
}

QString ulozkont(const Unit& unit, ManualLine entry) {
    Record& line = entry.line;
    Cursor headers = openHeaders(unit);
    if (!headers.seek(line[uckohb::doklad]))
        return {};
    // The home amount is worked out afresh from the header, so a CASTKA that the window left on
    // the line does not matter.
    line.set(uckohb::castka, homeAmountOf(unit, line, headers.record()));
    if (entry.asset) {
        // Refused before anything is written: a card must never claim a movement that is not posted.
        if (const int refusal = assetRefusal(*entry.asset, line[uckohb::dcastka]); refusal != 0)
            return Chyba("UCKONT", refusal), QString();
        // An asset line settles its card in the home currency, so the paid amount equals the home
        // amount. Every disposal is stored under cause 1, which is one of the manual causes, while
        // the movement itself keeps the cause that the user chose.
        line.set(uckohb::scastka, line[uckohb::castka]);
        if (isDisposal(entry.asset->cause))
            line.set(uckohb::pricina, "1");
    }

    const bool namesOpenItem = !line[uckohb::saldo].isEmpty();
    const bool pureDifference = isPureExchangeDifference(unit, line);
    if (!entry.asset && entry.requiresOpenItem && !pureDifference && entry.evidence != "VY") {
        // A line on the opposite side from the open item's header pays it, and one on the same
        // side draws on it. A credit line against a debit invoice, for example, is a payment.
        const Settling settling =
            line[uckohb::ucstr] != entry.openItemSide ? Settling::Pays : Settling::Draws;
        line.set(uckohb::scastka,
                 Kontrprepl(unit.firm(), line[uckohb::scastka], line[uckohb::saldo], settling));
        // Kontrprepl answers with the amount that may be paid, and zero is its refusal. This comes
        // before the transaction opens, so nothing has to be undone.
        if (line[uckohb::scastka].isZero())
            return {};
    }

    // Everything that this line brings about is stored with it or not at all: a failure in any step leaves
    // the books as they were.
    GuardedTransaction transaction(unit.firm());
    Cursor lines = unit.open(uckohb::table);
    stampCreated(line.set(uckohb::ident, {}));
    const QString ident = MainIns(lines, line, WriteContext(unit))[uckohb::ident];
    // The asset lines follow from the first line and the movement alone. This branch commits for
    // itself and answers with the IDENT of the last line, not of the first.
    if (entry.asset) {
        const QString last = postAssetLines(unit, Record(line).set(uckohb::ident, ident), *entry.asset);
        transaction.commit();
        return last;
    }
    // The difference is worked out from the stored line, which KurzRozdil finds by its IDENT, so
    // the insert must come first. Leaving here without a commit also drops that insert.
    if (entry.requiresOpenItem && !pureDifference && !(entry.evidence == "VY" && namesOpenItem) &&
        !KurzRozdil(unit, ident))
        return {}; // the currency has no account for the difference: nothing is posted
    if (entry.evidence == "MA" && namesOpenItem)
        markAssetDates(unit, line, false);
    else if (entry.evidence == "DK")
        postVatLine(unit, entry, line.set(uckohb::ident, ident));
    if (namesOpenItem)
        KontujISaldo(unit.firm(), line[uckohb::saldo]);
    transaction.commit();
    // Comes after the commit because an offer waits for the user, and the transaction must not
    // stay open meanwhile.
    offerAdvanceTaxDocument(unit, ident);
    if (entry.evidence == "VY" && namesOpenItem)
        KOHB_ZAPIS_PZHB_POL(unit, line[uckohb::doklad], ident);
    return ident;
}

void delkont(const Unit& unit, const QString& ident) {
    Cursor lines = unit.open(uckohb::table, "ident");
    if (!lines.seek(ident) || lines[uckohb::zruseno])
        return;
    // Copied before cancelling, which changes DOKLAD and SALDO in the row; the steps below need
    // the numbers as they were. The cursor also moves on in the loop at the end.
    const Record line = lines.record();
    const QString evidence = evidenceOf(unit, line[uckohb::ucetno]);
    const bool namedOpenItem = !line[uckohb::saldo].isEmpty();
    cancelOne(unit, lines);
    if (evidence == "MA" && namedOpenItem)
        markAssetDates(unit, line, true);
    else if (namedOpenItem)
        KontujISaldo(unit.firm(), line[uckohb::saldo]);

    if (!namedOpenItem)
        return;
    if (evidence == "VY")
        removeCostItem(unit, line);
    // The link is read before its row is cancelled. If line A names difference B and B names A,
    // then A is cancelled above, B here, and the walk ends on meeting A again, since a cancelled
    // line stops it. A line whose cause is not a dependent one stops it too.
    for (QString link = line[uckohb::odkazc]; !link.isEmpty() && lines.seek(link) &&
                                              !lines[uckohb::zruseno] &&
                                              dependentCauses.contains(lines[uckohb::pricina]);) {
        link = lines[uckohb::odkazc];
        cancelOne(unit, lines);
    }
}

bool isManualLine(const Record& line) {
    // A search for an empty text succeeds in any string, so a line without a cause has to be ruled
    // out first.
    return !line[uckohb::pricina].isEmpty() && manualCauses.contains(line[uckohb::pricina]);
}

// The reasons are tested in order and the first that applies is answered: no line at all, then a
// cause that is not manual, then a line on an account of kind PH that names an open item.
int removalRefusal(const Unit& unit, const Record& line) {
    if (line[uckohb::ident].isEmpty())
        return int(Removal::NoLine);
    if (!isManualLine(line))
        return int(Removal::NotManual);
    if (evidenceOf(unit, line[uckohb::ucetno]) == "PH" && !line[uckohb::saldo].isEmpty())
        return int(Removal::VatLineOfOpenItem);
    return 0;
}

} // namespace tavelorn
