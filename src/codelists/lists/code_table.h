#pragma once

#include "core/access/rights.h"
#include "core/context/unit.h"

namespace tavelorn {

/// What the name of a code list's table says: SKJELO01 is the list JELO of module SK in unit 01.
class CodeTable {
public:
    explicit CodeTable(const QString& tableName);

    QString modul;   ///< the module
    QString soubor;  ///< the table word
    QString aktjedn; ///< the table's number; "00" when the firm or the installation has just one
    QString jednno;  ///< the module's current unit at the time when the list was opened

    /// "SKJELO"
    QString code() const { return modul + soubor; }
    /// Where the list's rights and settings are asked for: Ispris("INS", list.place()).
    RightPlace place() const { return {modul, soubor}; }
    /// Makes the list's unit the current one of its module, so that look-ups read the same set.
    void makeCurrent() const;
    /// The sets that go with the list.
    Unit unit() const;

private:
    QString unit_; // empty when the table's number is no unit of its module
};

/// Whether the table is one of the installation's own in MAIN\, such as its firms and users.
bool isInstallationTable(const Cursor& table);
/// Whether the user may write a row of the code list: add it or change the stored one, as the list's
/// buttons allow. The installation's own tables hold its administration, so they ask the right SPRAVA too.
bool mayStoreListRow(const Cursor& table, bool present);
/// Whether the user may delete a row of the code list, as its button Odstranit allows.
bool mayDeleteListRow(const Cursor& table);
/// Whether a row of the installation's own tables belongs to another firm than the logged-in one, whose
/// rights say nothing of it. The firms themselves are one list of the whole installation.
bool isOfOtherFirm(const Cursor& table, const Record& row);
/// Whether the user may carry the list's rows away in a file: who may look at them, and of the
/// installation's own tables only who administers them (SPRAVA and EDIT).
bool mayExportList(const Cursor& table);

} // namespace tavelorn
