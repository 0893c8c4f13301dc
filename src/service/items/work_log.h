#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// The work done on an item is kept with the item in four component rows of 50 characters (DETNO 1000 to
// 1003), and logged as one line per date and user into the document's work text (desc6):
//
//     12.03.2026 - NOVAK - vyměněno těsnění, odvápněno<CR>
//
// where the blanks round the first dash are non-breaking; the part up to the user is the line's key.

/// Where the document keeps its log among its long texts: desc6, the first of block " ".
inline constexpr int workLogSlot = 5;

/// The longest work text of an item.
inline constexpr int workTextLength = 200;

/// Whether the unit logs the items' work (item window K1). Its work text is then stored as one text, since a
/// line of the log alone may be longer than one text row.
bool logsWork(const Unit& unit);

/// The item's work text: from the document's working copy while it is edited, else from its stored rows.
QString workText(EditedDocument& document, const QString& itemKey, bool stored);

/// Writes the work text over the item's rows in the working copy; a piece that became empty cancels its row.
void writeWorkText(EditedDocument& document, const QString& itemKey, const QString& text);

/// The key of the log's line for a date and user.
QString workLineKey(const Date& date, const QString& user);

/// The log with the line of the key replaced by the work, or with it appended where the key has none.
QString loggedWork(const QString& log, const QString& key, const QString& work);

} // namespace tavelorn
