/*
 * Sums the closed year's journal by account, writes a closing line for each expense and revenue
 * account that has a sum, and books the difference as the year's result. PRENESHV drives it: it
 * keeps the two accounts first, then checks the units and the checklist, obtains the document, and
 * hands both units to ResultLines. There writeTotals must come first, because the result it
 * returns is what writeResult books. Both look for lines already in the document before inserting,
 * so a repeated run overwrites them instead of adding a second set.
 */
#include "maintenance/closing/result.h"

#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carried_lines.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/closing_document.h"

#include <map>

namespace tavelorn {
namespace {

const QString totalCause = "X";
/// What the year's total of an account is summed from.
const std::vector<NameId> summedFields{uckohb::ucetno.id(), uckohb::ucstr.id(), uckohb::castka.id(),
                                       uckohb::zruseno.id(), uckohb::pricina.id()};
const QString resultCause = "V";

// The closing account lands in `platba`, the field that the stock carry-over also fills with its
// own closing account, so whichever runs last decides it.
void keepAccounts(const CarryOver& frame, const QString& accountingUnit, const ResultAccounts& accounts) {
    if (!frame.nextUnit("UC", accountingUnit))
        return;
    Cursor units = frame.next().open(syjedn::table.inSet("00"), "jednno");
    frame.write([&] {
        if (units.seek("UC", accountingUnit))
            MainEdit(units,
                     Record(units.record())
                         .set({{syjedn::platba, accounts.inuzucet}, {syjedn::fob, accounts.inuznavyucet}}));
    });
}

/// Writes the whole line over the live one that `found` stands on, keeping its IDENT, or as a new one.
void putLine(Cursor& journal, bool found, Record line, const WriteContext& context) {
    if (found) {
        line.set(uckohb::ident, journal[uckohb::ident]);
        stampChanged(line);
        MainEdit(journal, line, context);
    } else {
        stampCreated(line);
        MainIns(journal, line, context);
    }
}

// Holds the frame and both units by reference, so they must outlive it; PRENESHV keeps them in
// scope for both calls.
class ResultLines {
public:
    ResultLines(const CarryOver& frame, const Unit& open, const Unit& next, DocumentNumber document)
        : frame_(frame), open_(open), next_(next), document_(std::move(document)), context_(next) {}

    /// The year's total of each expense and revenue account with journal lines; answers the result.
    Decimal writeTotals() {
        const std::map<QString, Decimal> totals = yearsTotals();
        StepProgress progress(frame_, int(open_.open(uctype::table).rowCount()));
        Decimal result;
        for (const Record& account : open_.open(uctype::table, "ucetno").all()) {
            const QString number = account[uctype::ucetno];
            progress.show("UC " + open_.number() + " " + number.trimmed() + " " +
                          account[uctype::popis].trimmed());
            const QString type = account[uctype::ucettyp];
            // The numbers are compared untrimmed, so journal and account list must pad them alike.
            // Lines that cancel out still leave an entry, and the account then gets a line of 0,
            // which replaces the amount of an earlier run.
            const auto total = totals.find(number);
            if ((type != "N" && type != "V") || total == totals.end())
                continue;
            writeTotal(number, type == "N", total->second);
            result += total->second;
        }
        return result;
    }

    /// The result on its account and the counter entry on the closing account, together.
    void writeResult(Decimal result, const ResultAccounts& accounts) {
        const QString closing = accounts.inuzucet.left(10);
        // Balances count debit as positive, so expenses of 1000 and revenues of -700 give 300, a
        // loss, while 700 and -1000 give -300, a profit.
        const bool loss = result > Decimal();
        const Decimal amount = loss ? result : -result;
        frame_.write([&] {
            Cursor journal = next_.open(uckohb::table, "doklad");
            bool found = false;
            // The result line is recognised as the one not on the closing account, not by its own
            // number: if another result account is chosen before a later run, the same line moves
            // to it. The loop stops with the cursor on that line, where putLine needs it.
            for (const Record& line : journal.startingWith(document_, resultCause)) {
                if (line[uckohb::ucetno].trimmed() != closing.trimmed()) {
                    found = true;
                    break;
                }
            }
            putLine(journal, found, line(resultCause, accounts.inuznavyucet, loss, amount), context_);
            // The counter entry is always on the credit side and carries the sign instead. A loss
            // of 300 is debit 300 against credit 300; a profit of 300 is credit 300 against credit
            // -300.
            const Decimal counter = loss ? amount : -amount;
            if (journal.seek(document_, resultCause, closing)) {
                // Only side and amounts change here, so the other fields of an existing counter
                // line survive, unlike those of the result line, which putLine replaces.
                Record kept = journal.record();
                kept.set({{uckohb::ucstr, false}, {uckohb::castka, counter}, {uckohb::dcastka, counter}});
                stampChanged(kept);
                MainEdit(journal, kept, context_);
            } else {
                putLine(journal, false, line(resultCause, closing, false, counter), context_);
            }
        });
    }

private:
    /// The balance of every account with journal lines, by its number. A year of lines is most of the
    /// firm's journal, so it is read once in the order it is stored, with only the fields of the sum: read
    /// account by account through the index it would be fetched row by row.
    std::map<QString, Decimal> yearsTotals() const {
        std::map<QString, Decimal> totals;
        // The record brings only `summedFields`; whatever else balanceOf comes to read must be
        // added there.
        open_.open(uckohb::table).all().forEach(summedFields, [&](const Record& line) {
            totals[line[uckohb::ucetno]] += balanceOf(line, uckohb::castka);
        });
        return totals;
    }

    Record line(const QString& cause, const QString& account, bool debit, Decimal amount) const {
        Record line = next_.open(uckohb::table).newRecord();
        line.set({{uckohb::doklad, document_},
                  {uckohb::pricina, cause},
                  {uckohb::ucetno, account},
                  {uckohb::ucstr, debit},
                  {uckohb::datum, next_.row()[syjedn::uzdat]},
                  {uckohb::castka, amount},
                  {uckohb::dmena, open_.row()[syjedn::mena]},
                  {uckohb::dcastka, amount}});
        return line;
    }

    // The line stays on the account's usual side with the sign turned for revenue: a total of
    // -1000 becomes credit 1000.
    void writeTotal(const QString& account, bool expense, Decimal total) {
        frame_.write([&] {
            Cursor journal = next_.open(uckohb::table, "doklad");
            const bool found = journal.seek(document_, totalCause, account);
            putLine(journal, found, line(totalCause, account, expense, expense ? total : -total), context_);
        });
    }

    const CarryOver& frame_;
    const Unit& open_;
    const Unit& next_;
    DocumentNumber document_;
    WriteContext context_;
};

} // namespace

void PRENESHV(const CarryOver& frame, const ClosingChecklist& uzali, const QString& inucjedn,
              const ResultAccounts& accounts) {
    // Comes before the checks below, so the accounts are kept even when the checklist does not
    // carry the result.
    keepAccounts(frame, inucjedn, accounts);
    const std::optional<Unit> open = frame.openUnit("UC", inucjedn);
    if (!open || !uzali.carries("HVUC" + inucjedn) || !frame.nextUnit("UD", inucjedn))
        return;
    const std::optional<DocumentNumber> document = makeClosingDocument(frame, inucjedn);
    const std::optional<Unit> next = frame.nextUnit("UC", inucjedn);
    if (!document || !next)
        return;
    ResultLines lines(frame, *open, *next, *document);
    const Decimal result = lines.writeTotals();
    lines.writeResult(result, accounts);
}

} // namespace tavelorn
