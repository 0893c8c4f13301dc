#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// The class of the document windows of a unit: its module's stem with the unit's layout number, or with "01"
/// when there is no such class. `generic` serves a module that names no stem.
QString documentClass(const QString& module, const QString& unit, const QString& generic = "evdoklad01");

/// Shows a document, read-only to a user who may not edit it; one that is open is only brought forward.
/// False, with nothing said, when the number is empty or the user may not see the document.
bool showDocument(const DocumentNumber& number);

/// The public name of the card of the partner with this key (unit and code). No two keys share one.
QString partnerWindowName(const QString& key);

/// Shows a partner's card, for editing when the user may edit it and nobody else does.
void GENOBDOKLAD(const QString& key);

} // namespace tavelorn
