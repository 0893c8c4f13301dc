#pragma once

#include "exchange/transport/wire.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

/// A message in code page 1250, packed as one zlib stream; empty when that fails (the notice is shown).
QByteArray ZabalData(const QString& text);
/// Unpacks what ZabalData packed, to no more than `limit` bytes nor `payloadGrowth` times its own length; it
/// stops inflating once past the lower. A damaged stream, or one that grows beyond it, gives nothing; for the
/// latter `passed`, when given, is set to that bound (else to 0).
std::optional<QString> RozbalData(QByteArrayView packed, qint64 limit = longestMessage,
                                  qint64* passed = nullptr);

} // namespace tavelorn
