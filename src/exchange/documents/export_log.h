#pragma once

#include "handles/syeist.h"
#include "platform/values/record.h"

#include <optional>

namespace tavelorn {

class Unit;

// SYEIST of a document series holds a row for every document sent from here (EXPORT true, under its own
// number) and for every document received (EXPORT false, under the sender's number).

/// The last row written for the number, sent or received as asked; nothing when there is none.
std::optional<Record> latestExport(const Unit& unit, const QString& number, bool sent = true);
/// The last row sent under exactly this key, a document number followed by an export type; rows under other
/// types of the same document do not count.
std::optional<Record> latestExportAs(const Unit& unit, const QString& key);
/// The last row of either kind.
std::optional<Record> latestExchange(const Unit& unit, const QString& number);
void logExchange(const Unit& unit, const QString& number, const QString& partner, const QString& file,
                 qint64 version, bool sent);

} // namespace tavelorn
