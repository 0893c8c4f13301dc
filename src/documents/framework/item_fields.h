#pragma once

#include "documents/framework/item_layout.h"
#include "documents/stock/stock_figures.h"

namespace tavelorn::item_fields {

// What the item windows of documents ask of the item they show, and the fields they place alike.

/// A right of the document's module and unit.
bool has(basepol& window, const QString& right);
/// Goods of the stock, not a work item, a text or a charge.
bool isStock(basepol& window);
/// The stock price of the item's goods at its location; 0 but for goods of the stock.
Decimal stockPrice(basepol& window);
/// The net unit price in the home currency against the stock price, in percent; 0 where either is missing.
Value margin(basepol& window);
/// The document is kept in another currency than the books.
bool foreign(basepol& window);
/// The window is not only for looking.
bool editable(basepol& window);
/// A request item's location may be entered: a new item's, and a stored one's while nothing of it has been
/// delivered or invoiced.
bool locationOpen(basepol& window);

/// The document's currency, read-only beside an amount of it.
ItemField currencyBeside(const QString& name, const QString& page);
ItemField labelled(QString field, QString page, QString label, QString control, QString labelName = {});

/// A read-only figure of a page, in whole pieces.
ItemField figure(QString name, const QString& page, QString label, std::function<Value(basepol&)> compute);
/// What the item's location has of its goods; all 0 but for goods of the stock.
StockFigures figures(basepol& window);

/// "Kód", typed only on a new item, with the list of goods beside it while the item is new, and "Popis".
void addCodeAndDescription(ItemLayout& layout);
/// "Množství" with the unit of measure beside it, read-only.
void addQuantityWithUnit(ItemLayout& layout);

/// "Stav zásob v aktuální lokaci" on the page: what the item's location has available, free and in surplus,
/// in whole pieces; all 0 but for goods of the stock.
void addStockFigures(ItemLayout& layout, const QString& page);
/// "Statistika množství položky" on the page: what of a request is on no level, and its four levels.
void addLevelStatistics(ItemLayout& layout, const QString& page);
/// The open quantity of a request on no level (`mnbez`).
Decimal quantityOnNoLevel(const Record& item);

} // namespace tavelorn::item_fields
