#pragma once

#include <QStringList>

namespace tavelorn {

/// Builds an installation in the start folder from the program's data folder, or brings the one that is there
/// and its firms up to date; docs/installation.md says what is kept. It may be repeated after an
/// interruption, and returns at once, with false, when there is nothing to do.
///
/// `classNames` are those of the filled registry, whose database rules must be bound. Throws Error; a firm
/// that cannot be updated stays as it was and does not keep the others from it.
bool install(const QString& dataFolder, const QStringList& classNames);

} // namespace tavelorn
