#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// What the modal pick list `symocisl` shows.
struct PickList {
    /// Its columns are those of the view "XX" and this kind.
    QString kind = "CISL";
    QString caption;
    /// The alias that the view calls "@".
    QString related;
};

/// Lets the user choose among the rows that the cursor lists, and waits. Nothing when they leave; a blank row
/// when they choose from an empty list.
std::optional<Record> pickRow(Cursor rows, const PickList& list = {});

/// The same for formulas, over an open alias. The key field of the chosen row goes to the property `target`.
/// The kinds POSC, VYSC and VKOD also answer in variables that the caller has: pVyst, pPRec and poldata.
void GENMOCISL(const QString& kind, const QString& caption, const QString& alias, const QString& tag,
               const QString& filter, const QString& target, const QString& keyField, const QString& related,
               const QString& rowFilter);

} // namespace tavelorn
