#pragma once

#include "core/context/unit.h"

#include <vector>

namespace tavelorn {

/// What a stock-taking writes off onto one production order of one day: material consumed there.
struct OrderShare {
    DocumentNumber order;
    Date day;
    QString code;
    Decimal quantity;
};

/// Writes the shares of one order as issue lines from `location` at a unit price of 1, their totals the
/// quantity, each dated by its day; all lines of the order in one save, in the order's own unit. A share of
/// 0 or of an item that the stock list lacks adds no line. Answers whether the order took them: false for
/// an order that has no header, or whose rules refused a line, which the user is told of.
bool writeOffOnto(const DocumentNumber& order, const QString& location, const std::vector<OrderShare>& shares);

/// The unit of an order of a stock-taking, which keeps its header; nothing for an order that has none.
std::optional<Unit> orderUnit(const DocumentNumber& order);

} // namespace tavelorn
