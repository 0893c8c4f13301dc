#pragma once

#include "core/access/rights.h"
#include "core/context/unit.h"

namespace tavelorn {

// Devices are kept per unit of a module (SZCISL01); their components and price lists always belong to the
// current service unit (SZKOMP01, SZCENY01), whichever module's device table a document reads.

/// Where the device rights and settings are asked for: module SZ, list CISL, the current service unit.
RightPlace devicePlace();

/// The number of component slots that a device or price row has: 30 where the table has KOMP30, else 20.
int componentSlots(const Record& row);

/// The service unit's components, in the order of their key, newest price first.
Cursor openComponents(Database& firm);
/// The service unit's price lists, newest first. They are made when the unit lacks them.
Cursor openPriceLists(Database& firm, int slots);

/// The name of a module unit's price lists: SZCENY01.
QString priceTableName(const QString& module, const QString& unit);
/// Makes the price lists of a module unit where it lacks them, with as many slots as its devices have.
/// One that exists is never rebuilt.
void ensurePriceTable(Database& firm, const QString& module, const QString& unit, int slots);

/// The layout of a price list: the serial number and date, pairs of a component and its price, the price of a
/// token, and what a working copy needs.
TableDefinition priceTableDefinition(const QString& name, int slots);

} // namespace tavelorn
