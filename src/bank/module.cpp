#include "bank/module.h"

#include "bank/import/readers.h"
#include "bank/statement_reading.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
    // A bank unit names its statement reader in IMPORT, and its register calls that name with the file and
    // the import that the reading fills.
    for (const bank::NamedReader& reader : bank::statementReaders()) {
        const QString name = QString::fromLatin1(reader.name);
        names.routine(name, [name](const QString& path, const Value& import) {
            auto* frame = dynamic_cast<DocumentImport*>(import.object());
            if (!frame)
                throw Error(name + " čte výpis jen do importu z knihy dokladů.");
            return bank::readStatement(name, path, *frame);
        });
    }
}

} // namespace tavelorn
