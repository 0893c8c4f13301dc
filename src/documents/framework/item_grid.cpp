/*
 * Fits a document window's item grid to the document it shows. showDocument() chooses the view,
 * the headers and the order of rows, and ends with a reload; resolveColumns() then adjusts masks
 * and captions of the view's columns. Two members carry state between calls: returns_ tells
 * resolveColumns() what showDocument() found, and sortedBy_ keeps the order chosen in
 * IndexSloupec() for the rows given next.
 */
#include "documents/framework/item_grid.h"

#include "core/access/rights.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

bool isUnitPrice(const QString& code) {
    return code.compare("DJCENA", Qt::CaseInsensitive) == 0 || code.compare("SNC", Qt::CaseInsensitive) == 0;
}

/// A credit note's items name the invoice items that they correct.
bool correctsAnInvoice(const EditedDocument& doc, const Cursor* rows) {
    if (doc.creditNote)
        return true;
    if (!rows || !rows->has(skuchb::oprcislo))
        return false;
    // A clone does the searching, so the grid's own cursor keeps its row.
    Cursor probe = rows->clone();
    for (const Record& row : probe.all()) {
        if (!row[skuchb::oprcislo].isEmpty())
            return true;
    }
    return false;
}

} // namespace

ItemGrid::ItemGrid(const Unit& unit, const QString& series) : unit_(unit), series_(series) {
    // A travel order's compensations have no code, so nothing of a card can be shown beside them.
    if (!isTravel(unit.moduleRow()))
        related(unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod"), Formula("kod"));
}

void ItemGrid::showDocument(const EditedDocument& doc) {
    if (const ViewCode view{"XX", doc.typpol(), series_}; view.text() != viewCode().text())
        showing(view);
    // The flag is set before nastavgrid(), because the quantity's caption depends on it; an
    // unchanged flag leaves the columns alone.
    if (const bool returns = correctsAnInvoice(doc, cursor()); returns != returns_) {
        returns_ = returns;
        nastavgrid();
    }
    const bool sortable = sorts_ && doc.editace && doc.hasCopies() && Ispris("SORTXALI", placeOf(unit_));
    jinahlava(sortable ? Headers::xalihlava : Headers::Plain);
    // Losing the right to sort also forgets the order, so it does not return when the document is
    // edited again.
    if (!sortable)
        sortedBy_.reset();
    else if (sortedBy_ && cursor()) {
        // The rows given anew do not have the index of the earlier copy, so it is added again from
        // its remembered name and key.
        cursor()->addIndex(sortedBy_->first, sortedBy_->second);
        cursor()->top();
    }
    reload();
}

void ItemGrid::IndexSloupec(GridColumn& column) {
    maingrid::IndexSloupec(column);
    // Only a column with a formula has a key that can be indexed again later.
    if (sortsOnClick() && !column.formula().isEmpty())
        sortedBy_.emplace("O_" + column.name(), column.formula());
}

std::vector<std::pair<ViewColumn, Formula>> ItemGrid::resolveColumns() {
    std::vector<std::pair<ViewColumn, Formula>> columns = maingrid::resolveColumns();
    for (auto& [column, formula] : columns) {
        // A mask given in the view wins over the one from the user's rights.
        if (column.mask.isEmpty() && isUnitPrice(column.code))
            column.mask = unitPriceMask(unit_);
        if (returns_ && column.code.compare("MNOZ", Qt::CaseInsensitive) == 0)
            column.caption = "Vráceno";
    }
    return columns;
}

} // namespace tavelorn
