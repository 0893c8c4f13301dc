/*
 * Runs the window of an accounting document and its two imports of postings: from a file through
 * an import function, or by copying the journal lines of another document. Both fill a working
 * copy, check it against the stored header and insert it only if the check passes. Outside editing
 * an import runs at once. During editing the source, its kind and the sign wait in members until
 * the step added by `saving()` runs them in the save's transaction.
 */
#include "accounting/documents/accounting_document.h"

#include "accounting/documents/posting_import.h"
#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/document_choice_window.h"
#include "documents/posting/posting_window.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr int purposeMissing = 13; ///< ULOZENI 13
constexpr int importFailed = 22;   ///< IMPORT 22

} // namespace

uddoklad01::uddoklad01(const DocumentCall& call) : basedoklad(call), impfunkce("UDIMPRON") {
    zobrakci = true;
    property("impvyraz", impvyraz);
    property("impfunkce", impfunkce);
    method("impvyber", [this](const QString& function) { impvyber(function); });
    method("importkont", [this](bool reversed) { importkont(reversed); });
    method("importdoklkont", [this](bool reversed) { importdoklkont(reversed); });
}

CheckResult checkPurpose(EditedDocument& document) {
    return document.header()[sypohb::prkod].isEmpty() ? purposeMissing : 0;
}

DocumentSaving uddoklad01::accountingSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Only the body of the standard check is replaced. It keeps its name and place in the order,
    // so the purpose check can be put right after it by that name.
    for (DocumentCheck& check : saving.checks)
        if (check.name == "kontrdoklad")
            check.run = [](EditedDocument& document) {
                document.povprkod =
                    false; // the purpose code stands where a partner would, and has its own check
                return kontrdoklad(document);
            };
    saving.addCheckAfter("kontrdoklad", {"ucel", &checkPurpose});
    return saving;
}

Control& uddoklad01::rateField(std::function<bool()> foreign) {
    Control& rate = headerControl("kurzmn", "dokkurzmn");
    // The header control need not be a text box, so the mask is set only where it is one; the
    // visibility applies to either kind.
    if (auto* box = dynamic_cast<TextBox*>(&rate))
        box->mask("99999999.999");
    rate.setVisible(std::move(foreign));
    return rate;
}

Layout uddoklad01::headerPages() {
    // `hasDocument()` comes first so that the record is not read while there is no document; the
    // sums below take the same care and show zero then.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    const auto posted = [this](const QString& name, Field<Decimal> sum) -> Control& {
        return computed(name, [this, sum]() -> Value { return hasDocument() ? record()[sum] : Decimal(); })
            .mask("999 999 999.99");
    };
    return Form{
        {"Kód úč\\<elu", headerField("prkod"), "\\<Datum plnění", headerField("phdat", "dokphdat")},
        {"\\<Popis", headerField("popis").stretch(1)},
        {"Zodpovídá", headerField("zodpoved")},
        {"Dokladová \\<měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně", rateField(foreign)},
        {"Zaúčtováno na Má dáti", posted("mdcastka", sypohb::mdcastka), "Zaúčtováno na Dal",
         posted("dalcastka", sypohb::dalcastka)},
        {"Zbývá zaúčtovat", posted("nevyrov", sypohb::nevyrov)},
    };
}

Layout uddoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.setVisible([this] { return !editace(); });
    return Row{links, button("import", "\\<Import", [this] { showImports(); }).visible([this] {
                   return !unit().row()[syjedn::import].trimmed().isEmpty() && hasPopup("UDIMPORT");
               })};
}

void uddoklad01::nactinova() {
    // A source still waiting belongs to the document being left. If it stayed, the next save would
    // import it into another document.
    impvyraz.clear();
    basedoklad::nactinova();
}

void uddoklad01::nactidata() {
    impvyraz.clear();
    basedoklad::nactidata();
}

void uddoklad01::showImports() {
    // The import methods ask for a source only when `impvyraz` is empty, so an old one is dropped
    // before the menu offers a new choice.
    impvyraz.clear();
    // The variable `gUdBase` carries this window's public name while `showPopup` runs.
    const Scope lent{{"gUdBase", publicName()}};
    showPopup("UDIMPORT");
}

void uddoklad01::importdoklkont(bool inotocznam) {
    // A source set beforehand through the `impvyraz` property is used without asking. If the
    // chooser gives nothing, the source stays empty and no import follows.
    if (impvyraz.isEmpty())
        impvyraz = chosenSource().text().trimmed();
    fromDocument_ = true;
    reversed_ = inotocznam;
    if (!impvyraz.isEmpty() && !editace())
        runDocumentImport(inotocznam);
}

