#pragma once

#include "platform/tables/cursor.h"
#include "wire/statements/operation_order.h"

namespace tavelorn {

class qvt02;

/// Writes what a page of one operation holds. A loaded statement has its row rewritten, no order is touched,
/// and the window closes. A new statement's row is written with its order, in one transaction, once the
/// order's checks accept it, and names the order; when the checks refuse or the store fails a write, nothing
/// is written. False when nothing was written.
bool writeOperation(qvt02& window, int page, const Changes& fields, const OperationOrder& order);
/// Writes a new statement's row of the page with its order, as writeOperation() does; false when nothing was
/// written.
bool writeNewOperation(int page, const Changes& fields, const OperationOrder& order);

/// What an operation of one input batch makes: the output's code and specification text, its weight, which
/// the batch gives, and its pieces.
struct OperationOutput {
    QString code;
    QString serial;
    Decimal quantity;
    Decimal pieces;
};
/// The order of an operation of the window's plant on the header's day at the location, issuing the output's
/// weight from one batch of the input. A batch whose text is not in the pages' layout waits permitted.
OperationOrder batchOrder(qvt02& window, const QString& location, const QString& input, const QString& batch,
                          const OperationOutput& output);

/// A new card of an output code, kept as the plant's products are: in kg (or the unit given), by serial
/// number, in group VYROBE.
void addOutputCard(const QString& code, const QString& description, const QString& unit = "kg");
/// Asks whether to make the card of an output code that has none: "Uvedený výrobek", the code as the field
/// holds it (15 characters, its trailing blanks too), "nemá skladovou kartu". True when the user wants the
/// card.
bool wantsOutputCard(const QString& code);
/// The output's card when it has none and the user wants it ("Uvedený výrobek nemá skladovou kartu", without
/// the code, as the galvanising plant asks). The description of a drawn coil: "Tažený drát", the diameter,
/// the winding's description and, with JEJAKOST of VY, the grade.
void offerCoilCard(const QString& code, Decimal diameter, const QString& winding, const QString& grade);

} // namespace tavelorn
