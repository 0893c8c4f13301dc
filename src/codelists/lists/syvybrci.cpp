/*
 * Lets the user mark any number of rows under an open alias, with the marks kept in the rows
 * themselves and not in the window. selpol() and markAll() write them and refresh the grid, and
 * markedRows() collects the marked rows for a subclass. The alias has to be open before the window
 * is, which init() checks.
 */
#include "codelists/lists/syvybrci.h"

#include "core/messages.h"
#include "handles/row_marks.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"

#include <QScopeGuard>

namespace tavelorn {

syvybrci::syvybrci(const QString& name, const QString& alias, Live<QString> caption)
    : mainform(std::move(caption), name), aktali_(alias) {
    setShownData(ShownData::MarkableList);
    property("aktali", aktali_);
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
}

Layout syvybrci::layout() {
    Grid& grid1 = listGrid("grid1").hlklic("").over(aktali_).lines(14).columns(columns());
    // The space bar marks in any column.
    grid1.keys([this](QKeyCombination key) { return isKey(key, "SPACEBAR") && (selpol(), true); });
    return Column{
        grid1,
        Buttons{button("vse", "Označit \\<vše", [this] { selall(); }),
                button("nic", "\\<Zrušit označení", [this] { selno(); }), spacer(),
                button("pridej", confirmCaption(), [this] { confirm(); }).asDefault(),
                closeButton("konec", "\\<Skonči")},
    };
}

bool syvybrci::init() {
    return workAreas::find(aktali_) || !Chyba("SYSTEM", 12);
}

GridColumn syvybrci::markColumn(const QString& caption) {
    return column(caption, row_marks::zmena).editable();
}

Cursor& syvybrci::rows() const {
    return workAreas::get(aktali_);
}

std::vector<Record> syvybrci::markedRows() const {
    // A clone is read through, so that the grid's cursor keeps its row.
    std::vector<Record> marked = rows().clone().all().records();
    std::erase_if(marked, [](const Record& row) { return !row[row_marks::zmena]; });
    return marked;
}

void syvybrci::selpol() {
    // At the end, as in an empty list, there is no row to flip.
    if (!rows().atEnd())
        rows().update({{row_marks::zmena, !rows()[row_marks::zmena]}});
    refresh();
}

void syvybrci::markAll(bool marked) {
    Chyba("SYSTEM", 5);
    // The guard takes the notice down on every way out, an exception included.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    // The clone does the walking, and rows that already have the wanted mark are not written.
    Cursor each = rows().clone();
    for (const Record& row : each.all()) {
        if (row[row_marks::zmena] != marked)
            each.update({{row_marks::zmena, marked}});
    }
    refresh();
}

} // namespace tavelorn
