#include "bank/module.h"

#include "bank/cash/cash_document.h"
#include "bank/cash/cash_register.h"
#include "bank/import/readers.h"
#include "bank/open_items/assignment_window.h"
#include "bank/open_items/matching_document.h"
#include "bank/open_items/matching_register.h"
#include "bank/statement_reading.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
    names.window<evusrsmodul, QString, QString, QString>("evusrsmodul");
    names.objectClass("rsdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<rsdoklad01>(DocumentCall::from(arguments));
    });
    names.window<ucprir01, QString, QString, QString, Value, Value, bool>("ucprir01");
    names.window<evupmodul, QString, QString, QString>("evupmodul");
    names.objectClass("podoklad01", [](std::span<Value> arguments) {
        return Window::createForName<podoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("podoklad02", [](std::span<Value> arguments) {
        return Window::createForName<podoklad02>(DocumentCall::from(arguments));
    });
    names.objectClass("evudoklad01", [](std::span<Value> arguments) {
        return Window::createForName<evudoklad01>(DocumentCall::from(arguments));
    });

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
