/*
 * Asks for the code of a set and adds that set's components to a document open in another window.
 * The document is known only by its window name, nadobj, and is looked up again at each step, so
 * every use must cope with it being gone. checkCode() tests the typed code, vyber() adds the rows
 * and refreshes the document window, and addComponents() does the adding and can be called without
 * this window's fields.
 */
#include "stock/assembly/set_code_window.h"

#include "core/messages.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/item_operations.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/fields.h"
#include "stock/assembly/set_components.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

bool inItemList(const Unit& unit, const QString& code) {
    // The code is sought in the item set that the document's unit uses, so the same code may be
    // known in one unit and not in another.
    Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
    return cards.seek(code);
}

/// Where the components of a transfer leave from, and where those of another document go.
QString locationOf(const EditedDocument& document) {
    const QString location = document.header()[sypohb::zlokace];
    // With ispres set the header's location is returned even when blank; otherwise a blank one is
    // replaced by the session's.
    if (document.unit().moduleRow()[symods::ispres] || !location.trimmed().isEmpty())
        return location;
    return session().gsklokace;
}

} // namespace

improzklkod::improzklkod(const QString& name, const QString& documentWindow)
    : mainform("Výběr kódu", name), nadobj(documentWindow) {
    method("vratkod", [this] { vratkod(); });
}

bool improzklkod::init() {
    // Without the document there is nothing to add to.
    return documentOf(nadobj) != nullptr && mainform::init();
}

Layout improzklkod::layout() {
    return Column{
        Form{{"Zadejte kód sestavy",
              Row{field("kod", kod).upper().length(15).valid([this] { return checkCode(); }),
                  button("command1", "...",
                         [this] {
                             if (Control* code = find("kod"))
                                 code->setFocus();
                             showList("Číselník zásob", kod);
                         })}}},
        Buttons{spacer(), button("vyber", "\\<Vyber", [this] { vyber(); }).asDefault(),
                button("konec", "\\<Skončit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

void improzklkod::showList(const QString& caption, const QString& start) {
    const EditedDocument* document = documentOf(nadobj);
    if (!document)
        return;
    // If the code field cannot be found, the target is empty.
    const Control* code = find("kod");
    GENCISLCLAS("sycisl", {.code = "SKCISL",
                           .caption = caption,
                           .unit = document->unit().sets().items,
                           .tag = "KOD",
                           .editor = "SKCZED",
                           .filter = "ROZKLAD",
                           .target = code ? code->path() + ".value" : QString(),
                           .start = start});
}

Verdict improzklkod::checkCode() {
    const EditedDocument* document = documentOf(nadobj);
    // A blank code passes here so that the field can be left; vyber() is what refuses it. With no
    // document there is nothing to check against.
    if (kod.trimmed().isEmpty() || !document || inItemList(document->unit(), kod))
        return true;
    // An unknown code opens the list starting at what was typed, and the refusal keeps the field
    // from being accepted.
    showList("Číselník zboží", kod);
    return false;
}

void improzklkod::vratkod() {
    showModal();
}

void improzklkod::vyber() {
    if (kod.trimmed().isEmpty()) {
        Chyba("SYMODS", 1);
        return;
    }
    // Rows go only into a document with working copies; otherwise nothing is added and the window
    // just closes.
    if (EditedDocument* document = documentOf(nadobj); document && document->hasCopies()) {
        addComponents(*document, kod);
        if (const std::shared_ptr<Window> window = Window::named(nadobj))
            window->refresh();
    }
    close();
}

int improzklkod::addComponents(EditedDocument& document, const QString& set) {
    const Unit& unit = document.unit();
    // A code outside the item list adds nothing and returns 0.
    if (!inItemList(unit, set))
        return 0;
    const bool receipt = document.header()[sypohb::skstr];
    const QString location = locationOf(document);
    int added = 0;
    for (const SetComponent& component : setComponents(unit, set)) {
        // Any type other than SK is looked up among the VK cards.
        const Card card = cardOf(unit, component.type == u"SK" ? "SK" : "VK", component.code);
        if (card.row[card_fields::kod].isEmpty())
            continue; // in neither list
        // The quantity is that of one set, with no multiplication by a number of sets.
        Record row = componentRow(document, card, component.quantity,
                                  {.location = location, .receipt = receipt, .neverFree = true});
        // The row gets the component's own type, which may be neither SK nor VK.
        row.set(skpzhb::typ, component.type);
        document.addItem(row);
        ++added;
    }
    // Runs once after the last row, and the result counts only rows added: three components of
    // which one has no card give 2.
    kontrnezaokrcenu(document);
    return added;
}

} // namespace tavelorn
