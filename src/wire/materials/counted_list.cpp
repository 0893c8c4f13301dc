/*
 * Reads the alias from the main form of the window set and resolves it, trimmed, to an open work
 * area; a missing or blank alias throws.
 */
#include "wire/materials/counted_list.h"

#include "platform/forms/window.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"

namespace tavelorn {

Cursor& countedListOf(Window& form) {
    const std::optional<Value> alias = form.mainOfSet().member("CCUR");
    if (!alias || alias->text().trimmed().isEmpty())
        throw Error("Okno " + form.mainOfSet().publicName() + " nesdílí seznam inventovaných materiálů.");
    return workAreas::get(alias->text().trimmed());
}

} // namespace tavelorn
