#pragma once

#include "stock_codelists/bulk/bulk_update.h"

namespace tavelorn {

/// "Aktualizace prodejních slev": a new dated discount row for every item of the scope, its eight levels set
/// to typed values or moved by typed amounts. Rows already in the list are never changed.
class SalesDiscountUpdate : public BulkUpdateWindow {
public:
    SalesDiscountUpdate(const QString& modul, const QString& jednno, const QString& filtr, const QString& refali);

    /// `aktslevy`
    void update() override;

private:
    Layout layout() override;

    int zmena = 1;
    Levels set, moved;
};

} // namespace tavelorn
