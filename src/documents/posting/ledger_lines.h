#pragma once

#include "core/context/unit.h"

#include <map>
#include <optional>

namespace tavelorn {

/// Stamps and stores a line: over the one that `lines` stands on, or as a new one when it stands at the end.
/// The answer is the line as stored, with its IDENT.
Record storeLine(const Unit& unit, Cursor& lines, Record line);

/// Cancels the line that `lines` stands on.
void cancelLine(const Unit& unit, Cursor& lines);

/// Gives a line the centre, project and partner of a header, and its amount in the header's currency.
void fillFromHeader(Record& line, const Record& header, Decimal amount);

/// The units of documents by their first four characters, as one walk over many lines finds them.
using UnitsOfDocuments = std::map<QString, std::optional<Unit>>;

/// The date at which a VAT line is taxed when it names none (ODKAZD): a received invoice's line at the
/// invoice's issue date, any other line at its posting date.
Date taxDateOf(const Unit& books, const Record& line, UnitsOfDocuments& units);

} // namespace tavelorn
