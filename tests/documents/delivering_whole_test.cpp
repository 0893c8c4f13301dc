// A save that is to move its goods at once and cannot is refused whole, on either road: a document's save and
// a save of items alone.

#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::IsEmpty;

class DeliveringWhole : public BooksTest {
protected:
    DeliveringWhole() { books.write("FP", {{"A1", 5, 100}}); }

    /// Issues of A1 from 01 on an internal document.
    void enter(EditedDocument& doc, const std::vector<Decimal>& quantities) {
        for (const Decimal& quantity : quantities) {
            Record item = doc.items().newRecord();
            item.set({{skuchb::cislouc, doc.nextItemKey()},
                      {skuchb::typ, "SK"},
                      {skuchb::kod, "A1"},
                      {skuchb::lokace, "01"},
                      {skuchb::mnoz, quantity},
                      {skuchb::djcena, 100},
                      {skuchb::dcena, quantity * 100},
                      {skuchb::cena, quantity * 100}});
            doc.addItem(item);
        }
    }

    qsizetype headers(const QString& module) const {
        return openHeaders(books.unit(module)).startingWith(Prefix{module}).count();
    }
};

// 01 has 5 of A1. Issued 3 and then 4, the second finds 2 and lacks 2: neither is stored, nor its delivery.
TEST_F(DeliveringWhole, AnIssueThatTheStockCannotCoverTakesTheWholeSaveBack) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        books.options = {};
        (asked ? books.options.neptej_se_a_dodej : books.options.deliversWhole) = true;
        user.expect("Nepodařilo se vydat 01 A1: Na lokaci 01 je jen 2, chybí 2.");
        const DocumentNumber moved = books.transfer("01", "02", {{"A1", 3, 100}, {"A1", 4, 100}});
        user.verify();
        EXPECT_TRUE(books.lastSave().refusedWhole);
        EXPECT_THAT(books.lastSave().newKeys, IsEmpty());
        EXPECT_THAT(books.lines(moved), IsEmpty());
        EXPECT_EQ(books.stock("A1"), 5_d);
        EXPECT_EQ(books.stock("A1", "02"), 0_d);
    }
    books.options = {.neptej_se_a_dodej = true};
    books.transfer("01", "02", {{"A1", 3, 100}, {"A1", 2, 100}});
    EXPECT_TRUE(books.lastSave().ok());
    EXPECT_EQ(books.stock("A1", "02"), 5_d);
    endsBalanced = false; // the refused transfers' headers stand without items
}

// A production delivers its material as it costs it: 8 of A1 for a product, where 5 are, leaves nothing.
TEST_F(DeliveringWhole, AProductionsMaterialThatTheStockCannotCoverTakesTheWholeSaveBack) {
    books.options.deliversWhole = true;
    books.changeUnit("VY", {{syjedn::dlvyd, true}});
    user.expect("Nepodařilo se vydat 01 A1: Na lokaci 01 je jen 5, chybí 3.");
    const DocumentNumber made = books.produce(
        {"A2", 1, 0}, {{.kod = "A1", .mnoz = 8, .price = 100, .fields = {{skpzhb::mnpovo, 8}}}});
    user.verify();
    EXPECT_TRUE(books.lastSave().refusedWhole);
    EXPECT_THAT(books.lines(made), IsEmpty());
    EXPECT_EQ(books.stock("A1"), 5_d);
    endsBalanced = false;
}

// The header is written in one transaction with the items, so a document whose items are refused whole is
// not stored at all, and keeps what was entered for a save again.
TEST_F(DeliveringWhole, ADocumentWhoseIssueCannotBeCoveredIsNotStoredAtAll) {
    EditedDocument doc(books.unit("ID"));
    nactinova(doc);
    doc.newCopies();
    doc.povprkod = false;
    doc.itemOptions.deliversWhole = true;
    enter(doc, {3, 4});
    user.expect("Nepodařilo se vydat 01 A1: Na lokaci 01 je jen 2, chybí 2."); // and that nothing was written
    const SaveOutcome refused = DocumentSaving::standard().save(doc);
    user.verify();
    EXPECT_EQ(refused.state, SaveOutcome::Refused);
    EXPECT_EQ(refused.step, "polozky");
    EXPECT_TRUE(doc.number().isEmpty());
    EXPECT_EQ(headers("ID"), 0);
    EXPECT_EQ(books.stock("A1"), 5_d);
    EXPECT_EQ(doc.items().clone().all().records().size(), 2u) << "what was entered stays";

    doc.items().bottom();
    doc.items().update({{skuchb::mnoz, 2}, {skuchb::dcena, 200}, {skuchb::cena, 200}});
    const SaveOutcome saved = DocumentSaving::standard().save(doc);
    EXPECT_TRUE(saved.complete());
    EXPECT_EQ(books.stock("A1"), 0_d);
    EXPECT_EQ(books.lines(doc.number()).size(), 2u);
}

} // namespace
} // namespace tavelorn
