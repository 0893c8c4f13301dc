#pragma once

#include "support/bookkeeper.h"

namespace tavelorn {

class TestInstallation;
class User;

/// The accountant's work on fixed assets, as the windows do it: machines bought on a received invoice that
/// keeps their cards, their methods set on the card, their acquisition put on the card through the posting
/// window, and the depreciation runs.
///
///     AssetDesk desk(user, books);
///     desk.prepare(firm);
///     desk.buyMachines(2, "120000");
class AssetDesk {
public:
    AssetDesk(User& user, Bookkeeper& books) : user_(user), books_(books) {}

    /// Received invoices keep the asset cards of what they buy: machines, STROJ, are work items of a group
    /// posted to 022, the acquisition account of the asset group MOVITE.
    void prepare(const TestInstallation& firm) const;
    /// Of STROJ, on one received invoice from ALFA, through its window.
    void buyMachines(int count, const QString& price) const;

    std::vector<Record> cards() const;
    Record card(int index) const { return cards().at(index); }
    /// Opens the card in the register for editing, fills its methods on the settings pages and saves it:
    /// the accounting method (straight line from the residual value) by its periods (monthly) over five
    /// years, and the tax method in group 2, claimed in full.
    void setMethods(int index, const QString& taxMethod,
                    const QString& accountingMethod = "Rovnoměrně ze zůstatkové ceny",
                    const QString& periods = "Měsíčně") const;

    /// A new header of the accounting documents, for the posting window.
    DocumentNumber accountingDocument(Date date) const;
    /// The line on the card in the posting window: the account and the card; the kind and the amount follow.
    User& onCard(const QString& account, int index) const;

    /// The monthly run of the accounting depreciation, to the month's end: "31.01.2026"; counting finished
    /// periods unless the caption of the other counting is given.
    void depreciateMonth(const QString& end, const QString& counting = {}) const;
    /// The year's tax depreciation.
    void depreciateTaxYear(const QString& end) const;

private:
    User& user_;
    Bookkeeper& books_;
};

} // namespace tavelorn
