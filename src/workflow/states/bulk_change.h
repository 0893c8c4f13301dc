#pragma once

#include "core/context/unit.h"

#include <functional>

namespace tavelorn {

// The work list of a bulk state change: a copy of the chosen documents' headers, in which the user marks the
// documents (AJMENO "ANO") and gives each its target state (ZADAVAL) and performer (OPRAVIL). Nothing of it
// is written back into the headers.

inline const QString markedRow = QStringLiteral("ANO");
inline const QString processedRow = QStringLiteral("ZPRACOVÁNO");
inline const QString skippedRow = QStringLiteral("VYNECHÁNO");
inline const QString refusedRow = QStringLiteral("VYNECHÁN");

/// The headers of the unit that `chosen` lets through, in the order of their numbers, every one marked, with
/// no target state and the logged-in user as performer. Empty when none is chosen.
Cursor makeWorkList(const Unit& unit, const std::function<bool(const Record& header)>& chosen);

/// A document whose change failed on an error, not on a refusal that the user was told of.
struct FailedChange {
    DocumentNumber document;
    QString reason;
};

/// The bulk change of the marked rows' states, each document in a change of its own, so that a failure of one
/// leaves the others' changes standing. When every marked row stands in one state whose row has a group
/// action, that runs once first. `progress` is told after each row.
std::vector<FailedChange> changeMarkedStates(const Unit& unit, Cursor& list,
                                             const std::function<void()>& progress);

} // namespace tavelorn
