#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// A date typed into a header, with what the field held on entry.
struct DateEntry {
    Date date;
    Date atEntry;
    /// The issue date also serves as the tax-point date (`jako_phdat`).
    bool alsoTaxPoint = false;
    /// The form has a currency control, so that a new date may bring a new rate and the items follow it.
    bool followsRate = false;
};

/// `dokvystdat`: whether the issue date may stand, telling the user why not; an accepted one moves the due
/// date, the tax-point date and the rate as the module's rights say. Nothing changes before a refusal.
bool takeIssueDate(EditedDocument& doc, const DateEntry& entry);
/// `dokphdat`: the same for the tax-point date.
bool takeTaxPointDate(EditedDocument& doc, const DateEntry& entry);

/// The due date from `base` by the period that the header's partner has on its side, else by the unit's days.
Date dueDateFrom(EditedDocument& doc, Date base);

/// `V_VYSTDAT`(date, module + unit): the issue date is not before the unit's last one and, when it is in the
/// future, the user agrees. Without a unit row anything is accepted.
bool V_VYSTDAT(Date date, const QString& moduleUnit);

} // namespace tavelorn
