#pragma once

#include <QString>

namespace tavelorn {

/// Keeps restored data that went into no firm in the firm ARCHIV, which `folder` holds, and lets nobody in
/// there but the user at work, who restored them, by their own login. A firm of another folder whose name
/// begins with ARCHIV stands for it and is left as it is.
void registerArchiveFirm(const QString& folder);

} // namespace tavelorn
