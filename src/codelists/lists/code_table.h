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

} // namespace tavelorn
