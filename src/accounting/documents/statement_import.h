#pragma once

#include "documents/registers/document_import.h"

namespace tavelorn {

// What the register of a bank unit does with the rows that its import routine read from a statement file:
// the check against the unit's last statement before anything is saved, and after the save the unit's date
// of the last statement.

/// Whether a statement line is recorded in the unit already: a document of the unit with the same
/// transaction, statement, date, amount, symbols, counter-account, side and name.
bool isRecordedLine(const Unit& unit, const Record& line);

/// The statement check (`kontrimport` of a bank unit): marks the rows recorded already and drops them and
/// those of no amount, and answers whether the figures add up and follow on the unit's last statement.
/// What fails is told (IMPORT 15, 16, 18), and the user may look at the rows (IMPORT 17).
bool checkStatement(DocumentImport& import);

/// The check of imported payment orders (`kontrimport` of a payment-order unit): as the statement's, without
/// its figures, since a file of orders has no balance to follow on. When every row is recorded already the
/// user is told (IMPORT 18) and may look at them (IMPORT 17); the rows left are saved.
bool checkPaymentOrders(DocumentImport& import);

/// How a statement line is written: as any imported row, and then, in the same transaction, paired with
/// what it pays and given its payment line (`ulozakce`).
DocumentSaving statementSaving();

/// The save of a checked statement (`ulozimport` of a bank unit): its lines, and then the statement's own
/// date as the unit's date of the last statement.
void saveStatement(DocumentImport& import);

} // namespace tavelorn
