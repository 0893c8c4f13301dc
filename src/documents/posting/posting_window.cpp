/*
 * Opens at most one posting window per document by giving each a public name built from the
 * document's number. A window found under that name is just shown; otherwise the class is chosen,
 * the document locked and the window created, in that order.
 */
#include "documents/posting/posting_window.h"

#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "documents/saving/item_kind.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void KontDokl(const DocumentNumber& doklad, const QString& caller, bool waits) {
    const Session& now = session();
    const DocumentNumber subject =
        doklad.isEmpty() ? DocumentNumber(now.gmodul + now.currentUnit(now.gmodul)) : doklad;
    const QString publicName = "u" + subject.text();
    if (const std::shared_ptr<Window> open = Window::named<Window>(publicName)) {
        open->show();
        return;
    }
    const QString windowClass = FINDCLASS("uckont" + now.gwdno) ? "uckont" + now.gwdno : "uckont01";
    if (!registry().hasClass(windowClass))
        throw NotAvailable(windowClass); // before the document is locked for it

    // A subject made only of module and unit names no document, so nothing is locked and the
    // window gets an empty number.
    const bool namesDocument = subject.text() != subject.module() + subject.unit();
    Cursor header = openHeaders(Unit::of(now.firm(), subject).value_or(Unit::current()));
    const bool locked = namesDocument && header.seek(subject) && ZamkniD(header, CountEdit::Yes);

    // The sixth argument is true when a document is named but its lock was not obtained, including
    // when its header was not found.
    const std::shared_ptr<Window> window = Window::from(registry().create(
        windowClass, {publicName, subject.module(), subject.unit(), QString(),
                      namesDocument ? subject.text() : QString(), namesDocument && !locked, caller}));
    // If no window came of it, nobody else would release the lock taken above, so it is released
    // here.
    if (window && waits)
        window->showModal();
    else if (window)
        window->show();
    else if (locked)
        OdemkniD(header);
}

} // namespace tavelorn
