#pragma once

#include "core/context/unit.h"

namespace tavelorn {

enum class RateList { Bank, Customs };

/// The middle rate of one unit of a currency: the latest not after the date, the newest when all are later,
/// and 1 when there is none.
Decimal VratStred(const Unit& unit, const QString& currency, Date date, RateList list = RateList::Bank);

/// The type of an account, or for a heading that of the first account under it.
QString VRATUCTYP(const Unit& unit, const QString& account);
/// The description of a payment method.
QString VRATUCPLAT(const Unit& unit, const QString& method);
/// The description of a transport type.
QString VRATSKDOPR(const Unit& unit, const QString& transport);

/// The value that a row of a code list has for a property; empty when it has none.
QString VRATCISLPROP(const Unit& unit, const QString& list, const QString& key, const QString& property,
                     bool asDescription = false);

/// Whether what a partner owes past its due date, on the documents whose numbers begin with `prefix`, has
/// reached its credit limit. An unknown partner has no credit.
bool KONTRKREDIT(const Unit& unit, const QString& prefix, const QString& partner);

} // namespace tavelorn
