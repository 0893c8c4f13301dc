/*
 * Shows a directory of user tables and, below it, the rows of the table that the current directory
 * row names. Entering another directory row leads to showTable, which closes the old table, opens
 * the new one and rebuilds the grid's columns from its structure. Adding and deleting rows act on
 * that open table, held in shown_, which is empty when there is none to show.
 */
#include "stock_codelists/small_lists/user_tables.h"

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/symain.h"
#include "handles/syuzci.h"
#include "platform/files/paths.h"
#include "platform/forms/lists/grid.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"
#include "platform/values/text.h"

namespace tavelorn {

UserTablesList::UserTablesList(const ListCall& call) : sycisl(call) {
    property("aktualnitab", aktualnitab);
}

Layout UserTablesList::layout() {
    odkazy_ = &make<Grid>().named("odkazy").lines(10).over(shown_);
    const Layout directory = sycisl::layout();
    polozky().lines(8);
    return Column{
        directory,
        Group{
            "Obsah tabulky",
            Column{*odkazy_, Buttons{button("pridat", "+", [this] { addRow(); }).toolTip("Přidat řádek"),
                                     button("odebrat", "-", [this] { deleteRow(); }).toolTip("Odebrat řádek"),
                                     spacer()}}},
    };
}

bool UserTablesList::init() {
    if (!sycisl::init())
        return false;
    // The lower grid must exist by now, so this comes after the layout is built. Until opened_ is
    // set, rowEntered does nothing, and the first table is shown once, without its default order.
    showTable(false);
    opened_ = true;
    return true;
}

/// A move within the row, from column to column, keeps the table. The first row of a directory that was empty
/// shows its table too.
void UserTablesList::rowEntered() {
    // Zero stands for no row. In an empty directory radek_ is 0, so a first row with number 1
    // differs and its table is shown, while a move between columns of row 7 compares 7 with 7.
    const RecordNumber row = table().atEnd() ? 0 : table().recordNumber();
    if (opened_ && row != radek_)
        showTable(true);
}

void UserTablesList::showTable(bool inItsOrder) {
    // The alias is built on the open table, so it has to go before the table does.
    shownName_.reset();
    shown_.reset();
    aktualnitab.clear();
    radek_ = table().atEnd() ? 0 : table().recordNumber();
    const QString name = radek_ ? table()[syuzci::cijmeno].trimmed() : QString();
    const QString path = asFolder(firmRow()[symain::pathz]) + name;
    if (!name.isEmpty() && tableExists(path)) {
        // The default order is used only when the directory has the field deftag; otherwise the
        // tag is empty.
        const QString tag =
            inItsOrder && table().has(syuzci::deftag) ? table()[syuzci::deftag].trimmed() : QString();
        shown_ = openTable(path, tag);
        // Each opening gets a new alias name, which aktualnitab holds for as long as the table is
        // shown.
        aktualnitab = uniqueName();
        shownName_ = std::make_unique<Alias>(aktualnitab, *shown_);
        std::vector<GridColumn> columns;
        for (const FieldDefinition& field : shown_->record().structure().fields())
            columns.push_back(
                std::move(column(field.name, Formula(field.name)).named(field.name).editable()));
        odkazy_->columns(std::move(columns));
    } else {
        odkazy_->columns({});
    }
    odkazy_->reload();
    refresh();
}

void UserTablesList::addRow() {
    if (!shown_)
        return;
    shown_->insert(shown_->newRecord());
    odkazy_->reload();
    odkazy_->setFocus();
}

void UserTablesList::deleteRow() {
    // The message doubles as a question: unless Chyba returns true, the row stays.
    if (!shown_ || shown_->atEnd() || !Chyba("SYSTEM", 11))
        return;
    shown_->remove();
    odkazy_->reload();
    odkazy_->setFocus();
}

void UserTablesList::whenClosed() {
    sycisl::whenClosed();
    shownName_.reset();
    shown_.reset();
}

syuzcied::syuzcied(const EditorCall& call)
    : baseedit(call, "Uživatelská tabulka", KeyCheck{syuzci::cijmeno}) {}

Layout syuzcied::fields() {
    return Form{
        {"\\<Soubor tabulky", field(syuzci::cijmeno).width(30)},
        {"P\\<opis", field(syuzci::popis).width(40).stretch(1)},
        {"\\<Řazení", field(syuzci::deftag)},
    };
}

} // namespace tavelorn
