/*
 * Sets up the window of a received invoice and the checks and steps by which it is saved. The
 * pages edit the header record, and some handlers derive one header field from another, such as
 * the due date from the supplier's date. Two fields on the page "Ostatní" reach past the header:
 * the cost total and the location are carried into the items, after which the items and the window
 * are shown anew. The test of the supplier's number serves both the window and the save, so a save
 * without a window keeps the same rule.
 */
#include "trade/invoices/received_invoice.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/header_dates.h"
#include "documents/fields/header/numbers.h"
#include "documents/framework/due_date.h"
#include "documents/posting/cost_items.h"
#include "handles/skjelo.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "handles/ucplat.h"
#include "platform/forms/prompter.h"
#include "trade/common/invoice_saving.h"
#include "trade/common/stock_locations.h"
#include "trade/invoices/received_invoice_costs.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The digits of the supplier's number, in their order, as a variable symbol.
QString digitsOf(const QString& number) {
    // "FA-2023/0045" gives "20230045". A longer number keeps its first ten digits, the most a
    // Czech variable symbol can hold, and one without digits gives an empty text.
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits.left(10);
}

} // namespace

int checkSupplierNumber(EditedDocument& document) {
    const Record& header = document.header();
    // Passes while the number or the partner is missing, as there is nothing to compare yet.
    if (header[sypohb::doklno].isEmpty() || header[sypohb::prkod].isEmpty())
        return 0;
    if (const std::optional<DocumentNumber> other = samePartnersNumber(document, header[sypohb::doklno])) {
        tellDuplicate(*other);
        return -1;
    }
    return 0;
}

DocumentSaving fpdoklad01::invoiceSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Each addition names the entry it follows, so the place of these checks and steps depends on
    // those names staying as they are.
    saving.addCheckAfter("KONTRSC", {"doklno", &checkSupplierNumber});
    addInvoiceSteps(saving, {"B", "G"}, sypohb::vystdat);
    saving.addStepAfter("saldazdroju", {"vyrobniprikazy", [](EditedDocument& document, SaveOutcome&) {
                                            KOHB_ZAPIS_PZHB_POL(document.unit(), document.number());
                                        }});
    saving.addStepAfter("datumkontace", {"nakupniceny", &updatePurchasePrices});
    return saving;
}

// The window

fpdoklad01::fpdoklad01(const DocumentCall& call) : TradeDocument(call) {
    // One half of the condition in offersAction; the other is the popup FPAKCE.
    zobrakci = true;
    method("naplndoklad", [this](const QString& source) { naplndoklad(DocumentNumber(source)); });
}

Layout fpdoklad01::headerPages() {
    // Entering the payment page in editing mode turns an unset account form into 1, so the form
    // gets into the header even when no bank is chosen.
    return Column{
        datesAndComment("Dat.usk. zd. plnění"),
        Pages{Page{"Dodavate\\<l", supplierPage()},
              Page{"Plat\\<ba", paymentPage()}.entered([this] { takeDomesticAccount(); }),
              Page{"Pří\\<jemce", recipientPage()}, Page{"\\<Ostatní", otherPage()}, quickEntryPage()}
            .named("strany"),
    };
}

// A supplier's credit note comes with a number and a date of its own, not those of the invoice it corrects.
void fpdoklad01::nactinova() {
    // The base call comes first, so nothing it puts into the record can bring the two cleared
    // values back.
    basedoklad::nactinova();
    if (document().creditNote)
        record().set(sypohb::doklno, QString()).set(sypohb::dokldat, Date());
}

/// FPAKCE in viewing mode, FAKPREB to take items over while editing.
Layout fpdoklad01::actions() {
    return linksAndTakeOver();
}

void fpdoklad01::akce() {
    showActions("FPAKCE");
}

bool fpdoklad01::offersAction() const {
    return zobrakci && hasPopup("FPAKCE");
}

