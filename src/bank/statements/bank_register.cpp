#include "bank/statements/bank_register.h"

#include "accounting/documents/statement_import.h"
#include "bank/orders/due_documents.h"
#include "bank/orders/order_saving.h"
#include "bank/payment_order_export.h"
#include "bank/statements/bank_line_posting.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

constexpr auto CB_NOVYBP = "\\<Nový příkaz";
constexpr auto CB_ZRUSBP = "\\<Zrušit příkaz";
constexpr auto CB_EXPORTBP = "\\<Export do banky";

} // namespace

evubmodul::evubmodul(const QString& name, const QString& module, const QString& unit)
    : evumodul(name, module, unit) {
    method("ulozakce",
           [this](const QString& doklad) { return pairBankLine(this->unit(), DocumentNumber(doklad)); });
    method("kontroluj_uhrady",
           [this](const QString& prefix) {
               // Pairing again posts the lines, so it asks the right that posting asks.
               if (!mayPost)
                   return Chyba("UCKONT", 53), false;
               return pairUnsettledLines(this->unit(), prefix);
           });
}

Layout evubmodul::newButtons() {
    return newDocumentButton(CB_NOVYBP);
}

Layout evubmodul::actions() {
    return Row{button("kontuj", CB_ZRUSBP, [this] { cancelSelected(); }).icon("edit-delete").enabled([this] {
                   return mayPost;
               }),
               importButton("Import bankovních příkazů"),
               button("bankexport", CB_EXPORTBP, [this] { exportPaymentOrders(unit(), doklady()); })
                   .icon("document-export")
                   .toolTip("Uložení příkazů do souboru pro banku")
                   .visible(registry().hasClass("mainexport"))};
}

/// "ANO" names the posting import of accounting documents, which is no routine of this register's.
bool evubmodul::offersImport() const {
    const QString routine = unit().row()[syjedn::import].trimmed();
    return !routine.isEmpty() && upper(routine) != u"ANO";
}

/// The orders made from what is due come from the firm's own documents, not from a file.
bool evubmodul::importReadsFile(const QString& routine) const {
    return upper(routine.trimmed()) != u"GENERUJ_BP";
}

bool evubmodul::kontrimport(DocumentImport& import) {
    return checkPaymentOrders(import);
}

/// Each line is written as any imported row and then, in the same transaction, paired with what it pays;
/// the unit's date of the last statement stays, since a line of orders is no statement. An order made from
/// a due document was offered the rest as it was read, and is refused when another user has ordered the
/// document since.
DocumentSaving evubmodul::importSaving() const {
    DocumentSaving saving = importedRowSaving();
    if (makesDueOrders(unit()))
        saving.inTransaction.insert(saving.inTransaction.begin(), newPaymentRefusal());
    saving.addInTransactionAfter("kontace", {"ulozakce", [](EditedDocument& document, SaveOutcome&) {
                                                 pairBankLine(document.unit(), document.number());
                                             }});
    return saving;
}

void evubmodul::cancelSelected() {
    if (cancelBankLine(unit(), selected())) {
        nastavsql();
        refresh();
    }
}

std::vector<LinkedPage> evubmodul::pages() {
    return pageList(
        ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"),
        ledgerPage("Platby", "SALDONO", "UCETNO + SALDO = reg_platba", "&.PRICINA, &.DATUM", "04"));
}

/// The payments page shows the lines on the selected line's account in its name.
Formula evubmodul::restriction(const LinkedPage& page) const {
    const Formula own = evumodul::restriction(page);
    return page.name == "platby" ? paymentsRestriction(own) : own;
}

} // namespace tavelorn
