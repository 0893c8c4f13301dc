#pragma once

#include "maintenance/vatcodes/migration.h"

namespace tavelorn {

/// The changes of the VAT rates of 1.1.2010, 1.1.2012 and 1.1.2013.
const VatMigration& ratesOf2010();
const VatMigration& ratesOf2012();
const VatMigration& ratesOf2013();

/// Moves a firm that lacks the VAT code T21 to the rates of 21 % and 15 %.
void PREVODDPH21(const Unit& unit);
/// Moves a firm to the rates of 20 % and 10 %, then to 14 %, each once and only after its date.
void initdph2009(const Unit& unit);

} // namespace tavelorn
