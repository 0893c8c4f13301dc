#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

class Unit;

/// STKONTRDOD: whether every item of the document is complete: a stock item delivered in full, any other
/// item delivered or released in full. The first incomplete item is refused with STAVY 35.
bool STKONTRDOD(const Unit& unit, const DocumentNumber& doklad);

} // namespace tavelorn
