#pragma once

#include "cards/entry/entry_window.h"

#include <array>

namespace tavelorn {

/// `stkorvanadpvyd` "Výdej z nadprodukce": cards kept in stock issued to a production order at no price:
/// overproduction of the first quality and its waste, each batch under its own serial number, advertising
/// cards, white cards of a chosen item and the customer's own cards. An issue of a serial number that the
/// order already takes on an open line rewrites that line. It records no operation.
class stkorvanadpvyd : public stkorvabase {
public:
    explicit stkorvanadpvyd(const EntryCall& call);

    static constexpr int serialRows = 3;

private:
    /// One row of cards to issue: the serial number where the item keeps them, what it has and what goes out.
    struct Issue {
        QString zak;
        Decimal stav, vyd;
    };
    /// A section of rows under serial numbers: its item, whether it is kept at `skartlok` rather than at the
    /// window's location, and its controls' suffix.
    struct SerialSection {
        QString kod;
        bool atCardStock = false;
        QString suffix;
        std::array<Issue, serialRows> rows;
    };
    /// A row to issue as the save takes it.
    struct Taken {
        QString kod, lokace, zak;
        Decimal vyd;
        QString control;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// Where a section's cards are kept; the base settles the window's location only once it is open.
    QString locationOf(const SerialSection& section) const;
    Layout serialGroup(const QString& caption, SerialSection& section);
    TextBox& issueField(const QString& name, Issue& row);
    Verdict takeSerial(const SerialSection& section, Issue& row);
    Verdict takeWhiteCards();
    void pickWhiteCards(const QString& caption);
    /// The rows filled in, in the order they are issued.
    std::vector<Taken> takenRows() const;
    /// What the rows issue of one serial number or item together must be in stock; the user is told of the
    /// first row that is not.
    bool rowsCanBeIssued(const std::vector<Taken>& taken);
    /// The key of the order's open line that an issue of the row rewrites; empty for a new line.
    QString lineToRewrite(const Taken& row) const;

    QString nad1_ = "NADPRODUKCEI", nad2_ = "NADPRODUKCEO", nad3_ = "206-001", nad4_ = "ZAKKARTY";
    SerialSection first_, waste_, customer_;
    Issue advertising_, white_;
    QString bk_;
};

} // namespace tavelorn
