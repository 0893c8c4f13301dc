/*
 * Shows a production order's header read-only, colours its item rows and opens the changes of
 * reservation levels, for the current item or for all components together. The three actions pass
 * through stateAllows first, which looks up the order's state and shows the refusal itself, so
 * they simply return when it says no.
 */
#include "stock/production/levels.h"

#include "core/messages.h"
#include "documents/checks/reservation_levels.h"
#include "documents/stock/level_windows.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

namespace st = state_definition;

namespace {

constexpr Color blue{0, 0, 255}, productIssue{255, 0, 128}, red{255, 0, 0};

} // namespace

Layout vyreze::headerFields() {
    return Form{
        {"Partner", field(sypohb::nazev).readOnly(true).width(40)},
        {"", field(sypohb::ulice).readOnly(true).width(40)},
        {"", field(sypohb::mesto).readOnly(true).width(40)},
        {"Výrobek", field(sypohb::kodsest).readOnly(true).width(15),
         field(sypohb::popsest).readOnly(true).width(30)},
        {"Množství", field(sypohb::kssest).readOnly(true).decimals(3), "S/N",
         field(sypohb::vcislo).readOnly(true)},
    };
}

// The product row is told from the components by `hlav`, then by whether `skstr` is set. A
// component without `skstr` gets no colour from here.
void vyreze::shapeItems(maingrid& items) {
    items.baseColor([](const Record& row) -> std::optional<Color> {
        if (row[skpzhb::hlav])
            return row[skpzhb::skstr] ? blue : productIssue;
        if (row[skpzhb::skstr])
            return red;
        return std::nullopt;
    });
}

// The state table's name is built from the unit: module VP and number 01 give VPSTAV01. A missing
// table or an unknown state leaves `state` empty, which refuses product and components alike. The
// product needs both `povyd` and `poprij`, a component only `prubvyd`.
bool vyreze::stateAllows(bool product) {
    const QString table = unit().module() + "STAV" + unit().number();
    std::optional<Record> state;
    if (unit().firm().has(table)) {
        Cursor states = unit().firm().open(table, "STAV");
        if (states.seek(QString(record()[sypohb::stav])))
            state = states.record();
    }
    // The installed texts of these two speak of the product (20) and of the components (21).
    if (product && !(state && (*state)[st::povyd] && (*state)[st::poprij]))
        return Chyba("STAVY", 20), false;
    if (!product && !(state && (*state)[st::prubvyd]))
        return Chyba("STAVY", 21), false;
    return true;
}

void vyreze::selpol() {
    if (!hasCurrentItem() || !stateAllows(document().items()[skpzhb::hlav]))
        return;
    skreze::selpol();
}

void vyreze::povol() {
    if (!hasCurrentItem())
        return;
    // Read once, so that the check and POVODOD work on the same kind of row.
    const bool product = document().items()[skpzhb::hlav];
    if (!stateAllows(product))
        return;
    POVODOD(document(), product);
    refresh();
}

void vyreze::allItems(bool raise) {
    if (aktdokl().isEmpty()) {
        Chyba("SYMODS", 7);
        return;
    }
    // Only the components' rule is asked, because the row test below keeps product rows out of the
    // window.
    if (!stateAllows(false))
        return;
    // An open window of this name is closed first, since the new one is created under the same
    // name.
    if (const auto open = detail<Window>("polobj"))
        open->close();
    // Without the number the window checks no credit: a production order has no customer's credit to keep.
    const auto components = [](const Record& row) { return !row[skpzhb::hlav]; };
    if (const auto all = createDetail<zmenvsreze>("polobj", raise, RowTest(components), DocumentNumber()))
        all->show();
}

void vyreze::serialsWanting(int refusal) {
    // The order's numbers are given where its items are entered; here the save only refuses.
    Chyba("ULOZENI", refusal);
}

} // namespace tavelorn
