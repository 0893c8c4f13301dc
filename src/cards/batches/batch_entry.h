#pragma once

#include "cards/stock/card_rows.h"

#include <array>

namespace tavelorn {

class NewOrderLines;

/// The S/N of a personalisation batch: the order's S/N, its delivery date in parentheses and the batch's
/// identifier, "VP123 (14.03.2025) B7", cut to the 32 characters of the field.
QString batchSerial(const QString& serial, Date delivery, const QString& batch);

/// `stkorvadata1` "Určení množství pro postupnou datifikaci": the customer sends data for part of a run,
/// and that part is personalised and delivered as a batch. A batch below the run is split off into a batch
/// order of its own, which the state moves on with, the order keeping the rest; the blank and
/// overproduction cards for the batch are issued to the order that carries it. Opened only at a state of
/// the order; it records no operation.
class stkorvadata1 : public CardIssueWindow {
public:
    explicit stkorvadata1(const EntryCall& call);

    static constexpr int rowCount = 2;

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    CardRow& row(int index) override { return rows_[index]; }
    Verdict takeCode(int index) override;
    /// The rows proposed from the order's card source: its overproduction and its product.
    void proposeRows();
    /// What the row's item has at its location under the order's S/N, or in all at the location.
    std::optional<Decimal> available(const CardRow& row) const;
    /// All that the save writes, in the caller's transaction; false when a line was refused.
    bool write(const Record& mainLine);
    void addIssueLines(NewOrderLines& lines, const Record& header) const;

    Decimal vdnaklad_;
    QString mjedn1_;
    Date phdat_;
    Decimal doba_;
    QString iddavky_;
    std::array<CardRow, rowCount> rows_;
};

} // namespace tavelorn
