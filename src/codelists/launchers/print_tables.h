#pragma once

#include "core/context/unit.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

class Registry;

// A layout prints one table, the one selected, and reads the rows of others beside it under aliases that the
// layouts know: `tiskuchb`, `tiskpzhb` and `tiskzbhb` (a document's items), `tiskrohb` (an item's FIFO
// layers), `tiskcisl` (the item list), `tiskkohb` (postings), `tiskdesc` (long texts) and the rest. A
// relation of the printed table to one of them repeats its row for every related row ("one-to-many").
//
// Formulas open and close them by alias, a print's before- and after-formula each; C++ holds them for a
// scope with PrintedRows.

/// Opens the table under the alias, or gives an alias that is open already this order, and leaves the
/// selection as it was.
Cursor& openPrintAlias(const QString& alias, Cursor cursor);
/// Relates `parent` to the alias by `key`, keeping its other relations; one-to-many comes after those it
/// has already.
void relatePrinted(const QString& parent, const QString& alias, const Formula& key, bool oneToMany);
/// The parent's rows then print once each, whatever their relations find.
void clearOneToMany(const QString& parent);
/// Removes the parent's relation into the alias and closes it. An alias that is not open is no failure.
void closePrintAlias(const QString& parent, const QString& alias);

/// A table opened beside the printed one for a scope, related from `parent`. Whatever had its alias is only
/// hidden meanwhile.
class PrintedRows {
public:
    PrintedRows(const QString& parent, const QString& alias, Cursor cursor, const Formula& key,
                bool oneToMany);
    PrintedRows(const PrintedRows&) = delete;
    PrintedRows& operator=(const PrintedRows&) = delete;
    ~PrintedRows();

    Cursor& cursor() { return cursor_; }

private:
    QString parent_, alias_;
    Cursor cursor_;
    Alias shared_;
};

/// What a document's layout reads beside its header: the items of a stock module under "tisk" and the
/// module's item type, with their FIFO layers (`tiskrohb`) when the module prices them, and for delivery
/// notes the item list (`tiskcisl`); the items of a travel order (`tiskcppl`); or the postings of another
/// accounting document (`tiskkohb`). For a scope, the header alias has only these relations; those it had
/// come back at the end, and so does its row.
class DocumentPrintTables {
public:
    DocumentPrintTables(const Unit& unit, const QString& headerAlias);
    DocumentPrintTables(const DocumentPrintTables&) = delete;
    DocumentPrintTables& operator=(const DocumentPrintTables&) = delete;
    ~DocumentPrintTables();

private:
    void openFor(const Record& module);
    void restore();

    Unit unit_;
    QString header_;
    RecordNumber row_;
    std::vector<Relation> earlier_;
    std::vector<std::unique_ptr<PrintedRows>> opened_;
};

/// What the print of a document lends as `_tisteny_doklad`, the name that its file is proposed under: its
/// key, module and unit before the number, since documents of two units may print the same number.
QString printedName(const Record& header);

/// What formulas call, each returning true: OTEVRIUC/ZAVRIUC, OTEVRIZB/ZAVRIZB, OTEVRIPZ/ZAVRIPZ,
/// OTEVRIKOHB/ZAVRIKOHB, OTEVRIDESC/ZAVRIDESC, OTEVRIBPOL/ZAVRIBPOL, OTEVRICISL/ZAVRICISL,
/// OTEVRITYPE/OTEVRIUDTYPE/ZAVRITYPE, OTEVRISC/ZAVRISC, OTEVRIKOMP/ZAVRIKOMP, OTEVRIPROP/ZAVRIPROP,
/// OTEVRISB/ZAVRISB, and VRATDESC, which reads a line of the long text that OTEVRIDESC opened.
void registerPrintTables(Registry& names);

/// The rest of what catalogue formulas and layouts call around a print, each returning true: the temporary
/// order GENIDX/DELIDX, the sums per block of rows GENBPDEVCASTKY/DELBPDEVCASTKY, and what steers the
/// print managers: SETSKUPTISK, EMAILTO, EMAILTOEND.
void registerPrintFormulas(Registry& names);

} // namespace tavelorn
