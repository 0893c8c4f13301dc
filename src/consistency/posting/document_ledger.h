#pragma once

#include "consistency/documents.h"

namespace tavelorn::consistency {

/// The ledger lines of one document, and the writes that repair them. Each write has the sums that rest on
/// the line settled.
class DocumentLedger {
public:
    /// Lines that are added or rewritten get `author` in place of a user's name.
    DocumentLedger(Inspection& run, const Unit& unit, Record header, QString author);

    const Record& header() const { return header_; }
    const DocumentNumber& document() const { return document_; }

    /// The live lines with one of these causes, by cause, account and open item.
    std::vector<Record> lines(const QString& causes) const;
    /// The line of an exchange difference that a paying line is linked to, even a cancelled one.
    std::optional<Record> differenceLineOf(const Record& line) const;

    /// A line without an amount, which has the header's date, partner, centre, project and currency.
    Record newLine(const QString& cause, const QString& account, bool debit) const;

    /// Answers the line as it is stored.
    Record add(Record line);
    void rewrite(const Record& line, Changes changes);
    void cancel(const Record& line);
    void remove(const Record& line);

private:
    Cursor cursorOn(const Record& line) const;
    void settleSums(const Record& line);

    Inspection& run_;
    const Unit& unit_;
    Record header_;
    DocumentNumber document_;
    QString author_;
};

/// A document is not posted before it has a posting date. Production is dated by its movements.
bool awaitsPosting(const Unit& unit, const Record& header);

} // namespace tavelorn::consistency
