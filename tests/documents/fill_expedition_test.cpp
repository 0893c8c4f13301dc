/*
 * Checks how a delivery note is filled from an expedition whose rows are written straight into the
 * table. The order is written and permitted, the expedition rows are stored against its lines, an
 * empty note is created and committed, and GENERDLXX then adds the items. What a row still has
 * ready is its quantity less what it has delivered, and the permitted quantity of the request caps
 * the sum.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/filling/deliveries_left.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skexhb.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class TakeOverExpedition : public BooksTest {
protected:
    /// An expedition row of the order's `line`, as the expedition would have written it.
    void ready(int row, int line, Decimal mnoz, Decimal dodano, const QString& invoiceItem,
               const QString& lokace = "01", bool receipt = false) {
        // The order's line is read for its request number and goods code, so order must be
        // assigned before this is called.
        const Record request = books.request(order, line);
        Cursor expedition = books.unit("SK").open(skexhb::table, "cisloex");
        GuardedTransaction transaction(firm.database());
        MainIns(expedition, expedition.newRecord().set({
                                {skexhb::cisloex, QString("EX0100000001%1").arg(row, 8, 10, QChar('0'))},
                                {skexhb::cislopz, request[skpzhb::cislopz]},
                                {skexhb::cislouc, invoiceItem},
                                {skexhb::typ, "SK"},
                                {skexhb::kod, request[skpzhb::kod]},
                                {skexhb::lokace, lokace},
                                {skexhb::skstr, receipt},
                                {skexhb::mnoz, mnoz},
                                {skexhb::dodano, dodano},
                            }));
        transaction.commit();
    }

    // Set by the test before its first call of ready, which looks the lines up through it.
    DocumentNumber order;
};

TEST_F(TakeOverExpedition, AnExpeditionDeliversWhatItHasReadyOncePerRequestAndInvoiceItem) {
    books.write("FP", {{"A1", 20, 100}, {"A2", 20, 100}});
    order = books.write("OP", {{"A1", 10, 200}, {"A2", 5, 200}});
    // Only 6 of the 10 pieces of A1 are permitted, fewer than the expedition will have ready, so
    // that the cap shows.
    books.permit(order, {{0, 6}, {1, 5}});
    ready(1, 0, 3, 1,
          "FV0100000001"
          "00000001");
    ready(2, 0, 5, 0,
          "FV0100000001"
          "00000001");
    ready(3, 1, 2, 2,
          "FV0100000001"
          "00000002"); // delivered already
    // The only A2 row that counts: 4 ready, within the 5 permitted. It stays an item apart from A1
    // because its request differs.
    ready(4, 1, 4, 0,
          "FV0100000001"
          "00000003");
    ready(5, 1, 9, 0,
          "FV0100000001"
          "00000004",
          "02");
    ready(6, 1, 9, 0,
          "FV0100000001"
          "00000005",
          "01", true);

    const Unit noteUnit = deliveryNoteUnit(books.unitOf(order)).value();
    GuardedTransaction transaction(firm.database());
    // The note is written and committed before its header is read back below, and the filling then
    // works on that stored header.
    const DocumentNumber number = GenerDodak(books.header(order), "01", false, WriteContext(noteUnit));
    transaction.commit();
    EditedDocument note(noteUnit);
    note.header() = books.header(number);
    note.setNumber(number);
    GENERDLXX(note, "EXHB", DocumentNumber("EX0100000001"), {.location = "01"});

    // Rows 1 and 2 share a request and an invoice item, so 3 − 1 and 5 − 0 make one item of 7, cut
    // to the permitted 6. The last eight digits of cislopz tell which line of the order each item
    // came from.
    QStringList rows;
    for (const Record& row : note.items().clone().all())
        rows << row[skzbhb::kod] + " " + row[skzbhb::mnoz].toString() + " " + row[skzbhb::cislopz].right(8);
    EXPECT_EQ(rows, (QStringList{"A1 6 00000001", "A2 4 00000002"}))
        << "2 + 5 ready, 6 permitted; the other rows delivered, elsewhere or received";
}

} // namespace
} // namespace tavelorn
