/*
 * Enters the exchange routines in the registry under their names and installs journalChange as the
 * hook after writes. The lambdas take std::optional for arguments that a call may leave out and
 * fill in the defaults, so the functions behind them get a full argument list. Since binding the
 * rules clears the hooks, registerExchange has to run after it; in the other order changes would
 * go unjournaled without an error.
 */
#include "exchange/module.h"

#include "exchange/codelists/eci_commands.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/documents/register_export.h"
#include "exchange/documents/selection_export.h"
#include "exchange/journal/journal_export.h"
#include "exchange/journal/journal_import.h"
#include "exchange/journal/journal_writer.h"
#include "exchange/rates/rates.h"
#include "exchange/requests/requests.h"
#include "exchange/retail/retail.h"
#include "exchange/settings/settings.h"
#include "exchange/transport/transport.h"
#include "exchange/vat/vat_exchange.h"
#include "exchange/webshop/webshop.h"
#include "platform/formula/registry.h"
#include "platform/tables/rules.h"

namespace tavelorn {

void registerExchange(Registry& names) {
    registerExportSettings(names);
    registerRateLists(names);
    registerRetailExport(names);
    registerTransport(names);
    registerWebShop(names);
    registerVatExchange(names);
    registerRequestExchange(names);
    // An omitted withoutFrame reaches EXPORT as an empty Value and not as false, while
    // withCodeLists becomes a plain false.
    names.routine("EXPORT", [](std::optional<QString> document, std::optional<QString> file,
                               std::optional<Value> withoutFrame, std::optional<bool> withCodeLists) {
        return EXPORT(document.value_or(""), file.value_or(""), withoutFrame.value_or(Value()),
                      withCodeLists.value_or(false));
    });
    names.routine("SMIIMPDOKL", &SMIIMPDOKL);
    // The last four arguments are passed on as Values, an omitted one as an empty Value, so IMPORT
    // itself decides what they mean.
    names.routine("IMPORT",
                  [](std::optional<QString> file, std::optional<QString> log, std::optional<Value> verify,
                     std::optional<Value> mail, std::optional<Value> check, std::optional<Value> keep) {
                      return IMPORT(file.value_or(""), log.value_or(""), verify.value_or(Value()),
                                    mail.value_or(Value()), check.value_or(Value()), keep.value_or(Value()));
                  });
    // Here the flags become bool by a test for emptiness, not for truth: a Value that is not empty
    // sets the flag. The file has no default, unlike in EXPORT.
    names.routine("SYEXPORT", [](const QString& file, std::optional<Value> skipSent,
                                 std::optional<Value> withCodeLists, std::optional<QString> type) {
        SYEXPORT(file, !skipSent.value_or(Value()).isEmpty(), !withCodeLists.value_or(Value()).isEmpty(),
                 type.value_or(""));
    });
    names.routine("EXPSKCENA", &EXPSKCENA);
    names.routine("EXPORTCISL", [](std::optional<QString> file, std::optional<bool> withoutFrame) {
        return EXPORTCISL(file.value_or(""), withoutFrame.value_or(false));
    });
    names.routine("IMPORTCISL", &IMPORTCISL);
    // EXPORTCISL above hands its answer back to the caller; this one gives none.
    names.routine("EXPORTSTAVU", [](std::optional<QString> file, std::optional<bool> append) {
        EXPORTSTAVU(file.value_or(""), append.value_or(false));
    });
    // After the rules, which clear every hook as they bind.
    rules::setAfterWrite(journalChange);
    names.routine("EXPDENIK", [](std::optional<QString> file, std::optional<bool> withCodeLists) {
        EXPDENIK(file.value_or(""), withCodeLists.value_or(false));
    });
    // Called without arguments, it asks for the file, writes to the default log, and neither
    // confirms nor tests the stock.
    names.routine("IMPDENIK", [](std::optional<QString> file, std::optional<QString> log,
                                 std::optional<bool> confirm, std::optional<bool> testStock) {
        IMPDENIK(file.value_or(""), log.value_or(""), confirm.value_or(false), testStock.value_or(false));
    });
    names.routine("IMPPOTVRZENI", [](std::optional<QString> file) { IMPPOTVRZENI(file.value_or("")); });
    names.routine("doklexp", [](const QString& document, std::optional<QString> kind) {
        doklexp(document, kind.value_or(""));
    });
}

} // namespace tavelorn
