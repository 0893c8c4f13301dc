#pragma once

#include "consistency/inspection.h"

namespace tavelorn::consistency {

/// A check whose subject is one document.
struct DocumentCheck {
    /// What it recomputes, for the log: "úhrady".
    const char* subject;
    bool (*appliesTo)(const Unit& unit);
    /// The cursor stands on the document's header.
    void (*check)(Inspection& run, const Unit& unit, Cursor& header);
};

/// Examines every document of the tested units. The progress shows `notice` before the unit's code.
void examineDocuments(Inspection& run, const DocumentCheck& check, const QString& notice = {});
/// Has the check put a document right at the end of the test. An unknown document is passed over.
void settleDocument(Inspection& run, const DocumentCheck& check, const DocumentNumber& document);

/// The table with the unit's headers, by document number.
Cursor headersOf(const Unit& unit);
/// "FV01", which the numbers of the unit's documents begin with.
QString codeOf(const Unit& unit);

bool isProduction(const Unit& unit);
/// The module is known, and is not one of payment transfers.
bool keepsOpenItems(const Unit& unit);
/// Hides cancelled rows.
Cursor liveRows(const Unit& unit, TableStem table, const QString& tag);

/// Whether a row holds all these values.
bool holds(const Record& row, const Changes& values);

} // namespace tavelorn::consistency
