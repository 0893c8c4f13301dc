#pragma once

#include "platform/values/record.h"

#include <optional>

namespace tavelorn {

class EditedDocument;
class basepol;
class Unit;

// What both order items of wire material do with the card of their composed code and with the one live
// serial row that carries the item's specification text.

/// The card of the code in the unit's stock set; when there is none, the user is asked (QVT 86) and the
/// card is made with `description`, in kilograms, of the posting group ZBOZI and with batch quantities. It
/// is written at once, whether or not the item or its document is saved. Nothing when the user declines.
std::optional<Record> materialCard(const Unit& unit, const QString& code, const QString& description);

/// The text of the item's live serial row: in the document's copy, or among the stored rows when the item
/// window is only for looking.
QString liveSerialText(EditedDocument& document, const QString& itemKey, bool stored);

/// Keeps one live serial row for the item in the document's copy: the row with the same text is rewritten,
/// one with another text is cancelled and a new row takes its place.
void keepSerialRow(EditedDocument& document, const Record& item, const QString& text);

/// Whether the item window shows "Skončit": the right ZOBRKONEC of SY, as on the statement pages.
bool closeShown(basepol& window);

/// The kind's name in `druhy`, else the letter; the grade's and winding's rows of their lists likewise.
QString kindName(const QString& kind);
QString gradeName(const QString& grade);
QString windingName(const QString& winding);

} // namespace tavelorn
