#pragma once

#include "platform/files/dbf_tables.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

class Database;

/// The three tables that an outside retail stock program reads: a header per document (PH), its goods
/// items (PR) and an item-master row per item found in the stock code list (PRENOS1).
struct RetailTables {
    DbfTable headers, items, masters;
};

/// The documents that `list` lists, in its order and under its filter, from whichever units they belong to.
/// Documents of modules without stock items, and documents without goods items, give nothing.
RetailTables retailTables(Database& firm, Cursor list);

/// Writes PH.DBF, PR.DBF and PRENOS1.DBF into the folder, in code page 1250 or 852, replacing those there.
void writeRetailFiles(const RetailTables& tables, const QString& folder, int codePage = 1250);

/// Writes the files of the selected list's documents into the folder part of `insoubor`, or into the
/// user's export folder, or one the user chooses; that folder, or nothing when the user chose none.
std::optional<QString> exportSelectedList(const QString& insoubor, int codePage);

/// `EXPVIPOR`: exports the documents of the selected list into the folder part of `insoubor`, or into the
/// user's export folder, or one the user chooses. Returns true.
bool EXPVIPOR(const QString& insoubor);

/// `VRATKODDLESKUP`: for a group code (location, item group of three characters, least quantity in
/// thousandths) the lowest item code at that location whose commodity is of that group and whose stock is
/// at least that; the code itself when none is, or when it is empty.
QString VRATKODDLESKUP(const QString& inskupina);

} // namespace tavelorn
