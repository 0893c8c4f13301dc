#pragma once

#include "documents/framework/edited_document.h"
#include "documents/framework/item_layout.h"

namespace tavelorn {

// A service item may stand for a person on a course or at an exam: its unit of measure begins with "os". The
// person's name, contact, certificate and exam are kept in the stock set's table of persons (SKPZDE01), a
// row per item, which the item names by the key in its KRODKAZ; the item's description is the person's name
// and its alternative code the birth number.
//
// While the document is edited, the persons typed in its item windows wait in a working copy beside its
// items, and are written with the items when the document is saved; a person whose item is cancelled is
// cancelled at that save too. A document that is closed unsaved leaves no person behind.

/// The item for a person with a certificate (`szpolp1`): the priced item, without the serial numbers and
/// the breakdown, and for a person the page "Kontakt" in place of the description.
ItemLayout szpolp1();

/// Whether the item stands for a person: its unit of measure begins with the small letters "os".
bool isPersonItem(const Record& item);

/// The persons' table of the unit's stock set: SKPZDE01.
QString personTableName(const Unit& unit);
/// Makes that table where the set lacks it; one that exists is left as it is.
void ensurePersonTable(const Unit& unit);
/// Its layout: the person's key, the document's device, the person, and what a working copy needs.
TableDefinition personTableDefinition(const QString& name);

/// The save step of a service document: writes, in one transaction, the persons of its person items that the
/// save stored, and cancels those of the person items it cancelled. Items that failed keep their persons
/// waiting for the next save.
void savePersons(EditedDocument& document, const SaveResult& items);

/// Registers `szpolp1` and the controls of its page "Kontakt".
void registerPersonItem(Registry& names);

} // namespace tavelorn
