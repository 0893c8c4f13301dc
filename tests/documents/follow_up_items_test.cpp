// The items of a new delivery note taken over from its order: what is left to deliver, and what the note
// says when nothing is.

#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class FollowUpItems : public BooksTest {
protected:
    /// A new issue note of the order, filled as its window fills it.
    std::unique_ptr<EditedDocument> noteOf(const DocumentNumber& order) {
        auto note = std::make_unique<EditedDocument>(books.unit("DL"));
        note->impdoklad = order;
        tavelorn::nactinova(*note);
        tavelorn::novydoc(*note);
        return note;
    }
    static int rows(EditedDocument& note) {
        int count = 0;
        for ([[maybe_unused]] const Record& row : note.items().clone().all())
            ++count;
        return count;
    }
};

// Worked by hand: an order of 2 pieces, permitted: its note takes one row and names the order as its
// source. Once both pieces are delivered, a further note has nothing left: POLOZKY 30 and no row.
TEST_F(FollowUpItems, ANoteWithNothingLeftToDeliverSaysSo) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200}});
    books.permit(order);

    auto first = noteOf(order);
    EXPECT_EQ(rows(*first), 1);
    EXPECT_EQ(first->header()[sypohb::odoklad], order);

    books.deliver(order);
    user.expect(messageText("POLOZKY", 30));
    auto second = noteOf(order);
    EXPECT_EQ(rows(*second), 0);
}

} // namespace
} // namespace tavelorn
