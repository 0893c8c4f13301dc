#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// Postings imported into an accounting document: read from a file or copied from another document into a
// working copy of the journal's structure, checked against the chart of accounts, and then inserted as the
// document's own payment lines.

/// An empty working copy of the journal's structure (`ImpKohb`).
Cursor importCopy(const Unit& unit);

/// The amount at the start of a column: optional blanks and sign, digits, a decimal comma and decimals. A
/// period, like anything else that cannot go on with the number, ends it; no number at all reads as 0.
Decimal leadingAmount(QStringView text);

/// Reads a tab-separated file (`UDIMPRON`) into the copy: after a header line, each line of amount, debit
/// account, credit account and cost centre gives a debit and a credit line. 0, or the IMPORT message 6 when
/// the file cannot be read.
int UDIMPRON(const QString& path, Cursor& copy);

/// Checks each line's account and completes the line for the document (`kontrkont`): every failing line is
/// told, and the answer is 1 when any failed, else 0.
int kontrkont(const Unit& unit, Cursor& copy, const Record& header);

/// Inserts the copy's lines as new lines of the document, with the signs turned when `reversed`, all or none.
void insertImported(const Unit& unit, Cursor& copy, bool reversed,
                    const QString& caption = "Ukládám importovaný soubor");

} // namespace tavelorn
