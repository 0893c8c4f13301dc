#pragma once

#include "platform/files/firm_archive.h"
#include "platform/values/error.h"

#include <optional>

namespace tavelorn::archive {

/// The whole archive that a chosen file holds, in the work folder: the file itself, or its volumes joined in
/// order, whichever of them was chosen, after asking for those missing or unreadable. Nothing when the user
/// gives up. Throws RefusedArchive when the chosen file, or a volume while it is copied, cannot be read.
std::optional<QString> joinedArchive(const QString& chosen, const QString& workFolder);

/// An archive refused whole before the target is touched. The message tells why.
class RefusedArchive : public Error {
public:
    using Error::Error;
};

/// The program's archives hold a store's tables, never a pointer to a server: restored, a pointer would take
/// the restorer's database login to whatever server it names, and copy what that server holds. Throws
/// RefusedArchive when one of the files restored from an archive is such a pointer.
void refusePointers(const QStringList& restored);

/// Unpacks the archive in the work folder first, so that the target is touched only by entries that have
/// proved whole, then empties the target folder (its subfolders stay) and moves them in. A database that the
/// archive holds becomes the target's store, of the kind that the installation keeps there: an SQLite file,
/// or a schema on the server. A failure to write the target stops there and is told in the reading. Throws
/// RefusedArchive, the target untouched, for an archive of which nothing
/// reads or whose reading fails, one whose database is damaged and one that holds a pointer to a store
/// on a server.
Reading unpack(const QString& archive, const QString& target, const QString& workFolder,
               const ReadingSteps& steps = {});

/// Tells the user of the entries of `archive` that unpack() left out, of an end that cut an entry off and of
/// a target that could not be written to the end.
void tellOfGaps(const Reading& reading, const QString& archive, const QString& target);

} // namespace tavelorn::archive
