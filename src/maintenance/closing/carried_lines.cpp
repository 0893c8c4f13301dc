/*
 * Writes carried journal lines into the next firm and keeps each document's debit and credit equal
 * through a counter entry on the closing account. write and cancel measure how far a line's effect
 * changed and hand the difference to moveClosingLine inside the same transaction. balanceDocuments
 * is the slower check afterwards: it recomputes each document from its live lines and corrects,
 * adds or cancels closing lines. Amounts are compared as debit minus credit throughout, so a
 * closing line must carry the opposite effect of the rest.
 */
#include "maintenance/closing/carried_lines.h"

#include "core/writes/row_writes.h"
#include "handles/uckohb.h"
#include "rules/cancelling.h"

#include <set>

namespace tavelorn {
namespace {

bool isLive(const Record& line) {
    return !line[uckohb::zruseno];
}

// Causes "X" and "Y" are left out only here; effectOf still counts them, and so does the
// difference that write passes on.
bool countsInBalances(const Record& line) {
    const QString cause = line[uckohb::pricina];
    return isLive(line) && cause != "X" && cause != "Y";
}

/// What a line adds to debit minus credit.
Decimal effectOf(const Record& line, Field<Decimal> amount = uckohb::castka) {
    // A cancelled line weighs zero, which lets cancelling and reviving be treated as ordinary
    // changes of effect.
    if (!isLive(line))
        return {};
    // A true ucstr is the debit side: 100 there gives 100, while 100 on credit gives -100.
    return line[uckohb::ucstr] ? line[amount] : -line[amount];
}

} // namespace

Decimal balanceOf(const std::vector<Record>& lines, Field<Decimal> amount) {
    Decimal balance;
    for (const Record& line : lines)
        balance += balanceOf(line, amount);
    return balance;
}

Decimal balanceOf(const Record& line, Field<Decimal> amount) {
    return countsInBalances(line) ? effectOf(line, amount) : Decimal();
}

// Any type other than "P" goes to debit. A balance of -250 on "P" becomes credit 250, and on "A"
// it becomes debit -250; both have the effect -250.
void putOnNaturalSide(Record& line, const QString& accountType, Decimal balance) {
    const bool debit = accountType != "P";
    line.set(uckohb::ucstr, debit);
    line.set(uckohb::castka, debit ? balance : -balance);
    line.set(uckohb::dcastka, line[uckohb::castka]);
}

// The account is cut and trimmed once here because it is later both compared with stored lines and
// used as part of a search key.
CarriedLines::CarriedLines(const CarryOver& frame, Unit accounting, const QString& closingAccount)
    : frame_(&frame), accounting_(std::move(accounting)), closingAccount_(closingAccount.left(10).trimmed()) {
}

Cursor CarriedLines::journal(const QString& tag) const {
    return accounting_.open(uckohb::table, tag);
}

WriteContext CarriedLines::context() const {
    return WriteContext(accounting_);
}

Record CarriedLines::newLine() const {
    Record line = journal().newRecord();
    line.set({{uckohb::pricina, carriedCause},
              {uckohb::dmena, accounting_.homeCurrency()},
              {uckohb::datum, frame_->closingDate()}});
    return line;
}

bool CarriedLines::isClosingLine(const Record& line) const {
    return line[uckohb::pricina] == carriedCause && line[uckohb::ucetno] == closingAccount_;
}

// Cause and account continue the document in the key, so the walk meets just its closing lines;
// cancelled ones still match and are filtered out.
std::vector<Record> CarriedLines::closingLinesOf(const DocumentNumber& document) const {
    std::vector<Record> found;
    Cursor lines = journal("doklad");
    for (const Record& line : lines.startingWith(document, carriedCause, closingAccount_)) {
        if (isLive(line))
            found.push_back(line);
    }
    return found;
}

void CarriedLines::write(Record line, std::optional<RecordNumber> previous) {
    Cursor lines = journal();
    frame_->write([&] {
        Decimal before;
        // When the record can't be found, the line is inserted as new and its whole effect counts
        // as change.
        if (previous && lines.goTo(*previous)) {
            before = effectOf(lines.record());
            // The rewritten row keeps the IDENT it already has in the next firm, whatever the
            // caller's line holds.
            line.set(uckohb::ident, lines[uckohb::ident]);
            stampChanged(line);
            MainEdit(lines, line, context());
        } else {
            line.set(uckohb::ident, QString()); // the rules give one of the next firm's own
            stampCreated(line);
            MainIns(lines, line, context());
        }
        // Measured on the cursor's record after the write, not on the line passed in. A debit
        // corrected from 100 to 130 moves the closing line by 30.
        moveClosingLine(lines, lines.record(), before);
    });
}

void CarriedLines::cancel(RecordNumber number) {
    Cursor lines = journal();
    frame_->write([&] {
        // Cancelling twice changes nothing: without this test the closing line would be visited
        // for a line that no longer counts.
        if (!lines.goTo(number) || !isLive(lines.record()))
            return;
        const Record line = lines.record();
        Record cancelled = line;
        markCancelled(cancelled, {uckohb::doklad, uckohb::saldo});
        MainEdit(lines, cancelled, context());
        // This copy exists only for the calculation: it keeps the document and has no effect, so
        // cancelling a debit of 100 yields 0 - 100 = -100.
        Record gone = line;
        moveClosingLine(lines, gone.set(uckohb::zruseno, true), effectOf(line));
    });
}

/// The closing line takes what the line's effect changed by, on whatever side it stands.
void CarriedLines::moveClosingLine(Cursor& lines, const Record& line, Decimal effectBefore) {
    const Decimal change = effectOf(line) - effectBefore;
    // A correction that leaves the effect alone, such as a new text, doesn't touch the closing
    // line.
    if (change.isZero())
        return;
    const DocumentNumber document = line[uckohb::doklad];
    const std::vector<Record> closing = closingLinesOf(document);
    if (closing.empty()) {
        if (!isLive(line))
            return;
        Record counter = newLine();
        // The counter entry starts on credit with the change as its signed amount: a change of -50
        // gives credit -50, whose effect of 50 balances it.
        counter.set({{uckohb::doklad, document},
                     {uckohb::ucetno, closingAccount_},
                     {uckohb::ucstr, false},
                     {uckohb::castka, change},
                     {uckohb::dcastka, change},
                     {uckohb::datum, line[uckohb::datum]},
                     {uckohb::dmena, line[uckohb::dmena]},
                     {uckohb::stredisko, line[uckohb::stredisko]},
                     {uckohb::projekt, line[uckohb::projekt]}});
        stampCreated(counter);
        MainIns(lines, counter, context());
        return;
    }
    Cursor counter = journal("ident");
    // closingLinesOf returns records without their positions, so the row is found again by IDENT
    // before it is edited. Further closing lines, if present, stay as they are until
    // balanceDocument cancels them.
    counter.seek(closing.front()[uckohb::ident]);
    Record moved = counter.record();
    // The side stays and only the amount moves. For a change of 30, credit 100 becomes 130 and
    // debit 40 becomes 10. An amount that reaches zero stays as a live line until the control pass
    // cancels it.
    const Decimal amount = moved[uckohb::castka] + (moved[uckohb::ucstr] ? -change : change);
    moved.set(uckohb::castka, amount).set(uckohb::dcastka, amount);
    stampChanged(moved);
    MainEdit(counter, moved, context());
}

void CarriedLines::balanceDocument(const DocumentNumber& document, const Date& date) {
    Cursor lines = journal("doklad");
    std::vector<Record> others;
    std::vector<RecordNumber> closing;
    std::optional<Record> firstClosing;
    for (const Record& line : lines.startingWith(document)) {
        if (!isLive(line))
            continue;
        if (isClosingLine(line)) {
            // Positions are kept during the walk because the edits below go through another
            // cursor, after all the lines have been read.
            closing.push_back(lines.recordNumber());
            if (!firstClosing)
                firstClosing = line;
        } else {
            others.push_back(line);
        }
    }
    const Decimal balance = balanceOf(others, uckohb::castka);
    const Decimal inCurrency = balanceOf(others, uckohb::dcastka);
    // A document that its carried lines kept balanced as they were written is left as it is: rewriting each
    // would be a write and a commit a document, for nothing.
    if (closing.empty() && balance.isZero())
        return;
    // The single closing line is right when its side opposes the balance and both amounts agree: a
    // balance of 70 calls for credit 70.
    if (closing.size() == 1 && !balance.isZero() && (*firstClosing)[uckohb::ucstr] == (balance.sign() < 0) &&
        (*firstClosing)[uckohb::castka] == balance.abs() && (*firstClosing)[uckohb::dcastka] == inCurrency.abs())
        return;

    Cursor journalRows = journal();
    frame_->write([&] {
        // Counts the closing lines that survive: one when the first is reused, otherwise none, so
        // the loop below cancels the rest, or all of them when the document balances by itself.
        std::size_t kept = 0;
        if (!balance.isZero()) {
            Record counter = newLine();
            if (!closing.empty() && journalRows.goTo(closing.front()))
                counter = journalRows.record();
            // Unlike moveClosingLine, this sets the side by the sign and stores absolute amounts,
            // so -70 becomes debit 70.
            counter.set({{uckohb::ucstr, balance.sign() < 0},
                         {uckohb::castka, balance.abs()},
                         {uckohb::dcastka, inCurrency.abs()}});
            if (closing.empty()) {
                counter.set({{uckohb::doklad, document},
                             {uckohb::ucetno, closingAccount_},
                             {uckohb::datum, date},
                             {uckohb::ident, QString()}});
                stampCreated(counter);
                MainIns(journalRows, counter, context());
            } else {
                stampChanged(counter);
                MainEdit(journalRows, counter, context());
                kept = 1;
            }
        }
        for (std::size_t at = kept; at < closing.size(); ++at) {
            journalRows.goTo(closing[at]);
            Record cancelled = journalRows.record();
            markCancelled(cancelled, {uckohb::doklad, uckohb::saldo});
            MainEdit(journalRows, cancelled, context());
        }
    });
}

// Documents are gathered before anything is written, so the walk doesn't run over rows being added
// or changed. One live line within the cut-off selects the document, and balanceDocument then
// weighs all its live lines, later ones included.
void CarriedLines::balanceDocuments(const Date& cutOff) {
    std::vector<std::pair<DocumentNumber, Date>> documents;
    std::set<QString> seen;
    for (const Record& line : journal().all()) {
        // The insert comes last in the condition, so a line that is cancelled or too late doesn't
        // mark its document as seen.
        if (isLive(line) && line[uckohb::datum] <= cutOff && seen.insert(line[uckohb::doklad].text()).second)
            documents.emplace_back(line[uckohb::doklad], line[uckohb::datum]);
    }
    StepProgress progress(*frame_, int(documents.size()));
    for (const auto& [document, date] : documents) {
        progress.show(document.text());
        balanceDocument(document, date);
        progress.advance();
    }
}

} // namespace tavelorn
