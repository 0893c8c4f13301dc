#pragma once

#include "documents/framework/basemodul.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

/// What the partner register is narrowed by. With none of the three switched on it lists every partner of
/// the set, of all partner units.
struct PartnerFilter {
    bool byCode = false;
    QString code;
    bool byIco = false;
    QString ico;
    bool byKind = false;
    int kind = 1; ///< 1 customers, 2 suppliers
};

/// The condition over the partners of one unit; empty when no part is switched on. What was typed is bound
/// as a value.
Formula partnerCondition(const QString& unit, const PartnerFilter& filter);

/// The shared register of retired partners in the installation's folder, made when it is missing.
Cursor retiredPartners();

/// The module window `obmodul` of the partners of one partner unit, from which cards are opened and
/// partners that no document names are retired.
class obmodul : public basemodul {
public:
    obmodul(const QString& name, const QString& module, const QString& unit);

    /// The class of the card of a new partner.
    QString doklwin;
    QString menupop;
    Formula dofiltr;
    PartnerFilter filter;

    void ulozjedn() override;
    /// Rebuilds the condition from the filter panel and lists the partners anew.
    void genfiltr();
    /// Opens the card of the selected partner, locked for editing when the user may edit.
    void dokledit();
    /// Opens a card for a new partner of the unit; one is open at a time.
    void doklins();
    /// Moves the selected partner to the register of retired partners, unless a document names it.
    void vyradit();
    void seljedn(const QString& unit);
    /// Shows the report menu of the module (`doklmenu`).
    void doklmenu();

    Cursor& partneri() { return *rows_; }

private:
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void whenDeactivated() override;

    bool findSelected();
    bool mayRetire() const;
    void chooseUnit();
    /// The class of a partner's card.
    QString cardClass() const;

    std::optional<Cursor> rows_;
    maingrid* grid_ = nullptr;
    bool mayInsert_ = false;
};

} // namespace tavelorn
