#pragma once

#include <QStringList>

namespace tavelorn {

/// Packs the files into an archive named after the first with ".zip" added, beside it, and gives its path.
/// A file that is missing is left out, as a mail leaves it out.
QString zippedAttachments(const QStringList& paths);

} // namespace tavelorn
