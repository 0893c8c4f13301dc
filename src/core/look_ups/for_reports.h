#pragma once

#include "platform/formula/formula.h"

namespace tavelorn {

// What layouts and report definitions ask for. C++ has cursors and needs none of these.

/// A formula on the first row of a table of the open firm whose key begins with `key`; the blank of the
/// formula's type when there is none.
Value VRATSBPOLE(const QString& table, const QString& tag, const Value& key, const QString& formula,
                 bool descending);
/// A formula on the first row that meets a condition; empty text when there is none.
Value LOKSBPOLE(const QString& table, const QString& tag, const QString& condition, const QString& formula,
                bool descending);

/// The sum of DEVCASTKA over the selected table.
Decimal SumDevCastku();

/// The lower edge of the current object of the selected layout table, in rows of 1200 units.
Decimal FRXVYSKA();

// The conditions of the detail window for the current result row of the report generator with that public
// name.

/// The account's lines within the report's selection.
QString VratStavWhere(const QString& generator);
/// The lines paired with the document.
QString VratSaldoWhere(const QString& generator);
/// The day's lines, and for the first day all earlier ones too.
QString VratUcFAnlWhere(const QString& generator);

/// Tells how many work areas are open, and offers their list.
int VRATPOCTAB();

} // namespace tavelorn
