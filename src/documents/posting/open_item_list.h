#pragma once

#include "platform/forms/lists/items.h"
#include "platform/values/record.h"

#include <QStringList>

namespace tavelorn {

/// The columns of the open-item list of the posting window for a module: its SQLPOLE (a visible number
/// CISLODOKL, then DOKLAD, VYSTDAT, PRKOD, DEVCASTKA and DEVUHRAZ when it has none), or for a module that
/// the settings file UCKONTPOLE.SET names, that file's columns. They are only ever a list of columns.
struct OpenItemColumns {
    QStringList fields; ///< what each column shows: a field or a formula over the open item's header
    std::vector<ListColumn> widths;
};

OpenItemColumns openItemColumns(const Record& module, const QString& moduleCode);

/// The same from the lines of a settings file: module|count|widths|fields shown|query fields.
std::optional<OpenItemColumns> columnsFromSettings(const QStringList& lines, const QString& moduleCode);

} // namespace tavelorn
