/*
 * Builds a single code list call for stock items, work items or the goods structure, and opens it
 * so that the chosen code goes back into the given control.
 */
#include "service/devices/item_pick.h"

#include "core/context/session.h"
#include "platform/forms/controls/control.h"
#include "platform/formula/registry.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

// The target is passed on as its path with ".value" added, so the pick is written to the control's
// value by name. Where the class SKVKUS is not registered, a structured pick goes through
// showItemList with the same call.
void pickGoodsOrWork(const Unit& unit, bool work, bool structured, Control& target, const QString& start) {
    target.setFocus();
    // structured is tested before work, so it decides the list's code whenever it is set.
    const CodeListCall call{.code = structured ? "SKVKUS"
                                    : work     ? "VKCISL"
                                               : "SKCISL",
                            .caption = work ? "Číselník výkonů" : "Číselník zásob",
                            .unit = work || structured ? unit.sets().stock : unit.sets().items,
                            .tag = "KOD",
                            .editor = work ? "VKCZED" : "SKCZED",
                            .target = target.path() + ".value",
                            .keyField = "KOD",
                            .start = start,
                            .date = session().gdatum,
                            .location = session().gsklokace};
    // The structure is a list of its own, the groups above their members; the item list would show it flat.
    if (structured && registry().hasClass("SKVKUS"))
        GENCISLCLAS("SKVKUS", call);
    else
        showItemList(call);
}

} // namespace tavelorn
