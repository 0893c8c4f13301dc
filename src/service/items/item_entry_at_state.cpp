#include "service/items/item_entry_at_state.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/checks/serial_numbers.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/dialogs/save_errors.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

/// The item windows of service documents.
const QString polclass = "SZPOL";

/// A check's answer that lets the items pass: 0 or nothing.
bool passes(const Value& answer) {
    return answer.isEmpty();
}

} // namespace

std::optional<bool> naplnpols::vratpols(const DocumentNumber& doklad, const QString& state) {
    // The unit's own check reaches the window by this name, which its code knows beforehand.
    const std::shared_ptr<naplnpols> window = Window::create<naplnpols>("stdoklad", doklad, state);
    if (!window)
        return std::nullopt;
    window->showModal();
    return window->provedeno();
}

naplnpols::naplnpols(const QString& name, const DocumentNumber& doklad, const QString& /*state*/)
    : ItemsAtState(name, doklad, polclass) {}

QString naplnpols::captionText() const {
    return "Zadání položek dokladu " + aktdokl_.text();
}

Layout naplnpols::layout() {
    const auto shown = [this](Field<QString> value, int width) -> Layout {
        return field(value).readOnly(true).width(width);
    };
    return Column{
        Form{
            {"Zařízení", shown(sypohb::kodsest, 15), shown(sypohb::popsest, 40)},
            {"S/N", shown(sypohb::vcislo, 32), "ID dokladu", field(sypohb::doklad).readOnly(true)},
            {"Zákazník", shown(sypohb::prkod, 10), shown(sypohb::nazev, 40)},
            {"Datum opravy", field(sypohb::phdat).readOnly(true), "Technik", shown(sypohb::zodpoved, 15)},
        },
        itemsGroup().stretch(1),
        Buttons{spacer(),
                button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save").shortcut("CTRL+S"),
                closeButton("konec", CB_KONEC).asCancel()},
    };
}

bool naplnpols::initmodul() {
    return readDocument();
}

int naplnpols::itemCount() {
    return document_->items().clone().all().count();
}

Value naplnpols::documentCheck() {
    const QString check = IsprisText("KKELMDOKL", placeOf(unit())).trimmed();
    return check.isEmpty() ? Value() : registry().call(check, {publicName()});
}

void naplnpols::uloz() {
    if (itemCount() == 0) {
        if (Ispris("JENPLNE", placeOf(unit()))) {
            Chyba("STAVY", 28);
            return;
        }
        // Nothing is entered at this state, and the user says so.
        if (!Chyba("STAVY", 29) || !passes(documentCheck()))
            return;
        provedeno_ = true;
        close();
        return;
    }
    Value refusal = KONTRSC(*document_, true);
    if (passes(refusal))
        refusal = documentCheck();
    if (!passes(refusal)) {
        Chyba("ULOZENI", refusal.as<int>());
        return;
    }
    store();
    provedeno_ = true;
    close();
}

void naplnpols::store() {
    Cursor& headers = this->headers();
    // The document has changed, and goes out again with its next export.
    if (headers.seek(aktdokl_)) {
        GuardedTransaction transaction(unit().firm());
        headers.update({{sypohb::pocopra, countedEdit(headers[sypohb::pocopra])}});
        transaction.commit();
    }
    const Scope lent{{"doklad", Value(aktdokl_)}};
    // Rows that fail are listed to the user by the save itself.
    document_->saveItems();
    chybawin::showUnseen(aktdokl_);
}

void registerItemEntryAtState(Registry& names) {
    names.objectClass("naplnpols", [](const QString& name, const QString& document, const QString& state) {
        return Window::createForName<naplnpols>(name, DocumentNumber(document.trimmed()), state);
    });
    // The state action's window, which lets the state change go on when no window comes into being.
    names.routine("VRATPOLS", [](const QString& document, const QString& state) {
        return naplnpols::vratpols(DocumentNumber(document.trimmed()), state).value_or(true);
    });
}

} // namespace tavelorn
