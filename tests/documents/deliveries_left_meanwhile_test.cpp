#include "core/writes/guarded_transaction.h"
#include "documents/filling/deliveries_left.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// A delivery note being made of a source that another login works on meanwhile.
class DeliveriesLeftMeanwhile : public BooksTest {
protected:
    EditedDocument newNote(const DocumentNumber& source, bool receipt) {
        const Unit noteUnit = deliveryNoteUnit(books.unitOf(source)).value();
        GuardedTransaction transaction(firm.database());
        const DocumentNumber number = GenerDodak(books.header(source), "01", receipt, WriteContext(noteUnit));
        transaction.commit();
        EditedDocument note(noteUnit);
        note.header() = books.header(number);
        note.setNumber(number);
        return note;
    }

    static QStringList rowsOf(EditedDocument& note) {
        QStringList rows;
        for (const Record& row : note.items().clone().all())
            rows << row[skzbhb::kod] + " " + row[skzbhb::mnoz].toString();
        return rows;
    }
};

// An order of 10 A1 with 6 permitted offers 6. Another login delivers 4 of them: the note, filled again,
// offers the 2 still permitted. A permitted order of 3 whose lines the other login cancels offers nothing.
TEST_F(DeliveriesLeftMeanwhile, TheNoteOffersWhatIsPermittedAsTheOrderNowStands) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    books.permit(order, {{0, 6}});
    EditedDocument note = newNote(order, false);
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    ASSERT_EQ(rowsOf(note), QStringList{"A1 6"});

    books.deliver(order, {{0, 4}});
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    EXPECT_EQ(rowsOf(note), QStringList{"A1 2"});

    const DocumentNumber cancelled = books.write("OP", {{"A1", 3, 200}});
    books.permit(cancelled);
    EditedDocument ofCancelled = newNote(cancelled, false);
    ASSERT_TRUE(books.cancel(cancelled));
    GENERDLXX(ofCancelled, "PZHB", cancelled, {.location = "01"});
    EXPECT_TRUE(rowsOf(ofCancelled).isEmpty());
}

// An issue of 4 A1, corrected for 1: a receipt correcting it offers 4 − 1 = 3. Corrected for the other 3 by
// another login meanwhile (MNOPR = MNOZ), it offers no row.
TEST_F(DeliveriesLeftMeanwhile, ACorrectionOffersWhatOfTheIssueIsNotCorrectedYet) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    books.permit(order);
    const DocumentNumber issued = books.deliver(order);
    books.correct(issued, {{0, 1}});

    EditedDocument correction = newNote(issued, true);
    GENERDLXX(correction, "ZBHB", issued, {.location = "01"});
    EXPECT_EQ(rowsOf(correction), QStringList{"A1 3"});

    books.correct(issued, {{0, 3}});
    GENERDLXX(correction, "ZBHB", issued, {.location = "01"});
    EXPECT_TRUE(rowsOf(correction).isEmpty());
}

} // namespace
} // namespace tavelorn
