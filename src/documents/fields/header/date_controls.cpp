#include "documents/fields/header/date_controls.h"

#include "documents/fields/header/header_dates.h"
#include "documents/fields/header/header_field.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

DateEntry entryOf(const Control& control, const Value& atEntry, bool alsoTaxPoint) {
    const EditedDocument& doc = headerDocument(control);
    return {.date = control.value().as<Date>(),
            // The window's one entry memory holds another field's value when the focus came back here
            // without a new entry (a double click elsewhere while this field was still being checked).
            .atEntry =
                atEntry.is(ValueType::Date) || atEntry.is(ValueType::DateTime) ? atEntry.as<Date>() : Date(),
            .alsoTaxPoint = alsoTaxPoint,
            .followsRate = doc.header().has(sypohb::kurzmn) && sibling(control, "mena") != nullptr};
}

/// The rate control shows and validates what a new date has fetched.
void showRate(const Control& control) {
    if (Control* rate = sibling(control, "kurzmn"))
        rate->refresh();
}

} // namespace

Verdict dokvystdat::checkAfterHook() {
    const UnitScope current(document().unit());
    if (!takeIssueDate(document(), entryOf(*this, entryMemory(), alsoTaxPoint_)))
        return false;
    showRate(*this);
    return true;
}

Verdict dokphdat::checkAfterHook() {
    if (!takeTaxPointDate(document(), entryOf(*this, entryMemory(), false)))
        return false;
    showRate(*this);
    return true;
}

} // namespace tavelorn
