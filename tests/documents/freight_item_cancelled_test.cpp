#include "core/context/unit.h"
#include "documents/checks/chain_checks.h"
#include "handles/skdopr.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class FreightItemCancelled : public BooksTest {};

// The transport PPL charges its freight by the work item DOPR. An invoice whose freight line DOPRPPL the user
// cancelled in the window lacks it as one that never had it: refused with 30; the live line lets it pass.
TEST_F(FreightItemCancelled, ACancelledFreightLineDoesNotCount) {
    Cursor transports = firm.unit("SK").open(skdopr::table);
    transports.insert({{skdopr::doprava, "PPL"}, {skdopr::dopravne, true}, {skdopr::kod, "DOPR"}});
    for (const bool cancelled : {false, true}) {
        EditedDocument invoice(firm.unit("FV"));
        invoice.header().set({{sypohb::doprava, "PPL"}});
        invoice.newCopies();
        Record row = invoice.items().newRecord();
        invoice.addItem(row.set({{skuchb::cislouc, invoice.nextItemKey()},
                                 {skuchb::typ, "VK"},
                                 {skuchb::kod, "DOPRPPL"},
                                 {skuchb::zruseno, cancelled}}));
        EXPECT_EQ(KONTRDOPR(invoice), cancelled ? 30 : 0) << "cancelled " << cancelled;
    }
}

} // namespace
} // namespace tavelorn
