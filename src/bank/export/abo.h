#pragma once

#include "bank/export/bank_file.h"

namespace tavelorn::bank {

// The ABO text files of the Czech banks: the client header "UHL1", the file header, a group of three lines
// for every order and the file end. The four differ only in the item line.

/// The item with the amount in 14 digits, then the constant symbol before the bank code.
WrittenFile baexpabo(const QString& path, const PaymentOrderList& list);
/// The item with the amount in 12 digits, the bank code before the constant symbol.
WrittenFile baexpocs(const QString& path, const PaymentOrderList& list);
/// The item with the amount in 14 digits, the bank code before the constant symbol.
WrittenFile baexpok1(const QString& path, const PaymentOrderList& list);
/// The same file as baexpok1.
WrittenFile baexpokb(const QString& path, const PaymentOrderList& list);

} // namespace tavelorn::bank
