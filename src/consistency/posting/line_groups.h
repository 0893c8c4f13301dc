#pragma once

#include "consistency/posting/document_ledger.h"

namespace tavelorn::consistency {

struct LineAmounts {
    Decimal home;
    Decimal foreign; ///< in the document currency; written by a repair, but never compared
    Decimal base;    ///< of the VAT

    static LineAmounts of(const Record& line);
    LineAmounts& operator+=(const LineAmounts& other);
    LineAmounts operator-() const { return {-home, -foreign, -base}; }
};

/// What a document has posted under one key and date, beside what it should have.
class LineGroup {
public:
    enum class Surplus { Cancel, Remove };

    explicit LineGroup(Record firstLine) : firstLine_(std::move(firstLine)) {}

    /// The line, stored or expected, that the group began with.
    const Record& firstLine() const { return firstLine_; }

    /// A stored line, which counts with these amounts and under this open item.
    void addPosted(const Record& line, const LineAmounts& amounts, const DocumentNumber& openItem);
    /// `line` is the one to add when none is stored.
    void addExpected(const Record& line, const LineAmounts& amounts);

    LineAmounts posted(bool debit) const;
    LineAmounts expected(bool debit) const;
    bool amountsDiffer() const;
    bool basesDiffer() const;
    /// "debit!=expected | credit!=expected", of the amounts or the bases.
    QString comparison(Decimal LineAmounts::*part) const;

    /// Leaves one line for each cause, side and open item that differs, or none where nothing is expected.
    /// Given `causes`, lines of any other cause are left as they stand.
    void repair(DocumentLedger& ledger, Surplus surplus, const QString& causes = {}) const;

private:
    /// What should be one line.
    struct Slot {
        Record model;
        std::vector<Record> lines;
        LineAmounts firstCounted; ///< differs from the first line's own amount by its exchange difference
        LineAmounts posted;
        LineAmounts expected;
    };

    Slot& slotOf(const Record& line, const DocumentNumber& openItem);
    LineAmounts total(bool debit, LineAmounts Slot::*amounts) const;
    static Changes correction(const Slot& slot, const Record& line, const LineAmounts& counted);

    Record firstLine_;
    std::vector<Slot> slots_;
};

/// The groups of one document, in the order in which they were first asked for.
class LineGroups {
public:
    /// The group of this key and the line's date.
    LineGroup& of(const QString& key, const Record& line);

    auto begin() const { return groups_.begin(); }
    auto end() const { return groups_.end(); }

private:
    std::deque<std::pair<QString, LineGroup>> groups_;
    std::map<std::pair<QString, Date>, LineGroup*> byKey_;
};

/// Document, cause, account, open item, side and link, each in its full width.
QString keyOfLine(const Record& line);

/// What an invoice item posts.
struct ItemPosting {
    ItemPosting(const Unit& unit, const Record& header, const Record& item);

    LineAmounts net; ///< on the item's side
    LineAmounts vat;
    bool vatIsDebit;
};

} // namespace tavelorn::consistency
