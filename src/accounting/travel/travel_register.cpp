/*
 * Sets up the travel-order register on top of evusmodul: the constructor names the grid and the
 * menu, actions() gives the posting and code-list buttons, and pages() ties the trips, ledger
 * lines and payments to the selected order by its number.
 */
#include "accounting/travel/travel_register.h"

#include "handles/uccppl.h"
#include "ui/menus/menus.h"

namespace tavelorn {

evcpmodul::evcpmodul(const QString& name, const QString& module, const QString& unit)
    : evusmodul(name, module, unit) {
    // The list is the travel-order headers of the books, as the accounting module defines its grid.
    gridModul = "#UC";
    gridWord = "CPRI";
    menupop = "UCCPRIK";
    property("cislpop", cislpop);
}

Layout evcpmodul::actions() {
    return Row{postingButton(), button("ciselniky", "Čí\\<selníky", [this] {
                                    showPopup(cislpop);
                                }).visible(hasPopup(cislpop))};
}

// The payments page matches on account and number joined, so an entry with the same document
// number under another account stays off it.
std::vector<LinkedPage> evcpmodul::pages() {
    return pageList(LinkedPage{.caption = "Cesty",
                               .name = "cesty",
                               .source = unit().open(uccppl::table, "CISLOUC"),
                               .condition = "CISLOUC = reg_doklad",
                               .order = "&.CISLOUC",
                               .view = {"UC", "CPPL", "01"},
                               .fixed = "&.CISLOUC",
                               .key = "CISLOUC"},
                    ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"),
                    // Payments in the order they came.
                    ledgerPage("Platby", "SALDONO", "UCETNO + SALDO == reg_ucet + reg_doklad",
                               "&.DATUM, &.DOKLAD", "04"));
}

} // namespace tavelorn
