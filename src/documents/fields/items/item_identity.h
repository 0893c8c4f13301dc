#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

// What an item is: its type, its code in the code list of that type and, for goods, its location. Each
// answers whether the item window may go on; a refusal has told the user why.

/// `V_TYP`: a new type clears the item.
bool acceptType(EditedItem& entry);
/// `V_KOD`: finds the item by its code, its bar code or a partner's code, and fills the item from it.
bool acceptCode(EditedItem& entry);
/// `V_LOKACE`: another location may use another unit's list of goods, and has its own stock price.
bool acceptLocation(EditedItem& entry);

/// What the code field checks after its hook: the goods of one document come from one country and have one
/// customs classification, a service that pays another document is allowed, and the module's own check
/// (`KONTRKOD`) runs.
bool acceptCodeForDocument(EditedItem& entry);
/// Whether the item's card belongs to a group whose items pay another document, so that the item names the
/// document it pays.
bool paysAnotherDocument(const EditedItem& entry);
/// What the item window remembers for that when it opens: the country of origin (under SPOLZEME) and the
/// customs classification (under SPOLCELZAR) of the first goods of the document whose card has one.
void rememberDocumentGoods(EditedItem& entry);

/// The digits that a bar-code reader meant, when it typed through a Czech keyboard whose number row gives
/// letters: "+ěš" is "123".
QString fromCzechKeyboard(const QString& typed);

/// The code of the goods or service that `typed` stands for, by code, bar code or a partner's code, with the
/// item's default location set where the module and the user's rights allow; nothing when there is none.
std::optional<QString> findCode(EditedItem& entry, const QString& typed);

} // namespace tavelorn
