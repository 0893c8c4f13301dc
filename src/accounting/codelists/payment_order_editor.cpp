/*
 * Edits one position in a numbered order that each side keeps for itself. chooseSide limits the
 * position by the rows already there, and ulozakce shifts the neighbours so that the row fits into
 * its place.
 */
#include "accounting/codelists/payment_order_editor.h"

#include "accounting/codelists/controls.h"
#include "handles/listrow.h"
#include "handles/ucpplt.h"

namespace tavelorn {

Layout ucpped::fields() {
    const auto hasModule = [this] { return !record()[ucpplt::modul].isEmpty(); };
    return Form{
        {"St\\<rana", field<arraycombo>(ucpplt::strana)
                          .list("STRANA")
                          .toolTip("Strana úhrady")
                          .enabled(!aktdokl)
                          .valid([this] { chooseSide(); })},
        {"Pořa\\<dí", field<Spinner>(ucpplt::poradi).mask("99")},
        {"\\<Modul", moduleCombo(ucpplt::modul)},
        {"\\<Jednotka", unitCombo(record(), ucpplt::jednno, ucpplt::modul).enabled(hasModule)},
    };
}

void ucpped::initform() {
    if (!aktdokl)
        record().set(ucpplt::strana, QString("T"));
    // chooseSide reads the side from the row, so the default side has to be set first.
    chooseSide();
}

void ucpped::chooseSide() {
    const int last = lastPosition();
    if (!aktdokl)
        record().set(ucpplt::poradi, last + 1);
    // With three rows on the side, a new one starts at 4 and may take 1 to 4, an existing one 1 to
    // 3. The max keeps the range from ending below 1.
    control<Spinner>(ucpplt::poradi).range(1, aktdokl ? std::max(last, 1) : last + 1);
}

int ucpped::lastPosition() const {
    int last = 0;
    Cursor positions = unit().open(ucpplt::table, "poradi");
    for (const Record& row : positions.startingWith(record()[ucpplt::strana]))
        last = std::max(last, row[ucpplt::poradi]);
    return last;
}

/// The other rows of the side make room for the row, or close the gap that it leaves.
void ucpped::ulozakce() {
    const int before = aktdokl ? stored()[ucpplt::poradi] : 0;
    const int after = record()[ucpplt::poradi];
    if (before == after || (!aktdokl && after == 0))
        return;
    // Position 0 stands for a row outside the order. Entering at 3 moves 3 and up by 1, leaving 3
    // moves the later rows down by 1, and going from 2 to 5 turns 3, 4 and 5 into 2, 3 and 4.
    int from = 0, to = 99, shift = 0;
    if (before == 0)
        from = after, shift = 1;
    else if (after == 0)
        from = before, shift = -1;
    else if (before < after)
        from = before, to = after, shift = -1;
    else
        from = after, to = before, shift = 1;

    Cursor positions = unit().open(ucpplt::table, "poradi");
    const int own = record()[listrow::nrrec];
    for (const Record& row : positions.startingWith(record()[ucpplt::strana])) {
        const int position = row[ucpplt::poradi];
        // The row being saved is left out of the shift, since it already has its new position.
        if (row[listrow::nrrec] != own && position >= from && position <= to)
            positions.update({{ucpplt::poradi, position + shift}});
    }
}

} // namespace tavelorn
