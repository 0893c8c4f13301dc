#pragma once

#include "maintenance/closing/carry_over.h"
#include "platform/values/document_number.h"

namespace tavelorn {

// What the carry-overs of the ledger and of open documents share in the next firm: the documents that hold
// what they carry, the copies of the closed year's headers, and the closing store.

/// The reserved number of a carry-over document of a unit: "UD01" + "00000000" is the closing document of
/// the accounting unit 01, "ID01" + "00000000" its closing internal document.
DocumentNumber carryOverDocument(const QString& module, const QString& unit);

/// Makes the header of the closing document of the accounting unit in the next firm, dated on the closing
/// date of its unit UD, when the next firm lacks it. Nothing when the next firm has no such unit UD.
std::optional<DocumentNumber> makeClosingDocument(const CarryOver& frame, const QString& accountingUnit);

/// The closing internal document of the accounting set in the next firm: "ID" + its first internal-document
/// unit of that set, whose header is made, with the posting group and the closing account, when missing. With
/// no such unit there is no document to make, which the caller must tell the user.
std::optional<DocumentNumber> makeClosingInternalDocument(const CarryOver& frame,
                                                          const QString& accountingSet, const QString& kodp,
                                                          const QString& closingAccount);

/// Copies a header of the closed year into the next firm under its own number, with the sums of the closed
/// year at zero. A header that the next firm has already keeps what it has there. False when the next firm
/// lacks the unit of the document.
bool copyHeader(const CarryOver& frame, const DocumentNumber& document);
/// The same for a header of the closed year that the caller has read already, into that unit of the next firm.
void copyHeader(const CarryOver& frame, const Unit& into, const Record& oldHeader);

/// The location "UZ" of the next firm's stock set, which takes in what the carry-overs move through it: made
/// when missing, and with delivery notes and serial numbers on both sides in any case.
void makeClosingStore(const CarryOver& frame, const QString& stockSet);

/// The key under which a carry-over hands the save the line that it makes for a document: the number, "UZ"
/// and a counter, from 1 for each document.
QString closingLineKey(const DocumentNumber& document, int counter);

} // namespace tavelorn
