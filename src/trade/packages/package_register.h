#pragma once

#include "documents/framework/basemodul.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

/// What the windows of shipping packages share (`basebalik`): the stock unit whose packages they show, made
/// current whenever one of them is active, and its two tables, the packages (`bali`) and their items
/// (`bpol`).
class basebalik : public basemodul {
public:
    /// The packages of the unit, in the order of their identity.
    Cursor& bali() { return **bali_; }
    /// Their items.
    Cursor& bpol() { return **bpol_; }
    const Unit& stock() const { return unit(); }

    /// Prints the package on which bali() stands, on the layout SKBALI01.
    void dokltisk();

protected:
    basebalik(const QString& name, const QString& unit);

    QString captionText() const override;
    bool initmodul() override;

private:
    std::unique_ptr<soubor> bali_;
    std::unique_ptr<soubor> bpol_;
};

/// The register of shipping packages (`balikmodul`), which the delivery notes' register opens: the packages
/// of a stock unit, narrowed by partner and date, with the items of the selected one.
class balikmodul : public basebalik {
public:
    balikmodul(const QString& name, const QString& unit);

    /// Rebuilds the condition from the filter and lists the packages anew (`genfiltr`).
    void genfiltr();
    /// Lists the packages by the present condition (`nastavsql`).
    void nastavsql();
    /// Restricts the items to the selected package (`aktnadpis`).
    void aktnadpis();
    /// The identity of the selected package; empty without one.
    QString selected() const;
    /// The report menu of packages ("Menu sestav"), whose rows print the packages listed under `gUcAli`.
    void menusestav();

    bool ipartner = false;
    QString partner;
    bool idatum = false;
    Date oddata;
    Date dodata;

private:
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void whenDeactivated() override;
    void destrmodul() override;

    /// Brings bali() to the selected package; false, the user told, when there is none.
    bool findSelected();
    void openNew();
    void openSelected();
    bool goToPackage(const QString& idbaliku);

    Formula dofiltr;
    QString nadpis;
    bool mayInsert_ = false;
    std::optional<Cursor> rows_;
    std::optional<Cursor> items_;
    maingrid* grid_ = nullptr;
    maingrid* itemGrid_ = nullptr;
};

/// The public name of the register of a stock unit's packages.
QString packageRegisterName(const QString& unit);
/// Opens the register of the current stock unit's packages, or brings it forward.
void GENBALIKY();

} // namespace tavelorn
