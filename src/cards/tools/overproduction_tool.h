#pragma once

#include "ui/windows/mainform.h"

#include <array>

namespace tavelorn {

/// "Výdej z nadprodukce" (`korvanadpid`): cards kept in stock given out with a reason, without an order:
/// overproduction of the first and second quality and the customer's cards, each under the serial number
/// of its job, and white cards of a chosen item, saved as an internal issue of their own to the plant
/// itself (KORVADINE). What the rows take together is checked against the stock again at the save.
class korvanadpid : public mainform {
public:
    explicit korvanadpid(const QString& name);

    static constexpr int rowsOfAGroup = 3;

private:
    /// A row of cards to issue and what its job (or item) has.
    struct Issue {
        QString zak;
        Decimal stav;
        Decimal vyd;
    };
    /// The rows of one stock item under serial numbers.
    struct Group {
        QString kod;
        QString location;
        QString suffix;
        QString description;
        std::array<Issue, rowsOfAGroup> rows;
    };

    Layout layout() override;
    Layout groupOf(const QString& caption, Group& group);
    TextBox& issueField(const QString& name, Issue& row);
    Verdict takeJob(const Group& group, Issue& row);
    Verdict takeWhiteCards();
    void pickWhiteCards();
    /// Whether what the rows of each serial number (or item) take together is in stock; the first row
    /// beyond it is told.
    bool canIssue();
    void save();

    const QString lokace_ = "01";
    const QString skartlok_ = "ZK";
    Group first_{"NADPRODUKCEI", lokace_, "I", "Nadprodukce I", {}};
    Group second_{"NADPRODUKCEII", lokace_, "II", "Nadprodukce II", {}};
    Group customer_{"ZAKKARTY", skartlok_, "z", "Zákaznické karty", {}};
    QString bk_;
    Issue white_;
    QString popis_;
};

} // namespace tavelorn
