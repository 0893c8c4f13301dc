#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// What the preparation of an order's print data costs the customer: the minutes that the orders of one
// project have recorded for the customer, the hours of them that the customer pays for, and the hours that
// the order the cards were ordered by already includes.

/// The measure of the customer's processing minutes.
inline const QString customerMinutesCode = "DTP-DOBA";

/// The customer's processing minutes of every order of the production order's project, sought by the
/// project's orders and each order's records, so that it takes as long in a plant of a million records as in
/// one of ten thousand. An order without a project counts only its own: orders without one are no project.
Decimal projectMinutes(const Unit& unit, const Record& header);

/// The whole hours of the minutes, and one more from ten minutes (0.167 of an hour) into the next one:
/// 130 minutes are 2 hours, 131 are 3.
Decimal billableHours(const Decimal& minutes);

/// The hours of preparation that the linked document (the first 12 characters of DOKLNO) includes: a card
/// line counts one hour, or two from 1,000 pieces; without card lines so do its personalisation lines; a
/// document whose lines are not found includes 2. An order linked to no document, or to one of its own
/// module (another production order), includes 2 as well.
Decimal includedHours(const Unit& unit, const Record& header);

/// The card line of a linked document: the code begins with "K" or "F", and its marker character (the 7th of
/// a code of up to 8 characters, else the 8th) is not "0".
bool isCardCode(const QString& code);
/// A personalisation line: the code begins with "PERS", "PPERS", "PP0" or "PE0".
bool isPersonalisationCode(const QString& code);

/// The number of the document that the production order was made for (the first 12 characters of DOKLNO),
/// of whatever module: the customer's order, or another production order, which is charged the DTP hours
/// all the same.
DocumentNumber linkedDocument(const Record& header);

} // namespace tavelorn
