#include "ui/dialogs/save_errors.h"

#include "core/context/unit.h"
#include "handles/syerlg.h"
#include "platform/tables/transaction.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {
namespace {

/// By a filter and not a range, which sorting the list would lift.
Cursor unseenErrors(const DocumentNumber& document) {
    Cursor errors = openTable(syerlg::table, "ident");
    errors.setFilter(Formula("ident == m.document .AND. !zobrazeno").with("document", document));
    return errors;
}

} // namespace

void chybawin::showUnseen(const DocumentNumber& document) {
    if (unseenErrors(document).top())
        create<chybawin>("ErrWin", document)->show();
}

chybawin::chybawin(const QString& name, const DocumentNumber& aktdoklad)
    : mainform("Seznam chyb vzniklých v rámci ukládání dokladu", name), errors_(unseenErrors(aktdoklad)) {
    setModal(true);
    property({"aktdoklad", aktdoklad});
}

Layout chybawin::layout() {
    return Column{
        listGrid("chyby", {"SY", "ERLG"}).over(errors_).hlklic("IDENT"),
        // A message is often longer than its column.
        field(errors_, syerlg::popis).lines(3).width(90).readOnly().stretch(0),
        Buttons{closeButton()},
    };
}

void chybawin::whenClosed() {
    Transaction transaction(errors_.database());
    for ([[maybe_unused]] const Record& error : errors_.all())
        errors_.update({{syerlg::zobrazeno, true}});
    transaction.commit();
}

} // namespace tavelorn
