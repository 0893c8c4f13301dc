#pragma once

// The sample firm after a year of business, and what the stories of its closing measure in a firm: the
// balances of its ledger, its result, its open invoices and the layers of its stock.

#include "core/context/unit.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace tavelorn {

class User;

class YearClosing : public testing::Test {
protected:
    YearClosing();
    ~YearClosing() override;

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }

    /// Business of the year at random, with a production order and a service intervention left under way.
    void doTheYearsBusiness();
    /// The stock-taking closes each location, which the closing then offers to carry.
    void takeStock() const;
    /// The administrator holds the firm in exclusive mode.
    void workAlone() const;
    /// Opens the closing window from the menu of a user who stands in the main menu.
    static void openTheClosing(User& user);

    /// Debit less credit of each balance-sheet account with a balance, by account, leaving out the lines of
    /// the documents named.
    std::map<QString, Decimal> balances(Database& firm, const std::set<DocumentNumber>& leftOut = {}) const;
    /// Expenses less revenues of the year.
    Decimal resultOf(Database& firm) const;
    /// What is open of each issued and received invoice.
    std::map<QString, Decimal> openInvoices(Database& firm) const;
    /// The open layers of each item at each location: "A1 01" -> {"7 / 933.33"}.
    std::map<QString, QStringList> layersOfEachItem(Database& firm) const;

    TestFirm firm;
    Bookkeeper books{firm.database()};
    DocumentNumber production, service;
    QTemporaryDir outside;
    QString nextFolder;
    const QString closingAccount = "701";
};

} // namespace tavelorn
