#pragma once

#include "core/context/unit.h"
#include "platform/values/document_number.h"

namespace tavelorn {

/// Keeps the fixed-asset cards in step with a saved document: a card per piece of each work item posted to
/// the acquisition account of an asset group. Cards are refreshed, added, or marked "STORNO"; never deleted.
void cardsFromDocument(Database& firm, const DocumentNumber& document);

/// KARTYDHM: the same for the document just saved (`_Ulozeny_Doklad`), as the after-save program that
/// POULOZENI names.
void KARTYDHM();

} // namespace tavelorn
