#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// `W_STREDIS`(cost centre, source document): an empty cost centre becomes the unit's, else the source
/// document's, else the user's STREDISKO of module UC.
bool W_STREDIS(QString& costCentre, const DocumentNumber& source);
/// The same for a document: the default cost centre of a new header.
QString defaultCostCentre(const Unit& unit, const DocumentNumber& source);

/// Gives the items that had `previous`, or nothing, the header's new value of `field` (STREDISKO or PROJEKT),
/// marked changed; items with another value keep it.
void pushToItems(EditedDocument& doc, Field<QString> field, const QString& previous, const QString& value);

/// `V_KSSEST`(quantity, product, location): a product quantity must be positive and, at a location,
/// available.
bool V_KSSEST(Decimal quantity, const QString& product, const QString& location);

/// `V_UCETNO`(account, control path): an account of the chart; an unknown one opens the chart on the field.
bool V_UCETNO(const QString& account, const QString& path);

/// What a chosen payment type does to the header: its ZAOKRDOKL switches the rounding of the total on.
void takePaymentType(EditedDocument& doc);

} // namespace tavelorn
