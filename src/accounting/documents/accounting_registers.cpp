/*
 * Adapts the document registers to accounting. In a bank unit the import reads account statements,
 * with a check, saving and messages of their own; other units keep the behaviour of the base
 * class. The outcome of a statement import passes through `saved_` from `ulozimport` to
 * `importEnded`. Each register also shows a page of ledger lines for the selected document and
 * puts its number in the caption.
 */
#include "accounting/documents/accounting_registers.h"

#include "accounting/documents/statement_import.h"
#include "accounting/documents/statement_pairing.h"
#include "documents/fields/header/header_context.h"
#include "documents/saving/item_kind.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

/// The page of a grid names the selected document.
void namePage(Window& window, const QString& grid, const QString& caption, const DocumentNumber& document) {
    // A window without this grid, or a grid without a parent, is passed over.
    if (Control* rows = window.find(grid); rows && rows->parent())
        rows->parent()->setCaption(caption + document.text());
}

} // namespace

evumodul::evumodul(const QString& name, const QString& module, const QString& unit)
    : StockDocumentRegister(name, module, unit) {
    // Without the right, the comma expression reports error 53 and then returns false, so no
    // pairing is started.
    method("kontroluj_uhrady",
           [this](const QString& prefix) {
               // Pairing again posts the lines, so it asks the right that posting asks.
               if (!mayPost)
                   return Chyba("UCKONT", 53), false;
               return kontroluj_uhrady(this->unit(), prefix);
           });
}

Layout evumodul::actions() {
    return Row{postingButton(), importButton("Import bankovního výpisu ze souboru")};
}

Button& evumodul::importButton(const QString& toolTip) {
    // The import setting is read at the click and not kept from the time when the button was
    // built.
    return button("import", "\\<Import", [this] { importdokl(freshUnitRow(unit())[syjedn::import]); })
        .icon("document-import")
        .toolTip(toolTip)
        .visible([this] { return offersImport(); });
}

bool evumodul::isBank() const {
    return unit().moduleRow()[symods::typm] == u"B";
}

bool evumodul::importsStatements() const {
    const QString routine = unit().row()[syjedn::import].trimmed();
    // A bank unit imports statements only if the setting names a routine. ANO, in upper or lower
    // case, does not count as a name, and neither does a blank value.
    return isBank() && !routine.isEmpty() && upper(routine) != u"ANO";
}

bool evumodul::kontrimport(DocumentImport& import) {
    return isBank() ? checkStatement(import) : StockDocumentRegister::kontrimport(import);
}

/// A statement file that was read and gave no line is said so, since a damaged file must not look like a
/// quiet day.
void evumodul::importedNothing(DocumentImport& import) {
    if (isBank())
        tellNoStatementLines();
    else
        StockDocumentRegister::importedNothing(import);
}

void evumodul::ulozimport(DocumentImport& import) {
    // The result is only stored here, because the progress display is still open; `importEnded`
    // tells it later.
    if (isBank())
        saved_ = saveStatement(import);
    else
        StockDocumentRegister::ulozimport(import);
}

void evumodul::importEnded(DocumentImport& import) {
    import.endProgress();
    // The exchange empties `saved_` as it reads it, so a later import that saves nothing does not
    // report this result again.
    if (const std::optional<SavedStatement> saved = std::exchange(saved_, std::nullopt))
        tellSavedStatement(*saved);
}

DocumentSaving evumodul::importSaving() const {
    return isBank() ? statementSaving() : StockDocumentRegister::importSaving();
}

std::vector<LinkedPage> evumodul::pages() {
    return pageList(ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"));
}

void evumodul::aktnadpis() {
    StockDocumentRegister::aktnadpis();
    // The caption is rebuilt from the fixed text each time, so document numbers do not pile up in
    // it.
    namePage(*this, "kontace", "Kontace dokladu ", linked());
}

void evusmodul::aktnadpis() {
    StockDocumentRegister::aktnadpis();
    namePage(*this, "platby", "Platby dokladu ", linked());
}

std::vector<LinkedPage> evusmodul::pages() {
    // The condition compares account and document as one joined text, so both sides need the
    // account at the same width.
    return pageList(ledgerPage("Platby", "SALDONO", "UCETNO + SALDO == reg_ucet + reg_doklad",
                               "&.PRICINA, &.DATUM", "04"));
}

Formula evusmodul::restriction(const LinkedPage& page) const {
    const DocumentNumber number = linked();
    Cursor header = openHeaders(unit());
    // With no document selected, or no header found for it, the account is empty and the page gets
    // a blank one.
    const QString account = !number.isEmpty() && header.seek(number) ? header[sypohb::ucetno] : QString();
    // The account is filled up to 10 characters before it is joined: 321 takes three places and
    // seven blanks follow. Unpadded, the document number would begin too early and match no line.
    return evsmodul::restriction(page).with("reg_ucet", padded(account, 10));
}

} // namespace tavelorn
