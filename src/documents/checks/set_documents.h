#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// What the set check did to the head row of an assembly or production.
struct SetCheck {
    /// 0, or the ULOZENI message that refuses the save: 20 unknown set code, 21 none, 23 no sets, 28 a
    /// product with serial numbers lacks its own.
    int result = 0;
    /// The key of the head row; empty when the document is no set document.
    QString hlavcislopz;
};

/// Checks the set of an assembly or production and makes its head row stand for what the components add
/// up to (`KONTRMONT`). The set-code hook passes `keepHead`, so that a document whose components are still
/// to come keeps its head row.
SetCheck KONTRMONT(EditedDocument& document, bool keepHead = false);

/// Gives the head rows of a production the product's serial number, permitted (`KONTRVCIS`).
void KONTRVCIS(EditedDocument& document, const QString& serialNumber);

} // namespace tavelorn
