#pragma once

#include "codelists/lists/code_table.h"
#include "platform/formula/registry.h"
#include "ui/controls/table_member.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What a list window is made from: the launcher's call, with the table's file in place of its code, unit and
/// folder.
struct ListCall : CodeListCall {
    QString name; ///< the window's public name
    QString file;

    /// From the arguments that GENCISLCLAS gives a class.
    static ListCall from(std::span<Value> arguments);
};

/// The window in which a code list is browsed and picked from, and from which its rows are added, edited and
/// deleted. A plain list needs no subclass; docs/codelists.md tells more.
class sycisl : public mainform {
public:
    explicit sycisl(const ListCall& call);

    const CodeTable& list() const { return list_; }
    /// The sets that go with the list.
    const Unit& unit() const { return unit_; }
    /// The whole table in the order of its key, which formulas know as `AktAli`. It stands on the grid's row.
    Cursor& table() { return *table_; }

    /// Lists the rows anew, by condition().
    virtual void nastavsql();
    /// Lists them anew and goes to the row of the table with this record number.
    virtual void showRow(RecordNumber number);

protected:
    // What a subclass adds

    /// Controls above the grid. One that changes condition() calls nastavsql().
    virtual Layout searchBar() { return {}; }
    /// Buttons after those that add, edit and delete.
    virtual Layout actions() { return {}; }
    /// Prepares the grid: its related tables, its colours.
    virtual void opensoub(maingrid& grid);
    /// Which rows are listed: those that the start value and the caller's filter allow.
    virtual Formula condition() const;
    /// The grid stands on another row, or on none, whoever moved it.
    virtual void rowEntered() {}
    /// Asked before the user is; a refusal says why.
    virtual bool mayDelete(const Record& /*row*/) { return true; }
    /// Deals with what depended on a row, in the transaction that has deleted it.
    virtual void zrusakce(const Record& /*row*/) {}
    /// Whether the user has one of the rights INS, EDIT, LOOK and DEL here.
    virtual bool allows(const QString& right) const;

    // The buttons

    /// Opens the editor for a new row.
    virtual void vloz();
    /// Opens the editor on the table's current row.
    virtual void dokledit();
    /// Deletes the grid's row.
    virtual void zrus();
    /// Hands the key of the grid's row to the pick target, and closes unless staysOpenAfterPick().
    virtual void vyber();
    /// A list beside an edited document may go on picking into it.
    virtual bool staysOpenAfterPick() const { return false; }
    /// Whether the button of the list's exports and imports is there: unless the list's BLOKAKT takes it
    /// away, when the installation offers any.
    virtual bool offersUpdates() const;

    // What a subclass uses

    /// Brings table() to the grid's row as it is stored now. False, after telling the user by this message of
    /// SYMODS, when there is none.
    bool findRow(int missing = 9);
    /// Opens an editor on the table's current row; it is read-only without the right or the row's lock.
    void editRow(const QString& className, bool mayEdit);
    /// Opens an editor for a new row.
    void addRow(const QString& className, const Value& extra = {});
    maingrid& polozky() const { return *polozky_; }
    bool isPickList() const { return !call.target.isEmpty(); }

    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    bool canClose() override;
    void whenClosed() override;

    /// A subclass may change it in its constructor: its own editor, or a start value that it uses otherwise.
    ListCall call;
    /// What the grid shows. A subclass's nastavsql() may put a query's result here, if that has NRREC.
    Cursor rows;
    /// For a second result of a pick: the path of a property, and the formula whose value it gets.
    QString vracpol, vratparam;

private:
    void exposeToFormulas();
    Layout buttons();
    void findStart();
    bool followGrid();
    void returnToPreviousCode();
    void edituj();
    void offerUpdates();

    maingrid* polozky_ = nullptr;
    soubor table_;
    CodeTable list_;
    Unit unit_;
    QString zaklhodnota_; // the beginning of the listed keys
    QStringList editors_; // the public names of those opened from here
};

/// Both conditions; either may be empty.
Formula bothOf(const Formula& first, const Formula& second);

/// Searches the grid of a modal window, behind which the data toolbar is out of reach.
Button& searchButton();

/// Registers a list class for GENCISLCLAS.
template <std::derived_from<sycisl> List>
void registerList(Registry& names, const QString& className) {
    names.objectClass(className, [](std::span<Value> arguments) {
        return Window::createForName<List>(ListCall::from(arguments));
    });
}

/// Brings the table to the row that the user chose in the grid over `rows`, which another login may have
/// deleted even though the grid has moved on to a row that the user did not choose. `rows` may be the table
/// itself or a query's result, whose row is then found in the table by NRREC. False, the table left at its
/// end, when that row is gone.
bool followChosenRow(const Grid* grid, const Cursor& rows, Cursor& table);

} // namespace tavelorn
