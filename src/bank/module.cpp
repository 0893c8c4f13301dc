#include "bank/module.h"

#include "bank/cash/cash_document.h"
#include "bank/cash/cash_register.h"
#include "bank/export/writers.h"
#include "bank/import/readers.h"
#include "bank/open_items/assignment_window.h"
#include "bank/open_items/matching_document.h"
#include "bank/open_items/matching_register.h"
#include "bank/orders/due_documents.h"
#include "bank/orders/payment_order.h"
#include "bank/payment_order_export.h"
#include "bank/payments/advance_document.h"
#include "bank/payments/advance_items.h"
#include "bank/payments/document_payments.h"
#include "bank/payments/payment_transfer_document.h"
#include "bank/payments/transfer_register.h"
#include "bank/statement_reading.h"
#include "bank/statements/bank_register.h"
#include "bank/statements/bank_statement.h"
#include "bank/statements/paid_document.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// A document window class, made by the document framework for a module's unit.
template <class Document>
void documentClass(Registry& names, const char* name) {
    names.objectClass(name, [](std::span<Value> arguments) {
        return Window::createForName<Document>(DocumentCall::from(arguments));
    });
}

} // namespace

void registerBank(Registry& names) {
    names.window<evubmodul, QString, QString, QString>("evubmodul");
    // A payment-order unit names it as its import routine.
    names.routine("GENERUJ_BP",
                  [](const QString& injedn, const Value& import, std::optional<QString> inmoduly) {
                      return GENERUJ_BP(injedn, import, inmoduly.value_or(QString()));
                  });
    documentClass<badoklad01>(names, "badoklad01");
    // The register of bank lines shows in a column what each line pays.
    names.routine("HRAZENYDOKL", [](const QString& line, const QString& named) {
        return paidByLine(session().firm(), DocumentNumber(line), DocumentNumber(named)).text();
    });

    names.window<evupmodul, QString, QString, QString>("evupmodul");
    documentClass<podoklad01>(names, "podoklad01");
    documentClass<podoklad02>(names, "podoklad02");
    documentClass<evudoklad01>(names, "evudoklad01");

    documentClass<zadoklad01>(names, "zadoklad01");
    names.window<evuumodul, QString, QString, QString>("evuumodul");
    documentClass<upvdoklad01>(names, "upvdoklad01");
    names.routine("PLATDOKLAD", &PLATDOKLAD);
    names.routine("UHRAD_PLATBU", &UHRAD_PLATBU);
    names.routine("POZOBJ", &POZOBJ);
    names.routine("KZUCTZAL", &KZUCTZAL);

    documentClass<bpdoklad01>(names, "bpdoklad01");
    documentClass<bpdoklad02>(names, "bpdoklad02");

    names.window<evusrsmodul, QString, QString, QString>("evusrsmodul");
    documentClass<rsdoklad01>(names, "rsdoklad01");
    names.window<ucprir01, QString, QString, QString, Value, Value, bool>("ucprir01");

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

    // The save-output window calls the writer that a value list names with the file that the user chose,
    // while the orders to send are the selected alias.
    for (const bank::NamedWriter& writer : bank::paymentOrderWriters()) {
        const QString name = QString::fromLatin1(writer.name);
        names.routine(name, [name](const QString& path) { return writePaymentOrders(name, path); });
    }
    names.routine("KodujCU", [](Decimal inucet1, Decimal inucet2) {
        return bank::kodujCU(inucet1.toInt64(), inucet2.toInt64());
    });
    names.routine("KontrCU", [](Decimal inucet1, Decimal inucet2) {
        return bank::kontrCU(inucet1.toInt64(), inucet2.toInt64());
    });
}

} // namespace tavelorn