Layout fpdoklad01::supplierPage() {
    // The number is tested again when the partner is taken, because the same number may be free
    // for one supplier and used for another.
    const PartnerTexts texts{.partner = "\\<Dodavatel",
                             .partnerDocument = "Dodavat\\<elská faktura",
                             .person = "Vyřizoval",
                             .responsible = "Nákupce",
                             .email = false,
                             .countryAlways = true,
                             .duplicateTest = true,
                             .partnerTaken = [this] { return Verdict(checkSupplierNumber(document()) == 0); },
                             .numberTaken = [this] { return takeSupplierNumber(); },
                             .dateTaken = [this] { return takeSupplierDate(); }};
    return Row{partnerBlock(texts).stretch(3), contactBlock(texts).stretch(2)};
}

Verdict fpdoklad01::takeSupplierNumber() {
    Record& header = record();
    // A symbol already present is kept, so a later correction of the supplier's number does not
    // change it.
    if (header[sypohb::vsymbol].isEmpty())
        header.set(sypohb::vsymbol, digitsOf(header[sypohb::doklno]));
    return true;
}

// The supplier's date starts the supplier's term, unless the user keeps the due date (SPLODVYST).
Verdict fpdoklad01::takeSupplierDate() {
    Record& header = record();
    // Without a supplier's date the due date stays as it was.
    if (may("SPLODVYST") || header[sypohb::dokldat].isEmpty())
        return true;
    header.set(sypohb::spldat, dueDateFrom(document(), header[sypohb::dokldat]));
    return true;
}

