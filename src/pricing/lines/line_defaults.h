#pragma once

#include "pricing/card.h"

namespace tavelorn {

/// The provisional key of a new line. `maxpol` counts the keys that a document's window has given out.
QString MAXCISLO(const Unit& unit, int& maxpol);

/// The accounting side of a line with this stock side; true is a receipt, and debit.
bool PLNUCSTR(const Unit& unit, bool receipt);

/// Whether the module takes returns, which are typed as negative quantities.
bool takesReturns(const Unit& unit);
/// Whether a line with this stock side is a return.
bool DOBRTEST(const Unit& unit, bool receipt);

/// Whether the lines of a stock set need a cost centre.
bool NUTNESTR(Database& firm, const QString& stockSet);

/// A line's cost centre: the document's if that is binding (type "C"), else the card's, its commodity's, or
/// the document's after all.
QString PLNSTRED(const Unit& unit, const QString& documentCentre, const Card& card);

/// A line's project: with UZPROJEKT the user's own, else the document's.
QString defaultProject(const Unit& unit, const Record& header);

/// Gives a line the date and the partner of its header and marks it changed, before it is stored.
void PLNPOLS(Record& line, const Record& header);

/// Whether a line is the one that rounds the total of its document.
bool isRoundingLine(const Unit& unit, const Record& line);

} // namespace tavelorn