DocumentNumber uddoklad01::chosenSource() {
    // The chooser starts at this window's own module and unit, and only there.
    Record& header = document().header();
    const DocumentNumber source = header[sypohb::odoklad];
    // The field is changed only for the time of the choice: module UD and unit 01 give the
    // starting value UD01. The guard puts the former value back on every way out, an exception
    // included, so the document does not keep it.
    header.set(sypohb::odoklad, DocumentNumber(unit().module() + unit().number()));
    const auto restore = qScopeGuard([&] { header.set(sypohb::odoklad, source); });
    return Window::create<impdokl>("doklcislo",
                                   DocumentChoiceCall{.type = "UD", .target = &document(), .blocked = true})
        ->vratdoklad();
}

void uddoklad01::runDocumentImport(bool reversed) {
    const Unit& sets = document().unit();
    const DocumentNumber chosen(impvyraz);
    Cursor copy = importCopy(sets);
    Cursor journal = sets.open(uckohb::table, "doklad");
    // A cancelled line carries its document's number in lower case.
    for (const QString& prefix : {chosen.text(), chosen.text().toLower()})
        for (const Record& line : journal.startingWith(Prefix{prefix}).records())
            copy.insert(copy.newRecord().copyFrom(line));
    // The number is already held in `chosen`, so the source can be cleared before the checks; an
    // import that fails below is then not repeated by the next save.
    impvyraz.clear();
    fromDocument_ = false;
    // This may run inside the transaction of a save, so the message waits until an open
    // transaction has ended and does not hold it up for the user's answer.
    const MessageOptions afterwards{.afterTransaction = Transaction::anyOpen()};
    Cursor headers = openHeaders(sets);
    // The lines are inserted only into a document whose header is stored; without one the import
    // ends with no message.
    if (!headers.seek(document().number()))
        return;
    if (kontrkont(sets, copy, headers.record()) != 0)
        return void(Chyba("IMPORT", importFailed, afterwards));
    insertImported(sets, copy, reversed, "Ukládám importovaný doklad");
}

// Chooses the import function and starts the file import with the signs unchanged. A blank name
// ends in `importkont`, which does nothing without a function.
void uddoklad01::impvyber(const QString& infunkce) {
    impfunkce = infunkce.trimmed();
    importkont(false);
}

void uddoklad01::importkont(bool inotocznam) {
    if (impfunkce.isEmpty())
        return;
    fromDocument_ = false;
    reversed_ = inotocznam;
    if (impvyraz.isEmpty()) {
        const QString folder = asFolder(userRow()[sylusk::pathimp].trimmed());
        // A cancelled prompt gives an empty path, and the test below then skips the import.
        impvyraz = prompter().askPath({.title = "Import zaúčtování", .path = folder}).value_or(QString());
    }
    if (!impvyraz.isEmpty() && !editace())
        runImport(inotocznam);
}

void uddoklad01::runImport(bool reversed) {
    const Unit& sets = document().unit();
    Cursor copy = importCopy(sets);
    // Functions called through the registry get only the path as an argument, so this variable
    // gives them the name of the working table. It has to stay in scope until the call has
    // returned.
    const Scope current{{"ImpKohb", copy.tableName()}};
    // The result is 0 on success; any other value is used as the number of the IMPORT message, and
    // nothing is inserted.
    const int read =
        impfunkce == "UDIMPRON" ? UDIMPRON(impvyraz, copy) : registry().call(impfunkce, {impvyraz}).as<int>();
    const MessageOptions afterwards{.afterTransaction = Transaction::anyOpen()};
    if (read != 0)
        return void(Chyba("IMPORT", read, afterwards));
    Cursor headers = openHeaders(sets);
    if (!headers.seek(document().number()))
        return;
    if (kontrkont(sets, copy, headers.record()) != 0)
        return void(Chyba("IMPORT", importFailed, afterwards));
    insertImported(sets, copy, reversed);
    impvyraz.clear();
}

void uddoklad01::akce() {
    // The button is in sight for users without the right too, so the right is asked where the window opens.
    if (mayAct())
        KontDokl(document().number(), publicName());
}

DocumentSaving uddoklad01::saving() const {
    DocumentSaving saving = accountingSaving();
    // A file chosen while the document was edited is read once the document has its number.
    auto* self = const_cast<uddoklad01*>(this);
    // The step comes after `kontace` and does nothing when no source waits. `fromDocument_`
    // decides how `impvyraz` is read: as a document number or as a file path.
    saving.addInTransactionAfter("kontace", {"import", [self](EditedDocument&, SaveOutcome&) {
                                                 if (self->impvyraz.isEmpty())
                                                     return;
                                                 if (self->fromDocument_)
                                                     self->runDocumentImport(self->reversed_);
                                                 else if (!self->impfunkce.isEmpty())
                                                     self->runImport(self->reversed_);
                                             }});
    return saving;
}

// A user without the right to post sees the button greyed, as on the other documents, rather than missing.
bool uddoklad01::mayAct() const {
    return Ispris("KONTUJ", placeOf(unit()));
}

} // namespace tavelorn
