#pragma once

#include "platform/formula/formula.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// What the filter panel of a document register asks for. A switched-off part takes no part.
struct RegisterFilter {
    bool icislo = false;   ///< by visible number
    Decimal odcisla = 0;   ///< lower number
    Decimal docisla = 0;   ///< upper number; 0 leaves the range open upwards
    bool ipartner = false; ///< by partner
    QString partner;       ///< code, of which a shortened one selects all that begin with it
    bool idatum = false;   ///< by issue date
    Date oddata;           ///< lower date
    Date dodata;           ///< upper date; empty leaves the range open
};

/// The condition over the headers of one unit (`dofiltr`). Typed text and dates are bound as values, so a
/// partner code may hold any character.
Formula registerCondition(const QString& module, const QString& unit, const RegisterFilter& filter);

/// The visible number of the document `back` places older than the newest of the unit, or of the oldest when
/// the unit has fewer; nothing when it has none.
std::optional<Decimal> lowerNumberDefault(const Cursor& headers, const QString& module, const QString& unit,
                                          int back);

} // namespace tavelorn
