/*
 * Flags every row of a working copy of the document's items, lets the user choose among them, and
 * shows the print window over that copy. The result is true whichever way the windows end.
 */
#include "workflow/actions/items/item_print.h"

#include "core/open_tables.h"
#include "core/writes/working_copy.h"
#include "documents/filling/item_choice_window.h"
#include "handles/skpzhb.h"
#include "output/manager/print_manager.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

bool STTISKZDH(const Unit& unit, const DocumentNumber& doklad) {
    Cursor items = MkDoc(unit.open(skpzhb::table), "cislopz", {doklad});
    for (const Record& item : items.all())
        items.update(Record(item).set(skpzhb::zmena, true));
    // An empty document skips the choice, but the print window still opens.
    if (items.clone().top())
        seloprdl::choose(items, {.name = "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    // The alias must stay open until showModal() returns, so it is held for the rest of the
    // function.
    const OpenF printed{"xxpzhb", items.clone()};
    items.top();
    if (const std::shared_ptr<tisk8> manager = Window::create<tisk8>("SZZDHR01", "xxpzhb", "", "", false))
        manager->showModal();
    return true;
}

} // namespace tavelorn
