#pragma once

#include "bank/export/bank_file.h"

#include <span>

namespace tavelorn::bank {

/// A payment-order writer under the name that a value list of the save-output window gives it.
struct NamedWriter {
    const char* name;
    PaymentOrderWriter write;
};

/// Every payment-order writer, one per bank format.
std::span<const NamedWriter> paymentOrderWriters();
/// The writer of that name, compared trimmed and without regard to case; nothing for an unknown name.
PaymentOrderWriter paymentOrderWriter(const QString& name);

} // namespace tavelorn::bank
