#pragma once

#include "stock_codelists/bulk/bulk_update.h"

namespace tavelorn {

/// "Aktualizace nákupních cen": the purchase price ACENA of every item of the scope, from one level of its
/// sales price less VAT and a margin, or from its last purchase. The item rows are changed in place.
class sknakceny : public BulkUpdateWindow {
public:
    sknakceny(const QString& modul, const QString& jednno, const QString& filtr, const QString& refali);

    /// `aktceny`
    void update() override;

private:
    Layout layout() override;

    std::optional<Decimal> fromSalesPrice(const Record& item, Cursor& prices, Cursor& discounts) const;
    std::optional<Decimal> fromLastPurchase(const Record& item, Cursor& invoices, Cursor& orders) const;

    QString mena = "   ";
    int zmena = 1;
    int cenatyp = 1;
    int sleva = 1;
    Decimal slevproc;
    int slevtyp = 1;
    QString zpzao = "20";
    QString typzaok = "R";
    QString invoiceModule, orderModule;
};

} // namespace tavelorn
