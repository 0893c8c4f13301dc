/*
 * Unlocks a document by blanking the name in its header, after the user has picked it in the
 * number-only choice. The search goes from module to unit to header, and the first step that fails
 * decides the message.
 */
#include "documents/filling/document_unlock.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/filling/document_choice_window.h"
#include "documents/saving/item_kind.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {

Unlocked unlockDocument(Database& firm, const DocumentNumber& document) {
    Cursor modules = Unit(firm, Sets{}).open(symods::table, "kod");
    if (!modules.seek(document.module()))
        return Unlocked::NoModule;
    const std::optional<Unit> unit = Unit::find(firm, document.module(), document.unit());
    if (!unit)
        return Unlocked::NoUnit;
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(document))
        return Unlocked::NoDocument;
    // The present value is not looked at, so a document that nobody holds also ends in Done.
    headers.update({{sypohb::ajmeno, QString()}});
    return Unlocked::Done;
}

void ODEMKNIDOKLAD() {
    const auto choice = Window::create<impdokl>("doklcislo", DocumentChoiceCall{.onlyNumber = true});
    if (!choice)
        return;
    const DocumentNumber chosen = choice->vratdoklad();
    choice->close();
    // An empty number means that the user left the choice, which ends without a message.
    if (chosen.isEmpty())
        return;
    switch (unlockDocument(session().firm(), chosen)) {
    case Unlocked::Done: Chyba("SYSTEM", 16); break;
    case Unlocked::NoModule: Chyba("SYSTEM", 2); break;
    case Unlocked::NoUnit: Chyba("SYSTEM", 4); break;
    case Unlocked::NoDocument: Chyba("SYMODS", 1); break;
    }
}

} // namespace tavelorn
