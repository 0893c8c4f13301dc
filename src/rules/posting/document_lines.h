#pragma once

#include "rules/posting/postings.h"

namespace tavelorn {

/// The stored ledger lines of one document, as far as the rules keep them. Lines are rewritten in place, so
/// they keep their IDENT, their VAT date, their settlement and their link to an exchange difference.
class DocumentLines {
public:
    DocumentLines(Books& books, const Record& header);

    /// Stands on the group's line, when there is one.
    bool find(const LineGroup& group);
    /// Of the line found.
    LineAmounts amounts() const;
    /// Whether an exchange difference has corrected the line found, which then is no plain sum any more.
    bool isCorrected() const;

    /// Gives the line found these amounts; with none left it is cancelled.
    void rewrite(const LineGroup& group, const LineAmounts& amounts);
    void add(const LineGroup& group, const LineAmounts& amounts);

    /// Makes the lines of these causes equal `wanted`. A corrected line stays as it is unless `isTouched`.
    void replace(const QString& causes, std::map<LineGroup, LineAmounts> wanted,
                 const std::function<bool(const LineGroup&)>& isTouched);

    /// Writes the A line from the header, also for an amount of 0. Answers whether the line is new.
    bool writeHeaderLine();
    void cancelHeaderLine();

private:
    void fill(Record& line, const LineGroup& group, const LineAmounts& amounts) const;
    void store(const LineGroup& group, const LineAmounts& amounts);
    void append(const LineGroup& group, const LineAmounts& amounts);
    void cancel();

    Books& books_;
    Record header_;
    DocumentNumber document_;
    Cursor lines_;
};

} // namespace tavelorn
