#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The class of a window for a variant: stem + suffix when the class list has it, else stem + "01", and
/// `generic` when there is no stem.
QString variantClass(const QString& stem, const QString& suffix, const QString& generic = {});

/// The layout number of a unit as two digits, "01" for one without.
QString layoutNumber(const Unit& unit);

/// The item window class of a document: its stem (`polclass`) with the setting POLWDNO of the module, or
/// else the unit's layout number.
QString itemWindowClass(const EditedDocument& document, const QString& polclass);

/// The stem that POLCLAPRIJ (receipts) or POLCLAVYD (issues) names in place of `polclass`, when the class
/// list has it; else `polclass`.
QString itemClassStem(const EditedDocument& document, const QString& polclass);

} // namespace tavelorn
