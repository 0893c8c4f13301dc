#pragma once

#include <QString>

namespace tavelorn {

// A file that the program writes for itself and hands on, such as an output that goes into a mail, is
// written where no other account can see or plant anything: in a folder of this run's own (mode 0700, under
// a name that cannot be guessed), among the user's runtime files when the system keeps them in a folder of
// the user's alone, else among the system's temporary files. The run's folder goes, with everything in it,
// when the program ends.

/// A new empty folder in the run's own, ending with its separator. Throws Error, naming where, when it cannot
/// be made.
QString newPrivateFolder();

/// Removes a folder that newPrivateFolder() made, with what is in it; any other path is left alone.
void removePrivateFolder(const QString& folder);

/// The run's own folder, where newPrivateFolder() makes its folders; ending with its separator.
QString privateRunFolder();

} // namespace tavelorn
