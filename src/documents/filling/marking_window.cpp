#include "documents/filling/marking_window.h"

#include "core/messages.h"

namespace tavelorn {
namespace {

constexpr Color marked{255, 255, 255}, markedBack{0, 0, 255};
constexpr Color plain{0, 0, 0}, plainBack{255, 255, 255};
constexpr int nothingToMark = 60; ///< POLOZKY 60

/// Draws a marked row white on blue, and the others black on white, in place of the view's colour rules.
class MarkingGrid : public maingrid {
public:
    explicit MarkingGrid(Field<bool> mark) : mark_(mark) {}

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
        rowColor([mark = mark_](const Record& row) { return row[mark] ? marked : plain; });
        rowBackColor([mark = mark_](const Record& row) { return row[mark] ? markedBack : plainBack; });
    }

    Field<bool> mark_;
    bool coloured_ = false;
};

} // namespace

MarkingWindow::MarkingWindow(Live<QString> caption, const QString& name, Cursor rows, Field<bool> mark)
    : mainform(std::move(caption), name), rows_(std::move(rows)), mark_(mark) {
    setShownData(ShownData::MarkableList);
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
}

maingrid& MarkingWindow::markingGrid(const ViewCode& view) {
    return make<MarkingGrid>(mark_).named("polozky").showing(view).hlklic("");
}

Layout MarkingWindow::markingButtons() {
    return Buttons{
        button(
            "vyber", [this] { return QString(!rows_.atEnd() && rows_[mark_] ? "Nevy\\<brat" : "Vy\\<brat"); },
            [this] { refusesEmpty() || (selpol(), true); }),
        button("vybervse", "Vybrat \\<vše", [this] { refusesEmpty() || (selall(), true); }),
        button("vybernic", "\\<Zrušit výběr", [this] { refusesEmpty() || (selno(), true); }),
        spacer(),
        button("konec", "\\<Pokračovat", [this] { close(); }).asCancel(),
    };
}

bool MarkingWindow::refusesEmpty() {
    if (!rows_.atEnd())
        return false;
    Chyba("POLOZKY", nothingToMark);
    return true;
}

void MarkingWindow::selpol() {
    if (!rows_.atEnd())
        rows_.update({{mark_, !rows_[mark_]}});
    afterMarking();
}

void MarkingWindow::markAll(bool mark) {
    Cursor each = rows_.clone();
    for (const Record& row : each.all()) {
        if (row[mark_] != mark)
            each.update({{mark_, mark}});
    }
    afterMarking();
}

void MarkingWindow::afterMarking() {
    refresh();
    control("polozky").setFocus();
}

} // namespace tavelorn
