#include "bank/import/readers.h"

#include "bank/import/comma_separated.h"
#include "bank/import/fixed_records.h"
#include "bank/import/gpc.h"
#include "bank/import/mt940.h"
#include "bank/import/paired_files.h"
#include "bank/import/printed_text.h"
#include "bank/import/xml.h"

namespace tavelorn::bank {
namespace {

// One block per family of formats, each kept by the file of its readers.
const NamedReader readers[] = {
    // GPC (gpc.h)
    {"BAIMPKMB", &baimpkmb},
    {"BAIMPABO", &baimpabo},
    {"BAIMPOCS", &baimpocs},
    {"BAIMPOIB", &baimpoib},
    {"BAIMPOKB", &baimpokb},

    // comma-separated (comma_separated.h)
    {"baimpcie", &baimpcie},
    {"baimpcii", &baimpcii},
    {"baimpoci", &baimpoci},

    // MT940 (mt940.h)
    {"baimpcso", &baimpcso},
    {"baimpsta", &baimpsta},

    // file pairs (paired_files.h)
    {"BAIMPCOB", &baimpcob, {"AUSZUG.TXT", "UMSATZ.TXT"}},
    {"BAIMPGEC", &baimpgec, {"*.SAL", "*.VYP"}},

    // fixed records and delimited lines (fixed_records.h)
    {"BAIMPKBE", &baimpkbe},
    {"BAIMPRFG", &baimprfg},

    // printed statement text (printed_text.h)
    {"BAIMPOBM", &baimpobm},

    // XML (xml.h)
    {"BAIMRFXML", &baimrfxml},

    {nullptr, nullptr},
};

} // namespace

std::span<const NamedReader> statementReaders() {
    return {readers, std::size(readers) - 1};
}

StatementReader statementReader(const QString& name) {
    const QString wanted = name.trimmed();
    for (const NamedReader& reader : statementReaders())
        if (wanted.compare(QLatin1String(reader.name), Qt::CaseInsensitive) == 0)
            return reader.read;
    return nullptr;
}

} // namespace tavelorn::bank
