#pragma once

#include "maintenance/closing/carry_over.h"
#include "platform/values/document_number.h"

namespace tavelorn {

// The journal lines that the ledger carry-overs write into the next firm. Each carried document is kept
// balanced as it is written: its one closing line, of cause "U" on the closing account, takes the counter
// entry of every carried line in the same transaction. A carried line always gets an IDENT of the next
// firm's own, since the closed year's idents are given again there.

/// The cause of the lines that the carry-overs write.
inline const QString carriedCause = "U";

/// Debit minus credit of the live lines, leaving out the closed year's totals (causes "X" and "Y").
Decimal balanceOf(const std::vector<Record>& lines, Field<Decimal> amount);
/// What one line adds to that balance.
Decimal balanceOf(const Record& line, Field<Decimal> amount);

/// Puts a balance carried in a line of its own on the account's natural side: debit for assets ("A"),
/// credit for liabilities ("P"), with the amount signed so that the line has the balance's effect.
void putOnNaturalSide(Record& line, const QString& accountType, Decimal balance);

/// The carried lines of the next firm's journal of one accounting unit.
class CarriedLines {
public:
    /// `accounting` is the next firm's unit UC; `closingAccount` is cut to the width of an account.
    CarriedLines(const CarryOver& frame, Unit accounting, const QString& closingAccount);

    /// A line of the journal, as a carry-over fills it.
    Record newLine() const;
    /// Writes the line over the one at `previous`, which an earlier run wrote, or as a new one, and moves
    /// its document's closing line by the difference, in one transaction.
    void write(Record line, std::optional<RecordNumber> previous = std::nullopt);
    /// Cancels a carried line, and takes it out of its document's closing line likewise.
    void cancel(RecordNumber line);

    /// The closing lines of the document, live ones only.
    std::vector<Record> closingLinesOf(const DocumentNumber& document) const;
    /// Gives every carried document with a line dated up to `cutOff` exactly the one closing line that
    /// balances it, or none where it balances by itself (the control pass).
    void balanceDocuments(const Date& cutOff);

private:
    Cursor journal(const QString& tag = {}) const;
    bool isClosingLine(const Record& line) const;
    void moveClosingLine(Cursor& lines, const Record& line, Decimal effectBefore);
    void balanceDocument(const DocumentNumber& document, const Date& date);
    WriteContext context() const;

    const CarryOver* frame_;
    Unit accounting_;
    QString closingAccount_;
};

} // namespace tavelorn
