#pragma once

#include <QStringList>

#include <vector>

namespace tavelorn {

/// Every row of a visible grid, list or combo of the front windows, each cell's text as the cell holds it,
/// with the blanks around it that `User::rows` leaves out: for lists whose texts are padded to line up.
std::vector<QStringList> heldRows(const QString& control);

} // namespace tavelorn
