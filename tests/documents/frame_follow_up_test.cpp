/*
 * Checks what a new document takes over from the one it follows: only what is still open on the
 * source. The credit note goes the whole way, from GENDOKLAD through a registered window class to
 * a save and the stored lines. The delivery notes need no window: impdoklad names the source, then
 * nactinova() and novydoc() fill the edited document, in that order.
 */
#include "documents/filling/follow_up.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_opening.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The document window base as a class of its own adds nothing to it.
class PlainDocument : public basedoklad {
public:
    explicit PlainDocument(const DocumentCall& call) : basedoklad(call) {}
};

class FilledFromSource : public BooksTest {
protected:
    FilledFromSource() {
        // GENDOKLAD finds the window class by name, so it has to be registered before a test
        // follows up an invoice. The cast to PlainDocument there confirms that this class was
        // used.
        registry().objectClass("fvdoklad01", [](std::span<Value> arguments) {
            return Window::createForName<PlainDocument>(DocumentCall::from(arguments));
        });
    }

    /// "A1 6" for each live row of the document's item copy, with its amount where it has one.
    static QStringList rowsOf(EditedDocument& document, bool withAmount = true) {
        QStringList rows;
        for (const Record& row : document.items().clone().all()) {
            rows << row[skuchb::kod] + " " + row[skuchb::mnoz].toString() +
                        (withAmount ? " " + row[skuchb::dcena].toString() : QString());
        }
        return rows;
    }
};

TEST_F(FilledFromSource, ACreditNoteFollowingAnInvoiceTakesBackWhatIsNotCreditedYet) {
    const DocumentNumber sale = books.write("FV", {{"A1", 10, 100}});
    // Credits 4 pieces of the first line, which leaves 10 - 4 = 6 for the follow-up.
    books.credit(sale, {{0, 4}});
    firm.set("INS", true, {.module = "FV", .unit = "01"});

    const auto window = std::dynamic_pointer_cast<PlainDocument>(GENDOKLAD({.source = sale, .kind = "DO"}));
    ASSERT_TRUE(window);
    // Closes the window also when an ASSERT below leaves the test early.
    auto closing = qScopeGuard([&] { window->close(); });
    EditedDocument& credit = window->document();
    EXPECT_TRUE(credit.creditNote) << "the follow-up tells the window by its last argument";
    // The invoice comes to 1210, 10 pieces at 100 with 21 % tax; 1210 * 6 / 10 = 726.
    EXPECT_EQ(rowsOf(credit), QStringList{"A1 6 -726"}) << "six tenths of the invoice's amount, turned";
    EXPECT_EQ(credit.totals.doklcena, -726_d);

    user.expect("Doklad byl uložen");
    ASSERT_TRUE(window->ulozit());
    const DocumentNumber stored = credit.number();
    ASSERT_EQ(stored.module(), "FV");
    const std::vector<Record> lines = books.lines(stored);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::mnoz], 6_d);
    EXPECT_EQ(lines[0][skuchb::dcena], -726_d);
    // The credit line points back to the invoice line that it takes from.
    EXPECT_EQ(lines[0][skuchb::oprcislo], books.lines(sale)[0][skuchb::cislouc]);
    EXPECT_EQ(books.header(stored)[sypohb::devcastka], -726_d);
}

TEST_F(FilledFromSource, ADeliveryNoteOfAnOrderGetsWhatIsPermitted) {
    books.write("FP", {{"A1", 20, 100}, {"A2", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}, {"A2", 5, 200}});
    // Permits 4 pieces of the first line alone, so A2 must not appear on the note at all.
    books.permit(order, {{0, 4}});

    EditedDocument note(deliveryNoteUnit(books.unitOf(order)).value());
    note.impdoklad = order;
    nactinova(note);
    novydoc(note);
    EXPECT_EQ(rowsOf(note, false), QStringList{"A1 4"});
    EXPECT_EQ(note.header()[sypohb::odoklad], order);

    // Nothing is permitted on this order, so the user gets a message and the note stays without
    // items.
    const DocumentNumber nothing = books.write("OP", {{"A1", 2, 200}});
    EditedDocument empty(deliveryNoteUnit(books.unitOf(nothing)).value());
    empty.impdoklad = nothing;
    nactinova(empty);
    user.expect("Povolte je v okně Rezervace objednávky");
    novydoc(empty);
    EXPECT_FALSE(empty.items().clone().top());
}

} // namespace
} // namespace tavelorn
