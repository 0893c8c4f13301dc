/*
 * Keeps the marks in a logical field of the table itself, so the grid's colours, the button's
 * caption and the marking methods all read the same rows. Each marking ends in afterMarking, which
 * redraws and gives the grid the focus back.
 */
#include "documents/filling/marking_window.h"

#include "core/messages.h"

namespace tavelorn {
namespace {

constexpr Color marked{255, 255, 255}, markedBack{0, 0, 255};
constexpr Color plain{0, 0, 0}, plainBack{255, 255, 255};
constexpr int nothingToMark = 60; ///< POLOZKY 60

} // namespace

MarkingWindow::MarkingWindow(Live<QString> caption, const QString& name, Cursor rows, Field<bool> mark)
    : mainform(std::move(caption), name), rows_(std::move(rows)), mark_(mark) {
    setShownData(ShownData::MarkableList);
    // Called by these names, the methods bypass refusesEmpty; on an empty table they change no row
    // and show no message.
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
}

maingrid& MarkingWindow::markingGrid(const ViewCode& view) {
    // A marked row is white on blue, the others black on white.
    return listGrid("polozky", view)
        .hlklic("")
        .ownColors([mark = mark_](const Record& row) { return row[mark] ? marked : plain; },
                   [mark = mark_](const Record& row) { return row[mark] ? markedBack : plainBack; });
}

// Each marking action runs only when refusesEmpty returns false; the comma expression gives the
// void call a value that || accepts.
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
    // The walk moves a clone, so the user's current row stays where it is.
    Cursor each = rows_.clone();
    for (const Record& row : each.all()) {
        // Rows that already have the wanted mark are not written again.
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
