#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// The save check of a service document, and of the items entered at a state, given the window's public
/// name (KONTROLAD, KKELMDOKL): the document needs its technician and cost centre, and a technician of a
/// service cost centre ("SZ…") the work statement up to the document's repair day (the working day in the
/// material consumption). 0 lets the save go on, −1 stops it.
int KKELMVYKAZ(const QString& window);

/// Copies the project of the active window's document into its device number; false when there is no such
/// window or its document has not both.
bool ZDHVCISLO();

/// The base code of a work item: a code that begins with "K" ends in "0", any other stays as it is.
QString KORVAVYKOD(const QString& code);

} // namespace tavelorn
