#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// The S/N of an order with a personalisation batch's identifier behind it: one standing behind the date
/// in parentheses is replaced, "SPH(05.01.2026) B6" with "B7" giving "SPH(05.01.2026) B7"; an S/N without a
/// date gets the identifier after a space. An empty identifier leaves the S/N as it is.
QString serialWithBatch(const QString& serial, const QString& batch);

/// `stkorvadata2` "Výdej karet pro datifikaci": the personalised run of an order comes back. Its minutes are
/// booked as overhead and the batch's identifier goes into the order's S/N. A run that came back short
/// either shrinks the order, the rest going to the order of its S/N without the due date, or, with the rest
/// still at personalisation, is split off into a new order that goes on through the states; cards issued
/// beyond the run come back, and those missing are booked. Opened only at a state of the order; it records no
/// operation.
class stkorvadata2 : public stkorvabase {
public:
    explicit stkorvadata2(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Verdict checkCount(const Decimal& value) const;
    Verdict checkReturnedRun() const;
    /// The refusals that nothing may be written after; the user is told of the first.
    bool maySplit(const std::optional<Record>& mainLine, const std::optional<Record>& issueLine) const;
    /// All that the save writes, in the caller's transaction; false when a line was refused.
    bool write();
    bool shrink(const Record& header, const std::optional<Record>& mainLine, const QString& serial);
    bool split(const Record& header, const Record& mainLine, const Record& issueLine, const QString& serial);
    /// The overhead of the minutes and the cards that came back or are missing, on the current order.
    bool addTail();

    Decimal rezie_, nakl_, vrat_;
    bool zust_ = false;
    QString iddav_;
    /// The order's run as the window opened.
    Decimal run_;
};

} // namespace tavelorn
