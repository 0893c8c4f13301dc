#pragma once

#include <QString>

namespace tavelorn {

/// `DODEJ_NEDODANE_FA`: delivers the goods of invoices that were invoiced but not issued from stock, by
/// saving each such invoice's items again, so that its unit's direct delivery makes their delivery notes.
/// `injedn` is the set number of the headers, invoice items and stock layers alike; `indodlokace` limits it
/// to one location (empty: all). Rows still waiting after two saves of their invoice are reported at the end.
bool DODEJ_NEDODANE_FA(const QString& injedn, const QString& indodlokace);

} // namespace tavelorn
