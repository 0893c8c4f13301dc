/*
 * Lists vehicles from the table uccpdo and limits the code to 12 upper-case characters.
 */
#include "ui/controls/small_controls.h"

#include "core/context/unit.h"
#include "handles/uccpdo.h"

namespace tavelorn {

uccbodkazc::uccbodkazc() {
    items([] { return Items::of(openTable(uccpdo::table, "doprava"), {uccpdo::doprava, uccpdo::popis}); });
    columns({14, 36}).editable().upper().length(12);
}

} // namespace tavelorn
