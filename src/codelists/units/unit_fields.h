#pragma once

#include <QStringList>

namespace tavelorn {

/// The fields of a unit's row that the units of a module use, in capitals. SYSPRJ has a row for each page of
/// the set-up wizard on which a field stands, and the first of them decides.
QStringList unitFieldsOf(const QString& module);

/// One sentence on what a field of a unit's row means; empty for a field that the editor does not show.
QString meaningOfUnitField(const QString& name);

} // namespace tavelorn
