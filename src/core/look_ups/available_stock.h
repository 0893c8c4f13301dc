#pragma once

#include "platform/values/decimal.h"

#include <QString>

namespace tavelorn {

class Unit;

/// What the issue side of a location may still take of an item: what it holds less what issues have blocked
/// and permitted ("K dispozici"); 0 where the location has no row of the item.
Decimal availableStock(const Unit& unit, const QString& location, const QString& code);

/// A quantity in its unit of measure, as a message tells it: "1 500 ks", "0,5 kg", "12,25".
QString quantityInUnit(Decimal quantity, const QString& unitOfMeasure);

/// What a refusal of a quantity tells of the stock that does not cover it, under its own words, so that the
/// user knows what can still be taken and where: "Zboží CIP-BEZK na lokaci 01: k dispozici 0 ks." A batch
/// that the item is drawn from is named too: "Zboží GPE, provedení PE-2026-12, na lokaci 01: …".
QString availabilityText(const Unit& unit, const QString& location, const QString& code, Decimal available,
                         const QString& batch = {});
/// The same with what the location has available of the item.
QString availabilityText(const Unit& unit, const QString& location, const QString& code);

} // namespace tavelorn
