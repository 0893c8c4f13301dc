#pragma once

#include <QString>

namespace tavelorn {

// The imports of the item lists of the ordering system into the session's stock set. Each takes the file's
// path; the lines that they do not take over as they stand are told at the end.

/// ImpSkCi: stock items of the long layout. A non-empty `withoutSerials` takes no serial-number tracking
/// from the file, only from NAVISC.SET.
void ImpSkCi(const QString& path, const QString& withoutSerials = {});
/// ImpSkCiBezDT: stock items of the short layout.
void ImpSkCiBezDT(const QString& path);
/// ImpVkCi: work items, with a new price from the working date for each that the file prices.
void ImpVkCi(const QString& path);

} // namespace tavelorn
