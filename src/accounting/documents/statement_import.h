#pragma once

#include "documents/registers/document_import.h"

#include <set>

namespace tavelorn {

// What the register of a bank unit does with the rows that its import routine read from a statement file:
// the check against the unit's last statement before anything is saved, and after the save the unit's date
// of the last statement.

/// Whether a statement line is recorded in the unit already: a document of the unit with the same
/// transaction, statement, date, amount, symbols, counter-account, side and name.
bool isRecordedLine(const Unit& unit, const Record& line);

/// Whether a bank unit is still to start: it has had no statement and no line, and holds nothing. Its first
/// statement then follows on it whatever its previous date and opening balance, which become the unit's.
bool awaitsFirstStatement(const Unit& unit);

/// The statement check (`kontrimport` of a bank unit): marks the rows recorded already and drops them and
/// those of no amount, and answers whether the figures add up and follow on the unit's last statement, or
/// start a unit that awaits its first. What fails is told (IMPORT 15, 16 naming the values expected and
/// found, 18), and the user may look at the rows (IMPORT 17).
bool checkStatement(DocumentImport& import);

/// Tells that a statement file was read and gave no line (IMPORT 3).
void tellNoStatementLines();

/// The check of imported payment orders (`kontrimport` of a payment-order unit): as the statement's, without
/// its figures, since a file of orders has no balance to follow on. When every row is recorded already the
/// user is told (IMPORT 18) and may look at them (IMPORT 17); the rows left are saved.
bool checkPaymentOrders(DocumentImport& import);

/// How a statement line is written: as any imported row, and then, in the same transaction, paired with
/// what it pays and given its payment line (`ulozakce`). Each line paired is noted in `paired`.
DocumentSaving statementSaving(std::set<DocumentNumber>* paired = nullptr);

/// What the save of a statement did.
struct SavedStatement {
    int saved = 0;  ///< lines written as documents of the unit
    int paired = 0; ///< of them, those paired with what they pay
    /// The opening balance that a starting unit took as its first line; 0 when it took none.
    Decimal opening;
};

/// The save of a checked statement (`ulozimport` of a bank unit): a unit that awaits its first statement
/// takes its previous date and its opening balance, as a line of its own; then the lines, and the
/// statement's own date as the unit's date of the last statement.
SavedStatement saveStatement(DocumentImport& import);

/// Tells the user how many lines were saved, paired and left unpaired (IMPORT 19).
void tellSavedStatement(const SavedStatement& saved);

} // namespace tavelorn
