#pragma once

#include <QString>

namespace tavelorn {

// The imports of the set decompositions of the ordering system into the session's stock set. What they
// refuse goes to the log IMPROZKL.STV beside the file, which the user may then read.

/// ImpRozkl: the components of each set as the file lists them; a set that the file lists loses the
/// components that it no longer names.
void ImpRozkl(const QString& path);
/// ImpRozklBezDT: the same, but a set of the file that is a component of another set of the file gives that
/// set its own stock components, in its quantity, in place of itself.
void ImpRozklBezDT(const QString& path);

} // namespace tavelorn
