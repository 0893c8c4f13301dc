#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// `KCENYPOL`: the line amounts of the item open in the item window of the document `inobj` (its window or
/// public name), worked out again from its quantity, price, discount and VAT code. The quantity takes the
/// sign of the item's sides: negative where the stock side differs from the accounting side.
bool KCENYPOL(const Value& inobj);

/// `VRATPOLROZKLAD`: the comments of an item's components, each ended by CR LF. With `incislouc` empty,
/// those of the order or request item `incislopz` not yet invoiced; otherwise those invoiced by the invoice
/// item `incislopz`, which the second argument only asks for.
QString VRATPOLROZKLAD(const QString& incislopz, const QString& incislouc);

/// `PLNQFNSKPKOD`: makes sure the partner codes of the stock cards hold each card's own code, its bar code
/// and its supplier's code, adding those that are missing.
bool PLNQFNSKPKOD();

} // namespace tavelorn
