#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Whether the VAT codes of a service document's items fit its intervention type (`KONTRSZ`): 0, ULOZENI 45
/// for the first item that breaks the type's rule, or 46 when the type is not in the unit's list. A type
/// with a VAT code wants exactly that code on every item; an internal one (TYP "I") no code that is posted
/// to an account, any other a code that is. Documents of modules other than SZ pass.
int KONTRSZ(const Unit& service, const QString& interventionType, const Cursor& items);

} // namespace tavelorn
