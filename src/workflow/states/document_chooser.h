#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class zmenstavy;

/// The chooser of documents for a bulk action (`vyberdokl`, "Výběr dokladů"), a member of the bulk window
/// `zmenstavy`: the documents that its criteria chose, each marked at first, with the target state and the
/// performer that the user gives each; "Zpracovat" runs the bulk window's action over the marked ones and
/// closes both windows.
class vyberdokl : public detform {
public:
    vyberdokl(const Unit& unit, const QString& actionType, Cursor list);

    /// Flips the mark of the current row; nothing past the last one.
    void selpol();
    void selall() { markAll(true); }
    void selno() { markAll(false); }
    /// "Kopírovat": the target state and performer of the current row into every marked row.
    void kopie();
    /// "Nastavit": the target state and performer of the current row.
    void nastav();
    /// "Zpracovat".
    void akce();

    /// The bulk state change over the marked rows (`zmenstavy`).
    void zmenstavy();
    /// The releases of a production order's components or products (`vydejkomponent`, `prijemvyrobku`).
    void vydejkomponent();
    void prijemvyrobku();

    Cursor& list() { return list_; }

private:
    Layout layout() override;
    /// The state routines read the current unit; the data toolbar marks the list while the chooser is in
    /// front (ShownData::MarkableList).
    void whenActivated(bool firstTime) override;

    void markAll(bool marked);
    void release(const QString& itemCondition, const QString& stateCondition);
    void redraw();
    bool isMarked() const;

    Unit unit_;
    QString actionType_;
    Cursor list_;
};

/// The target state and performer of one row of the chooser (`nastavseldokl`, "Nastavení parametrů").
class nastavseldokl : public mainform {
public:
    nastavseldokl(const Unit& unit, Cursor& row);

    QString zadaval, opravil;

    /// "Nastav": refuses an empty state with STAVY 15.
    void nastav();

private:
    Layout layout() override;
    QString description() const;

    Unit unit_;
    Cursor* row_;
};

} // namespace tavelorn
