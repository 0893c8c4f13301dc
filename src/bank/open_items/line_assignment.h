#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// How a move of a posting line between open items ended. Each refusal is a message of the group UCKONT.
enum class LineMove {
    Moved,
    Gone,         ///< the line was removed or cancelled meanwhile: nothing to do
    Changed = 51, ///< another user moved it meanwhile, so the list it was chosen from is stale
    Locked = 52,  ///< another user holds the line
};

/// Moves the posting line `ident` of the unit's journal from the open item `from` to `to`; a blank number
/// frees it. The line is read again under its lock and moved only while it still names `from`, so a stale
/// list never takes a line from another document. The paid sums of both documents follow in the same
/// transaction, and the line carries who moved it.
LineMove moveLine(const Unit& unit, const QString& ident, const DocumentNumber& from,
                  const DocumentNumber& to);

} // namespace tavelorn
