#pragma once

#include "platform/values/record.h"

namespace tavelorn {

class Database;

/// The firm of the next period, made once at the closing and completed by a run that repeats it.
struct NextFirmRequest {
    /// The last day of the open firm's period; the next one starts the day after.
    Date closingDate;
    /// Where the next firm keeps its data; never the folder of a firm that has one already.
    QString folder;
    /// The first number of the series of the next firm's units: its first document of each unit.
    int initialSerial = 0;
};

/// Makes the next firm of the open firm, `fino`, and answers its number (GENFIRMU). Its data are built whole
/// first, in a store of the kind that the open firm's is; only then do the firm rows name each other through
/// NEXTFINO and PREVFINO, so that a run that broke before leaves nothing but a folder that the next run takes
/// over. When the next firm exists, it gets only the units, tables and rights that it still lacks.
///
/// A folder that another firm or the program uses, or that holds data of no firm, is refused with Error
/// before anything is written.
int GENFIRMU(int fino, const NextFirmRequest& request);

/// Creates the tables that the registry names for every unit of the firm and that it lacks (KONTRSOUBORY).
/// Unlike aktjedn() it leaves the units and their counters as they are.
void KONTRSOUBORY(Database& firm);

/// The heading of the next firm: the year of the closing replaced by the new one, or the new one added.
QString nextHeading(const QString& heading, const Date& closingDate);
/// The short code of the next firm: its second character is the next one in code order.
QString nextFirmCode(const QString& code);

} // namespace tavelorn
