#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// STTISKZDH: the user marks the document's items to repair, and the print SZZDHR01 lists them all, those
/// left unmarked as not to repair.
bool STTISKZDH(const Unit& unit, const DocumentNumber& doklad);

} // namespace tavelorn
