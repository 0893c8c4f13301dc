#pragma once

#include "stock_codelists/bulk/bulk_update.h"

namespace tavelorn {

/// "Aktualizace prodejních cena": a new dated price row for every item of the scope, with the eight levels
/// changed by percentages, derived from one level (perhaps of another currency), or derived from the last
/// purchase price. Rows already in the list are never changed.
class skproceny : public BulkUpdateWindow {
public:
    skproceny(const QString& modul, const QString& jednno, const QString& filtr, const QString& refali);

    /// `aktceny`
    void update() override;

private:
    Layout layout() override;
    Layout currencyField(const QString& name, QString& value);

    void changeByPercent(Cursor& items, Cursor& prices);
    void deriveFromLevel(Cursor& items, Cursor& prices);
    void deriveFromPurchase(Cursor& items, Cursor& prices);

    QString mena = "   ";
    Decimal jednmeny = 1;
    QString skmena;
    QString zpzao = "20";
    QString typzaok = "R";
    int vypocet = 1;
    Levels proc, cena, nakup;
    int zcena = 1;
    bool jinamena = false;
    QString jmena;
    Decimal jkurz = 1;
    bool cislnakup = false;
    Decimal kurz = 1;
    bool prepocet = false;
};

} // namespace tavelorn
