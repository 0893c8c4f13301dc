#pragma once

#include <QString>

namespace tavelorn {

/// Whether the desktop, asked to open the file, might run it instead of showing it: a program (an ELF or
/// Windows executable, a script that names its interpreter), a launcher (a `.desktop` entry, a Windows
/// shortcut) or an installer, known by its name's kind in any case or by how it begins; or a file that any
/// may execute, unless its name is of an ordinary document (PDF, a picture, an office or text file), since
/// disks of other systems mark every file executable. A link is judged with what it points to. A file that
/// cannot be read is judged by its name and mode.
bool runsWhenOpened(const QString& path);

} // namespace tavelorn
