#pragma once

#include "platform/tables/database.h"

namespace tavelorn {

/// Recomputes the home amounts of payment, transfer and exchange-difference lines of the accounting set
/// `set` where the home currency does not add up, in four passes: the payments of invoices in a foreign
/// currency, the use of advances in a foreign currency, the payment and transfer lines of documents in a
/// foreign currency, and those of accounting documents. What it finds and changes is appended to
/// DOUCUHRA.TXT in the firm's folder. Each open item and each document is repaired in a transaction of its
/// own, so that an interruption leaves none of them half done.
void DOUCTUJUHRADY(Database& firm, const QString& set);

} // namespace tavelorn
