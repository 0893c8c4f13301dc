#include "documents/filling/item_choice_window.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {
namespace {

constexpr Color marked{255, 255, 255}, markedBack{0, 0, 255};
constexpr Color plain{0, 0, 0}, plainBack{255, 255, 255};

/// Draws a marked row white on blue, and the others black on white, in place of the view's colour rules.
class MarkingGrid : public maingrid {
private:
    void onRefresh() override {
        if (!coloured_ && cursor()) {
            nastavgrid();
            colour();
        }
        maingrid::onRefresh();
    }
    void onColumnsArranged() override {
        maingrid::onColumnsArranged();
        colour();
    }
    void colour() {
        coloured_ = true;
        rowColor([](const Record& row) { return row[row_marks::zmena] ? marked : plain; });
        rowBackColor([](const Record& row) { return row[row_marks::zmena] ? markedBack : plainBack; });
    }

    bool coloured_ = false;
};

} // namespace

seloprdl::seloprdl(Cursor rows, RowChoiceView view)
    : mainform("Výběr opravovaných položek", view.name), rows_(std::move(rows)), view_(std::move(view)) {
    setShownData(ShownData::MarkableList);
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
}

void seloprdl::choose(Cursor& rows, const RowChoiceView& view) {
    const std::shared_ptr<seloprdl> window = Window::create<seloprdl>(rows.clone(), view);
    if (window)
        window->showModal();
}

Layout seloprdl::layout() {
    const ViewCode code{view_.module.isEmpty() ? "XX" : view_.module,
                        view_.kind.isEmpty() ? "ZBHB" : view_.kind,
                        view_.layout.isEmpty() ? "02" : view_.layout};
    maingrid& grid = make<MarkingGrid>().named("polozky").showing(code).hlklic("");
    if (view_.kind != u"POHB")
        grid.related(openTable(skcisl::table, "kod"), "kod");
    if (Ispris("SORTXALI"))
        grid.jinahlava(Headers::xalihlava);
    grid.over(rows_.twin()).lines(14);
    return Column{
        grid,
        Buttons{
            button(
                "vyber", [this] { return QString(rows_[row_marks::zmena] ? "Nevy\\<brat" : "Vy\\<brat"); },
                [this] { refusesEmpty() || (selpol(), true); }),
            button("vybervse", "Vybrat \\<vše", [this] { refusesEmpty() || (selall(), true); }),
            button("vybernic", "\\<Zrušit výběr", [this] { refusesEmpty() || (selno(), true); }),
            spacer(),
            button("konec", "\\<Pokračovat", [this] { close(); }).asCancel(),
        },
    };
}

bool seloprdl::init() {
    rows_.top();
    return true;
}

void seloprdl::whenClosed() {
    keepMarked(rows_);
}

bool seloprdl::refusesEmpty() {
    if (!rows_.atEnd())
        return false;
    Chyba("POLOZKY", 60);
    return true;
}

void seloprdl::selpol() {
    if (!rows_.atEnd())
        rows_.update({{row_marks::zmena, !rows_[row_marks::zmena]}});
    afterMarking();
}

void seloprdl::markAll(bool mark) {
    Cursor each = rows_.clone();
    for (const Record& row : each.all()) {
        if (row[row_marks::zmena] != mark)
            each.update({{row_marks::zmena, mark}});
    }
    afterMarking();
}

void seloprdl::afterMarking() {
    refresh();
    control("polozky").setFocus();
}

} // namespace tavelorn
