#include "trade/invoices/issued_invoice.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/checks/chain_checks.h"
#include "documents/checks/document_vat.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/items/quick_entry_fields.h"
#include "documents/filling/item_target.h"
#include "documents/framework/item_operations.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "pricing/lines/volume_discount.h"
#include "trade/common/invoice_saving.h"
#include "ui/combos/novecombo.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr int defaultGap = 14;

/// The new invoice's row gets its variable symbol in the transaction that inserts it.
void giveVariableSymbol(EditedDocument& document, SaveOutcome& outcome) {
    Record& header = document.header();
    if (!outcome.isNew || !header[sypohb::vsymbol].isEmpty())
        return;
    header.set(sypohb::vsymbol, variableSymbolFor(document));
    Cursor headers = openHeaders(document.unit());
    if (headers.seek(document.number()))
        header = MainEdit(headers, header, WriteContext(document.unit()));
}

} // namespace

QString variableSymbolFor(const EditedDocument& document) {
    if (const QString function = document.unit().row()[syjedn::vyrnofce].trimmed(); !function.isEmpty()) {
        // The function may build the symbol from the visible number that the header was given.
        const Scope lent{{"cislodokl", document.header()[sypohb::cislodokl]}};
        const Value made = registry().call(function);
        if (!made.isEmpty() && !made.text().trimmed().isEmpty())
            return made.text().trimmed();
    }
    return document.number().padded().mid(2, 10);
}

int checkTaxDateGap(EditedDocument& document) {
    const Record& header = document.header();
    const RightPlace place = placeOf(document.unit());
    const Date taxDate = header[sypohb::phdat];
    // An empty date is no date long before the issue: the save left it empty only where a right lets it
    // stay so, and the header check has said whether it may.
    if (taxDate.isEmpty())
        return 0;
    const int set = IsprisNumber("PHVYSTDAT", {.module = document.unit().module()}).toInt();
    const int gap = set == 0 ? defaultGap : set;
    if (!(taxDate < header[sypohb::vystdat] - gap))
        return 0;
    if (Ispris("PHVYSTBLOK", place)) {
        const bool accepted = Chyba("ULOZENI", 34);
        return accepted ? 0 : -1;
    }
    Chyba("DOKLAD", 20);
    return -1;
}

DocumentSaving fvdoklad01::invoiceSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    saving.checks.insert(saving.checks.begin(),
                         {{"KONTRDOPR", &KONTRDOPR}, {"KONTRDOKLSLEV", &checkVolumeDiscount}});
    saving.addCheckAfter("kontrdoklad", {"datumplneni", &checkTaxDateGap});
    saving.addInTransactionAfter("kontace", {"vsymbol", &giveVariableSymbol});
    addInvoiceSteps(saving, {"B"}, sypohb::phdat);
    // Item lines would be posted with no date; the invoice is posted once it has one.
    saving.postsLater = [](const EditedDocument& document) {
        return document.header()[sypohb::phdat].isEmpty() && Ispris("NEUCTDOBR", placeOf(document.unit()));
    };
    return saving;
}

// The window

fvdoklad01::fvdoklad01(const DocumentCall& call) : TradeDocument(call) {
    zobrakci = true;
    method("naplndoklad", [this](const QString& source) { naplndoklad(DocumentNumber(source)); });
}

Layout fvdoklad01::headerPages() {
    return Column{
        mainFields(),
        Pages{Page{"P\\<látce", payerPage()}, Page{"Příjem\\<ce", recipientPage()},
              Page{"Plat\\<ba", paymentPage()}, Page{"\\<Ostatní", otherPage()}, quickEntryPage()}
            .named("strany"),
    };
}

/// The pop-ups whose rows act on the invoice: FVAKCE in viewing mode, FAKPREB to take items over while
/// editing.
Layout fvdoklad01::actions() {
    return linksAndTakeOver();
}

void fvdoklad01::akce() {
    showActions("FVAKCE");
}

bool fvdoklad01::offersAction() const {
    return zobrakci && hasPopup("FVAKCE");
}

Layout fvdoklad01::mainFields() {
    // The accounts that may be posted to by hand and whose open items are this unit's documents.
    const QString module = unit().module(), number = unit().number();
    Control& account = field<novecombo>("ucetno")
                           .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
                           .only([module, number](const Record& row) {
                               return (row[uctype::rmd] || row[uctype::rdal]) &&
                                      row[uctype::modul] == module && row[uctype::jednno] == number;
                           })
                           .isupper()
                           .toolTip("Číslo účtu")
                           .enabled([this] { return editace(); })
                           .visible([this] { return may("JINYUCET"); });
    return datesAndComment("Dat.usk.zd.plnění", account);
}

Layout fvdoklad01::payerPage() {
    // Two columns, so that the window keeps room for its items at 768 pixels.
    return Row{partnerBlock({}).stretch(3), contactBlock({}).stretch(2)};
}

Layout fvdoklad01::recipientPage() {
    return Row{addressBlock().stretch(3), transportBlock({}).stretch(2)};
}

Layout fvdoklad01::paymentPage() {
    return Form{
        {"Typ pl\\<atby", headerField("platba", "dokplatba"), "\\<Datum splatnosti",
         headerField("spldat", "dokspldat")},
        paymentAmounts(),
        {"Variabilní symbol", headerField("vsymbol")},
        {"Hrazeno na účet", bankAccountRow()},
        {"Banka", bankModuleField(), bankUnitField(), field("popsest").readOnly()},
        {headerButton<dokskla>("skal").visible([this] { return may("SPLKAL"); })},
    };
}

void fvdoklad01::nactinova() {
    basedoklad::nactinova();
    // A credit note keeps the bank, currency and rate of its invoice under NEMENKURZ.
    if (document().creditNote && Ispris("NEMENKURZ", {.module = unit().module()}))
        return;
    applyBankUnit();
}

Layout fvdoklad01::otherPage() {
    const PickerControls picker = payingDocumentPicker();
    return Row{
        originFields().add(Row{"Úhrada z dokladu: modul", picker.modul, "Jednotka", picker.jednotka}),
        Form{
            {"Doplňkový doklad", headerField("fdoklad")},
            {"Dokladová sleva",
             headerField("slevproc", "dokslevproc").visible([this] { return !may("NEZOBRSL"); })},
            {field<CheckBox>("prrozl").caption("Zaokrouhlit doklad").enabled([this] { return editace(); })},
            {"",
             Row{headerButton<dokprepcastku>("prepcastku"),
                 headerButton<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis")}},
            {"Partner", picker.partner, "Doklad", picker.doklad},
        },
    };
}

} // namespace tavelorn
