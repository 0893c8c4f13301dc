#pragma once

#include <QString>

namespace tavelorn {

/// Lets the user write or change one function of a source file (see hook_file.h) in the text editor. The
/// folder is the installation's when empty. Names that checkHookNames() refuses open nothing.
void EditFc(const QString& function, const QString& file, const QString& folder, const QString& user);

/// Both names become parts of paths, so they must be plain. False, after telling the user, when one is not.
/// Either may be empty.
bool checkHookNames(const QString& function, const QString& file);

} // namespace tavelorn
