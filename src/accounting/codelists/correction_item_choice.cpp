/*
 * Shows the caller's rows in a grid and, on closing, removes those that are not to be corrected.
 * ZMENA marks a chosen row. Confirming drops the unmarked rows and sets confirmed_; whenClosed
 * reads that flag to tell a confirmation from a cancel, which drops the chosen rows too.
 */
#include "accounting/codelists/correction_item_choice.h"

#include "core/context/unit.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skzbhb.h"

namespace tavelorn {

skoprdl::skoprdl(const QString& name, const QString& alias)
    : syvybrci(name, alias, "Výběr položek opravného dodacího listu") {}

bool skoprdl::init() {
    if (!syvybrci::init())
        return false;
    items_ = openTable(skcisl::table, "kod");
    return true;
}

std::vector<GridColumn> skoprdl::columns() {
    // The cursor is absent before init and after whenClosed, and a code may have no stock item;
    // both cases give an empty description.
    const auto description = [this](const Record& row) {
        return items_ && items_->seek(row.padded(skzbhb::kod)) ? QString((*items_)[skcisl::popis]).trimmed()
                                                               : QString();
    };
    const auto status = [](const Record& row) { return QString(row[row_marks::zmena] ? "Opravit" : ""); };
    return {column("Lokace", skzbhb::lokace).editable(), column("Kód zásoby", skzbhb::kod),
            column("Popis zásoby", description).width(40), column("Dodané množství", skzbhb::mnoz),
            column("Status", status).width(8)};
}

void skoprdl::confirm() {
    dropRows(false);
    // Must be set before close, since whenClosed would otherwise drop the chosen rows as well.
    confirmed_ = true;
    close(true);
}

void skoprdl::whenClosed() {
    // Leaving the window by Skonči, Esc or the close box corrects nothing.
    if (!confirmed_)
        dropRows(true);
    items_.reset();
}

void skoprdl::dropRows(bool chosenToo) {
    // The walk moves a clone, not the cursor that rows() gives.
    Cursor each = rows().clone();
    for (bool more = each.top(); more; more = each.next()) {
        if (chosenToo || !each[row_marks::zmena])
            each.remove();
    }
}

} // namespace tavelorn
