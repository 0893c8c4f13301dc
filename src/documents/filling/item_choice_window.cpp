/*
 * Lets the user mark rows through a clone of the caller's cursor, shown modally, and turns the
 * marks into left-out flags by keepMarked as the window closes, however it is closed.
 */
#include "documents/filling/item_choice_window.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

seloprdl::seloprdl(Cursor rows, RowChoiceView view)
    : MarkingWindow("Výběr opravovaných položek", view.name, std::move(rows), row_marks::zmena),
      view_(std::move(view)) {}

void seloprdl::choose(Cursor& rows, const RowChoiceView& view) {
    const std::shared_ptr<seloprdl> window = Window::create<seloprdl>(rows.clone(), view);
    if (window)
        window->showModal();
}

Layout seloprdl::layout() {
    // Each empty part falls back on its own: a view that gives only the kind POHB becomes XX,
    // POHB, 02.
    const ViewCode code{view_.module.isEmpty() ? "XX" : view_.module,
                        view_.kind.isEmpty() ? "ZBHB" : view_.kind,
                        view_.layout.isEmpty() ? "02" : view_.layout};
    maingrid& grid = markingGrid(code);
    // An empty kind also gets the card relation, since it is shown as ZBHB.
    if (view_.kind != u"POHB")
        grid.related(openTable(skcisl::table, "kod"), "kod");
    if (Ispris("SORTXALI"))
        grid.jinahlava(Headers::xalihlava);
    grid.over(rows().twin()).lines(14);
    return Column{grid, markingButtons()};
}

bool seloprdl::init() {
    rows().top();
    return true;
}

void seloprdl::whenClosed() {
    keepMarked(rows());
}

} // namespace tavelorn
