#include "bank/export/writers.h"

#include "bank/export/abo.h"

namespace tavelorn::bank {
namespace {

// One block per family of formats, each kept by the file of its writers.
const NamedWriter writers[] = {
    {"baexpabo", &baexpabo}, {"baexpocs", &baexpocs}, {"baexpok1", &baexpok1},
    {"baexpokb", &baexpokb}, {nullptr, nullptr},
};

} // namespace

std::span<const NamedWriter> paymentOrderWriters() {
    return {writers, std::size(writers) - 1};
}

PaymentOrderWriter paymentOrderWriter(const QString& name) {
    const QString wanted = name.trimmed();
    for (const NamedWriter& writer : paymentOrderWriters())
        if (wanted.compare(QLatin1String(writer.name), Qt::CaseInsensitive) == 0)
            return writer.write;
    return nullptr;
}

} // namespace tavelorn::bank
