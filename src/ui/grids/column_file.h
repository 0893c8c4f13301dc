#pragma once

#include "platform/tables/cursor.h"

// The user's column file says which columns of each grid view they show, in what order and how wide. It is
// filled from the views of MAIN\; docs/lists.md describes them.

namespace tavelorn {

/// Opens the column file of this name ("_A81K2P0.UDF", in the start folder) as `ufiltry` and its sort file as
/// `udstrid`, and notes the name in the session. What is missing is made; a new column file gets every view,
/// with the progress shown.
void openColumnFiles(const QString& name);
/// Without `keep` both are removed.
void closeColumnFiles(bool keep = true);
/// For the files of a user who is not logged in. Missing ones are no failure.
void removeColumnFiles(const QString& name);

/// A cursor of one's own on the open column file. While none is open, one in memory stands in for it.
Cursor columnFile(const QString& tag = "polozka");
/// The same for the sort file, by TABULKA.
Cursor sortFile();

/// Copies a view, with the columns that it inherits, into the column file under `name`, or its own code.
/// Columns that are there already get their defined look again.
void initzobr(const QString& view, const QString& name = {});

/// One column of a view as the user has it.
struct ViewColumn {
    RecordNumber row = 0; ///< in the column file
    QString code;
    QString caption;
    QString formula; ///< with placeholders
    QString access;  ///< likewise; empty allows
    QString mask;
    QString cellClass;
    int width = 0; ///< in characters; 0 leaves it to the field
    int position = 0;
    bool shown = false;
};

/// All columns of a view, hidden ones too, by position. The file first gets those that it lacks.
std::vector<ViewColumn> userColumns(const QString& view);
/// Stores the width, the position and whether it is shown.
void storeColumns(const std::vector<ViewColumn>& columns);

/// The order that the user chose for a grid, as "KOD_ DESC"; empty when there is none.
QString storedOrder(const QString& grid);
void storeOrder(const QString& grid, const QString& order);

} // namespace tavelorn