Layout fpdoklad01::paymentPage() {
    const auto editing = [this] { return editace(); };
    // The two conditions are opposites, so either the three account parts or znazev can be seen,
    // never both.
    const auto domestic = [this] { return domesticAccount(); };
    const auto foreign = [this] { return !domesticAccount(); };
    Control& payment = headerControl("platba", "dokplatba");
    payment.handlers.valid = [this] { return takePaymentType(); };
    Control& bank =
        field<ComboBox>("bakod")
            .items([this] {
                return Items::of(unit().open(ucbank::table, "bakod"), {ucbank::bakod, ucbank::nazev});
            })
            .clearable()
            .enabled(editing)
            .valid([this] {
                // The bank's butyp becomes the account form. If it is 0, takeDomesticAccount makes
                // it 1, which is why that call comes after the bank was read; the refresh then
                // switches the fields. With butyp 2 the form is 2 and znazev replaces the three
                // parts. An empty or unknown bank leaves a form set earlier.
                Cursor banks = unit().open(ucbank::table, "bakod");
                if (!record()[sypohb::bakod].isEmpty() && banks.seek(record()[sypohb::bakod]))
                    record().set(sypohb::lident, banks[ucbank::butyp]);
                takeDomesticAccount();
                refresh();
                return Verdict(true);
            });
    return Form{
        {"Typ pl\\<atby", payment, "Pr\\<iorita platby",
         field<Spinner>("priorita").range(0, 9).enabled(editing)},
        {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
        paymentAmounts(),
        {"Číslo úč\\<tu",
         Row{field("cucet1").leadingZeros().enabled(editing).visible(domestic),
             field("cucet2").leadingZeros().enabled(editing).visible(domestic),
             field("cucet3").leadingZeros().enabled(editing).visible(domestic),
             headerField("znazev").visible(foreign)},
         "Banka", Row{bank, computed("nazevbanky", [this] { return bankName(); })}},
        {"Varia\\<bilní s.", headerField("vsymbol"), "Konstantní s.", headerField("ksymbol"), "Specifický s.",
         headerField("ssymbol")},
    };
}

Value fpdoklad01::bankName() {
    // No document, an empty code and an unknown code all give an empty text.
    if (!hasDocument() || record()[sypohb::bakod].isEmpty())
        return QString();
    Cursor banks = unit().open(ucbank::table, "bakod");
    return banks.seek(record()[sypohb::bakod]) ? Value(QString(banks[ucbank::nazev]).trimmed())
                                               : Value(QString());
}

// An account of no form given is a domestic one.
void fpdoklad01::takeDomesticAccount() {
    // Viewing must not change the record; domesticAccount therefore reads 0 the same as 1.
    if (editace() && record()[sypohb::lident] == 0)
        record().set(sypohb::lident, 1);
}

bool fpdoklad01::domesticAccount() {
    if (!hasDocument())
        return true;
    const int form = record()[sypohb::lident];
    return form == 0 || form == 1;
}

// A payment type may bring the priority with which it is paid.
Verdict fpdoklad01::takePaymentType() {
    Cursor types = unit().open(ucplat::table, "platba");
    // An unknown type, or one without nastpri, leaves the priority as entered; a type with it
    // overwrites even a typed one.
    if (types.seek(record()[sypohb::platba]) && types[ucplat::nastpri])
        record().set(sypohb::priorita, types[ucplat::priorita]);
    return true;
}

Layout fpdoklad01::recipientPage() {
    return Row{addressBlock().stretch(3),
               transportBlock({.reference = "\\<JCD", .charge = false, .priority = false}).stretch(2)};
}

Layout fpdoklad01::otherPage() {
    const PickerControls picker = payingDocumentPicker();
    const Layout columns = Row{
        originFields(),
        Form{
            {"Doplňkový doklad", headerField("fdoklad"),
             headerButton<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis")},
            {"Dokladová sleva",
             headerField("slevproc", "dokslevproc").visible([this] { return !may("NEZOBRSL"); })},
            {"Souhrnná výše doprovodných nákladů", costsField()},
            {"Skladová \\<lokace", locationField()},
        },
    };
    // The four parts of the paying document read as one line.
    return Column{columns, Form{{"Úhrada z dokladu: modul", picker.modul, "Jednotka", picker.jednotka,
                                 "Partner", picker.partner, "Doklad", picker.doklad}}};
}

// The total shows what the items carry, and a total typed in editing mode is spread over them.
Control& fpdoklad01::costsField() {
    TextBox& costs = make<TextBox>().named("sdn");
    Binding binding;
    binding.read = [this]() -> std::optional<Value> {
        // Until takeCosts has run, the field must show what was typed, as the items still carry
        // the old costs.
        if (typedCosts_)
            return *typedCosts_;
        if (!hasDocument())
            return Value(Decimal());
        // While editing, a clone is summed, so that the walk through the items does not move the
        // cursor of the working copy.
        return Value(spreadCosts(editace() ? document().items().clone() : document().storedItems()));
    };
    // Only remembers the value; the items change in takeCosts.
    binding.write = [this](const Value& value) { typedCosts_ = value; };
    costs.bind(std::move(binding));
    return costs.decimals(2)
        .mask("999999999.99")
        .enabled([this] { return editace(); })
        .validIfModified([this] { return takeCosts(); })
        .left([this] { typedCosts_.reset(); });
}

Verdict fpdoklad01::takeCosts() {
    // Read before the reset, after which the field takes its total from the items again.
    const Decimal total = typedCosts_ ? typedCosts_->as<Decimal>() : Decimal();
    typedCosts_.reset();
    bool spread = false;
    {
        // The inner block ends before the error message below, so the notice is gone by then; the
        // guard clears it also when the spreading throws.
        prompter().notify(messageText("SYSTEM", 5));
        const auto notice = qScopeGuard([] { prompter().clearNotice(); });
        spread = spreadCosts(document(), total);
    }
    // The user may leave the field even so: a failed spreading has changed no item, and the redraw
    // brings the old total back.
    if (!spread)
        Chyba("DOKLAD", 16);
    showItems();
    refresh();
    return true;
}

/// All received goods go to one location, among the open ones that the user may use (LOKPRIST).
Control& fpdoklad01::locationField() {
    return field<ComboBox>("zlokace")
        .items([this] {
            Cursor locations = unit().open(skjelo::table, "lokace");
            locations.setTest(usableLocation(unit()));
            return Items::of(locations, {skjelo::lokace, skjelo::loknazev});
        })
        .width(12)
        .visible([this] { return may("ZMENLOKACI"); })
        .enabled([this] { return editace(); })
        .validIfModified([this] {
            const QString location = record()[sypohb::zlokace];
            // An empty choice leaves the locations of the items as they are.
            if (!location.isEmpty()) {
                receiveAt(document(), location);
                showItems();
                refresh();
            }
            return Verdict(true);
        });
}

} // namespace tavelorn
