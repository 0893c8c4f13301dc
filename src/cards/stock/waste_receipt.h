#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaprijodp` "Příjem upotřebitelného odpadu": up to two stock items that an order gives back as usable
/// waste, received into the window's location at no price. A negative quantity, which only a user with
/// OPRVYRMN may enter, issues the item instead, never more than the location has free. It records no
/// operation and books no time.
class stkorvaprijodp : public stkorvabase {
public:
    explicit stkorvaprijodp(const EntryCall& call);

private:
    /// One item given back.
    struct Waste {
        QString kod;
        QString popis;
        Decimal mnoz;
    };
    /// The controls of one item: its code, the button of the list beside it, its description and quantity.
    struct WasteControls {
        const char* kod;
        const char* vyber;
        const char* popis;
        const char* mnoz;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Row wasteRow(const char* caption, const WasteControls& named, Waste& waste);
    Verdict takeCode(const QString& name, Waste& waste);
    Verdict checkQuantity(const QString& name, const Waste& waste);
    /// A negative quantity is refused without OPRVYRMN, and what both rows issue of one item must be free at
    /// the location; the user is told of the first that is not.
    bool issuesAreFree();

    Waste kovol_, kovor_;
};

} // namespace tavelorn
