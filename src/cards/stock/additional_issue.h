#pragma once

#include "cards/stock/card_rows.h"

#include <array>

namespace tavelorn {

/// The job under which a production order's cards are held in stock: its S/N without a date in parentheses
/// at its end, "DPJ-PRUKAZ(12.01.2026)" giving "DPJ-PRUKAZ".
QString jobOfSerial(const QString& serial);

/// `stkorvadata3` "Dovýdej karet": further cards issued to a production order from stock, up to three items,
/// each from its location and under its job, delivered at once. Opened only at a state of the order, with its
/// rows taken from the order's issue lines; it records no operation.
class stkorvadata3 : public CardIssueWindow {
public:
    explicit stkorvadata3(const EntryCall& call);

    static constexpr int rowCount = 3;

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    CardRow& row(int index) override { return rows_[index]; }
    Verdict takeCode(int index) override;
    /// A row of cards with the job it goes out under.
    Row withJob(int index);
    Verdict takeJob(int index);
    /// What the row's item has at its location: under the first serial number that begins with the job,
    /// which the job then holds whole, or the location's stock of an item without serial numbers. With
    /// `expected`, and DATISPRIJ, the cards still expected on the serial number count too, as the code field
    /// shows them; what the save may issue at once is the stock alone.
    void findAvailable(CardRow& row, bool expected = false) const;
    /// Every row checked again as it stands, what rows issue of one serial number together; the user is told
    /// of the first that cannot go out.
    bool rowsCanBeIssued();

    std::array<CardRow, rowCount> rows_;
};

} // namespace tavelorn
