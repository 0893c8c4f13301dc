#include "documents/framework/document_opening.h"
#include "documents/framework/item_save.h"
#include "handles/skpzhb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Items of saved documents saved again as the item window saves them, with none.
class ItemSave : public BooksTest {
protected:
    /// Saves again the first item of the document, as the user saves it unchanged in its window.
    bool saveAgain(const DocumentNumber& document) {
        EditedDocument edited(books.unitOf(document));
        EXPECT_TRUE(tavelorn::nactidata(edited, document));
        edited.loadCopies();
        Record row = shownItem(edited, edited.items().record());
        EditedItem entry{edited, row};
        entry.aktpol = row[edited.itemKey()];
        return ulozpol(entry);
    }
};

TEST_F(ItemSave, AReceiptWithoutPriceIsRefusedWhileItStillHasGoodsToInvoice) {
    const DocumentNumber invoiced = books.write("OV", {{"A1", 2, 0}});
    books.invoice(invoiced);
    ASSERT_EQ(books.request(invoiced)[skpzhb::mnozuc], 2_d);
    const DocumentNumber open = books.write("OV", {{"A1", 2, 0}});
    const struct {
        DocumentNumber order;
        bool nulnakcena;
        bool saved;
    } cases[] = {
        {invoiced, false, true},
        {open, false, false},
        {open, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.order.text().toStdString() + (each.nulnakcena ? " NULNAKCENA" : ""));
        firm.set("NULNAKCENA", each.nulnakcena, {.module = "OV"});
        if (!each.saved)
            user.expect("nákupní cen");
        EXPECT_EQ(saveAgain(each.order), each.saved);
    }
}

} // namespace
} // namespace tavelorn
