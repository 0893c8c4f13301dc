/*
 * Writes a new discount row starting on datplat for each item in scope, built on the row in force
 * on aktdat if there is one. The update picks the typed levels by the chosen mode, copies or
 * creates the row, fills its eight levels and hands it to MainIns.
 */
#include "stock_codelists/bulk/sales_discounts.h"

#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skslci.h"
#include "handles/vkslci.h"
#include "pricing/prices/applicable_rows.h"

#include <algorithm>

namespace tavelorn {

SalesDiscountUpdate::SalesDiscountUpdate(const QString& modul, const QString& jednno, const QString& filtr,
                                         const QString& refali)
    : BulkUpdateWindow("Aktualizace prodejních slev", modul, jednno, filtr, refali) {
    method("aktslevy", [this] { update(); });
}

Layout SalesDiscountUpdate::layout() {
    Pages pages{
        Page("", levelFields(set, "Hodnota slevy #", -100, 100, false)).named("Page1"),
        Page("", levelFields(moved, "Slevu # zvýšit o (%)", -100, 100, false)).named("Page2"),
    };
    pages.withoutTabs().named("typy");
    return Column{
        scopeFields(true, false),
        field<OptionGroup>("zmena", zmena)
            .options({"Nastavit slevy", "Zvýšení/snížení slev"})
            .changed([this] { control<PageFrame>("typy").showPage(zmena == 2 ? "Page2" : "Page1"); }),
        pages,
        runButtons(),
    };
}

void SalesDiscountUpdate::update() {
    Cursor items = openItems();
    // Work items keep their discounts in a list of their own, where the price engine reads them.
    Cursor discounts = openDated(itemsUnit(), workItems() ? vkslci::table : skslci::table, "kod");
    const Levels& typed = zmena == 2 ? moved : set;
    forEachItem(items, "Probíhá aktualizace prodejních slev", [&](const Record& item) {
        const std::optional<Record> current = rowBegunBy(discounts, {item[skcisl::kod]}, aktdat);
        // Starting from a copy carries over the fields that are not set below; datplat then gives
        // the copy its own start.
        Record row = current ? *current : discounts.newRecord();
        row.set({{skslci::kod, item[skcisl::kod]},
                 {skslci::platiod, datplat},
                 {skslci::zmena, false},
                 {skslci::zruseno, false}});
        for (int n = 1; n <= 8; ++n) {
            const Field<Decimal> level = levelField("SLEVA", n);
            const Decimal was = current ? row[level] : Decimal(0);
            // A raise stops at the whole price given away: past it the price would turn negative.
            const auto raised = [&] {
                // A level of 90 raised by 20 would be 110 and is held at 100.
                return std::clamp(was + typed.amounts[n - 1], Decimal(-100), Decimal(100));
            };
            // With no earlier row there is nothing to raise, so the typed amount becomes the level
            // itself. Unticked levels keep their old value, or get 0 in a first row.
            if (typed.ticked[n - 1])
                row.set(level, zmena == 2 && current ? raised() : typed.amounts[n - 1]);
            else
                row.set(level, was);
        }
        together([&] { MainIns(discounts, row); });
    });
    close();
}

} // namespace tavelorn
