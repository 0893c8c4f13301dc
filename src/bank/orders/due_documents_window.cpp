/*
 * Fills the import with candidate orders before the user sees them, and on closing trims them to
 * the marked ones. The window works on a clone of the import's rows, through which the trimming
 * reaches the import.
 */
#include "bank/orders/due_documents_window.h"

#include "bank/orders/due_documents.h"
#include "core/context/session.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

/// By due date, ties in the order of filling; a document without one comes first.
constexpr auto byDueDate = "GENIDX";

} // namespace

bpprikazy::bpprikazy(const QString& name, const ViewCode& view, DocumentImport& import,
                     const QString& inmoduly)
    : MarkingWindow("Bankovní příkazy", name, import.rows().clone(), sypohb::penaliz), view_(view),
      spldat_(session().gdatum) {
    setModal(true);
    fillDueDocuments(import, dueModules(inmoduly));
    // DTOS gives year, month and day as digits, so text order is date order: 31 January sorts
    // before 1 February.
    rows().addIndex(byDueDate, Formula("DTOS(SPLDAT) + DOKLAD"));
}

Layout bpprikazy::layout() {
    maingrid& grid = markingGrid(view_);
    grid.over(rows().twin()).lines(16);
    return Column{
        Layout(grid).stretch(1),
        Form{{"Datum splatnosti", field("spldat", spldat_)}},
        markingButtons(),
    };
}

bool bpprikazy::init() {
    rows().top();
    return true;
}

void bpprikazy::whenClosed() {
    keepChosenOrders(rows(), spldat_);
    rows().removeIndex(byDueDate);
}

} // namespace tavelorn
