#pragma once

#include <QJsonObject>

namespace tavelorn {

/// The administrator's source files (*.PRG) that a sample folder ships, into the template folder made of it,
/// from which a new firm takes them.
void installSourceFiles(const QString& sampleFolder, const QString& templateFolder);

/// The lists that a sample folder ships for the program's working folder (*.INI, written in UTF-8 and read by
/// the program in code page 1250), where there is none of that name yet: a list that is there is the
/// installation's own and is never changed.
void installStartFiles(const QString& sampleFolder);

/// Creates the settings files of the data folder, or adds the keys that they lack. No value is ever changed.
void installSettings(const QString& dataFolder);

/// Brings the shipped layouts into each of `folders`, except where a user has changed one. `before` is what
/// the last call answered: the checksums of what it shipped.
QJsonObject installLayouts(const QString& dataFolder, const QStringList& folders, const QJsonObject& before);

} // namespace tavelorn
