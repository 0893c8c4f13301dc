#pragma once

#include <QString>

namespace tavelorn {

/// Offers the tax document for the advance that a payment line (`ident`) has just brought to an order or a
/// service document: on yes the order gets an item that deducts the advance, and an invoice of the order
/// holds the advance as its only item, saved at once under ULOZDDZAL or left open for the user. It asks the
/// user, and so must run after any transaction.
bool DD_NA_ZALOHU(const QString& ident);

} // namespace tavelorn
