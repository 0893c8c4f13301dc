#pragma once

#include <QString>

namespace tavelorn {

class Registry;
class baseedit;

/// The open editor of a class, which is how a save hook finds the row. Throws Error when there is none.
baseedit& editorOf(const QString& className);

/// Whether the code of an edited stock item fits the prefix of its commodity, or the user will have it
/// anyway.
bool fitsCommodity(const baseedit& item);

/// The checks that the rows of data/main/syedit/save_hooks.toml name.
void registerSaveHooks(Registry& names);

} // namespace tavelorn
