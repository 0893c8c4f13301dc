/*
 * Connects the names of payment formats to the functions that write them, through one constant
 * table. Both functions go over the same span, so a format added to the table is listed and found
 * by name without further changes.
 */
#include "bank/export/writers.h"

#include "bank/export/abo.h"
#include "bank/export/fixed_records.h"
#include "bank/export/line_formats.h"

namespace tavelorn::bank {
namespace {

// One block per family of formats, each kept by the file of its writers.
const NamedWriter writers[] = {
    // abo.h
    {"baexpabo", &baexpabo},
    {"baexpocs", &baexpocs},
    {"baexpok1", &baexpok1},
    {"baexpokb", &baexpokb},
    // fixed_records.h
    {"baexpbet", &baexpbet},
    {"baexpbez", &baexpbez},
    // line_formats.h
    {"baexpcat", &baexpcat},
    {"baexpcaz", &baexpcaz},
    {"baexpcfd", &baexpcfd},
    {"baexpciz", &baexpciz},
    {"baexpge", &baexpge},
    {nullptr, nullptr},
};

} // namespace

std::span<const NamedWriter> paymentOrderWriters() {
    // Leaves out the closing null entry, so that the lookup below never compares with a null name.
    return {writers, std::size(writers) - 1};
}

// The table is searched in order and the first match wins. A caller must test the result for null
// before calling it.
PaymentOrderWriter paymentOrderWriter(const QString& name) {
    const QString wanted = name.trimmed();
    for (const NamedWriter& writer : paymentOrderWriters())
        if (wanted.compare(QLatin1String(writer.name), Qt::CaseInsensitive) == 0)
            return writer.write;
    return nullptr;
}

} // namespace tavelorn::bank
