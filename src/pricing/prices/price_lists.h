#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// An amount in a currency; the empty one is the home currency.
struct Money {
    Decimal amount;
    QString currency;
};

/// The row of a price list that is wanted. When there is none such, the nearest serves: one of the base unit,
/// of any unit, of the reference currency, of the home currency, and at last any row of the item.
struct ListQuery {
    QString type; ///< "SK" or "VK"
    QString code;
    Date date;
    QString currency; ///< empty for the home currency
    QString referenceCurrency;
    QString measure; ///< the unit of measure; empty for the base unit
};

/// The list price in a column, in the currency of its row. Where the column is empty or not given, the
/// default column (DEFPRCENA) or the first stands in.
Money VRAT_PR_CENU(const Unit& unit, const ListQuery& query, const QString& column);

struct PartnerPrice {
    Money price;
    /// The most of a work item that may be invoiced to the partner; 0 is no limit.
    Decimal maxInvoiced;
};

/// A partner's own price of an item, which may be 0; nothing when the partner has none.
std::optional<PartnerPrice> VRAT_ZPR_CENU(const Unit& unit, const ListQuery& query, const QString& partner);

/// The price in exactly this column of the item's row in the home currency and the base unit.
Decimal VRATPRCENU(const Unit& unit, const QString& type, const QString& code, const QString& column,
                   Date date);

/// For relations: the beginning of the key of the row that applies in a price list, which is ordered by KOD
/// descending. The cursor is left where the last seek put it.
QString CSCIRELA(Cursor& priceList, const QString& code, Date date, const QString& currency,
                 const QString& measure);

/// The column named by the setting DEFPRCENA; empty when it is not set.
QString defaultPriceColumn(const Unit& unit);

} // namespace tavelorn
