#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

/// A message in code page 1250, packed as one zlib stream; empty when that fails (the notice is shown).
QByteArray ZabalData(const QString& text);
/// Unpacks what ZabalData packed. A damaged stream, or one that grows beyond bounds, gives nothing.
std::optional<QString> RozbalData(QByteArrayView packed);

} // namespace tavelorn
