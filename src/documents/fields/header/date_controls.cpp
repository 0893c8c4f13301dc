#include "documents/fields/header/date_controls.h"

#include "documents/fields/header/header_control.h"
#include "documents/fields/header/header_dates.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

DateEntry entryOf(const Control& control, bool alsoTaxPoint) {
    const EditedDocument& doc = headerDocument(control);
    return {.date = control.value().as<Date>(),
            .atEntry = control.valueAtEntry().as<Date>(),
            .alsoTaxPoint = alsoTaxPoint,
            .followsRate = doc.header().has(sypohb::kurzmn) && sibling(control, "mena") != nullptr};
}

/// The rate control shows and validates what a new date has fetched.
void showRate(const Control& control) {
    if (Control* rate = sibling(control, "kurzmn"))
        rate->refresh();
}

} // namespace

Verdict dokvystdat::check() {
    if (!takeIssueDate(headerDocument(*this), entryOf(*this, alsoTaxPoint_)))
        return false;
    showRate(*this);
    return true;
}

Verdict dokphdat::check() {
    if (!takeTaxPointDate(headerDocument(*this), entryOf(*this, false)))
        return false;
    showRate(*this);
    return true;
}

} // namespace tavelorn
