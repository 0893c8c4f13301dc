#pragma once

#include <QString>

namespace tavelorn {

// The folders and files of an installation's data are for the account that makes them and the group of their
// folder, never for the other accounts of the machine, whatever the process's mask gives them: a folder is
// made at most rwxrwx--- and a file rw-rw----, less what the mask takes away (under the usual 022, 0750 and
// 0640). A folder made inside one whose group is inherited (set-group-ID) takes its group and that bit.

/// Like makeFolder, and each folder that it makes is so; one that is there stays as it is.
void makeGroupFolder(const QString& path);
/// Makes an empty file so; fails when the file is there.
void makeGroupFile(const QString& path);

} // namespace tavelorn
