#pragma once

#include "platform/values/value.h"

#include <optional>

namespace tavelorn {

class Database;
class Unit;

/// Where a right or setting is asked for. What is left out is the session's current one.
struct RightPlace {
    QString module;
    /// The code list that the right is bound to.
    QString list;
    /// An empty one asks for the module as a whole only.
    std::optional<QString> unit;
    std::optional<QString> location;
    Database* firm = nullptr;
};

/// A unit's own module and number, in its own firm.
RightPlace placeOf(const Unit& unit);
/// What a unit works with of another module: its stock set for "SK" and "VK", its accounting set for "UC",
/// its partner unit for "OB", and otherwise the session's current unit of that module.
RightPlace placeOf(const Unit& unit, const QString& module);

/// A right or setting of the logged-in user: Ispris("KONTUJ"), IsprisText("PREDKONCEM", {"SY"}).
///
/// The location is tried first, then the unit, then the module; then the same for each template user. When
/// nobody has a row, the answer is the blank of the type. Mind that many rights restrict when they are true.
bool Ispris(const QString& right, const RightPlace& place = {});
QString IsprisText(const QString& right, const RightPlace& place = {});
Decimal IsprisNumber(const QString& right, const RightPlace& place = {});
Date IsprisDate(const QString& right, const RightPlace& place = {});
/// By the type's letter: L, N, D or C.
Value IsprisValue(const QString& right, const RightPlace& place, const QString& type);

/// Whether the user may write a row there: add it (INS) or change the stored one (EDIT). Every road that
/// writes rows on a user's behalf asks this, so that it allows no more than the window's buttons do.
bool mayStore(const RightPlace& place, bool present);

/// How the stored text of a logical right is read.
bool meansYes(const QString& value);

} // namespace tavelorn
