#pragma once

#include "platform/tables/cursor.h"
#include "wire/statements/operation_order.h"

namespace tavelorn {

class qvt02;

/// Writes what a page of one operation holds. A loaded statement has its row rewritten, no order is touched,
/// and the window closes. A new statement's row is written once the order's checks accept it, and the
/// order's number goes into it; when the checks refuse, nothing is written. False when nothing was written.
bool writeOperation(qvt02& window, int page, const Changes& fields, const OperationOrder& order);

/// A new card of an output code, kept as the plant's products are: in kg (or the unit given), by serial
/// number, in group VYROBE.
void addOutputCard(const QString& code, const QString& description, const QString& unit = "kg");
/// The output's card when it has none and the user wants it ("Chcete ji vytvořit?"). The description of a
/// drawn coil: "Tažený drát", the diameter, the winding's description and, with JEJAKOST of VY, the grade.
void offerCoilCard(const QString& code, Decimal diameter, const QString& winding, const QString& grade);

} // namespace tavelorn
