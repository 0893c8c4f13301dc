/*
 * Takes an order over into an invoice or a delivery note and checks both the result code and the
 * state of the edited document. A DocumentChoice says which kind of document is wanted and from
 * which series and partner; takeOver applies it to one source, and an optional callback lets the
 * test play the user who marks rows. The last test uses the same choice to compare the documents
 * offered in a list with those found by a typed number.
 */
#include "core/writes/guarded_transaction.h"
#include "documents/filling/document_choice.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class TakingOver : public BooksTest {
protected:
    EditedDocument newDocument(const QString& module, const Changes& header = {}) {
        EditedDocument document(books.unit(module));
        document.header().set({{sypohb::prkod, "ALFA"},
                               {sypohb::prno, document.unit().partnerUnit()},
                               {sypohb::vystdat, session().gdatum},
                               {sypohb::phdat, session().gdatum}});
        document.header().set(header);
        document.newCopies();
        return document;
    }

    // Gives a document the short number a user would type. The seek comes first because update
    // writes to the row the cursor stands on.
    void number(const DocumentNumber& document, int visible) {
        Cursor headers = openHeaders(books.unitOf(document));
        headers.seek(document);
        GuardedTransaction transaction(firm.database());
        headers.update({{sypohb::cislodokl, visible}});
        transaction.commit();
    }

    static QStringList codesOf(EditedDocument& document) {
        QStringList codes;
        for (const Record& row : document.items().clone().all())
            codes << row[skuchb::kod] + " " + row[skuchb::mnoz].toString();
        return codes;
    }
};

TEST_F(TakingOver, TheChosenItemsOfAnOrderAreAppendedAndSummed) {
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}, {"A2", 1, 100}});
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
    EditedDocument invoice = newDocument("FV");
    const DocumentChoice choice{.type = "UC", .module = "OP", .unit = "01"};
    QString shown;
    // Stands in for the item choice window: it marks A1, unmarks the rest and then narrows the
    // rows to the marked ones. The marks are set through a second cursor on the same rows, and
    // keepMarked must come after them since it goes by their values.
    const auto onlyFirst = [&](Cursor& rows, const RowChoiceView& view) {
        shown = view.name;
        Cursor all = rows.openAgain();
        for (const Record& row : all.all())
            all.update({{skuchb::zmena, row[skuchb::kod] == "A1"}});
        keepMarked(rows);
    };
    EXPECT_EQ(takeOver(invoice, choice, order, onlyFirst), TakeOver::Taken);
    EXPECT_EQ(shown, "UcPolVyber");
    EXPECT_EQ(codesOf(invoice), QStringList{"A1 2"});
    // Only A1 counts: 2 x 100 plus 21% tax is 242. With A2 included it would be 363.
    EXPECT_EQ(invoice.totals.doklcena, 242_d);
    EXPECT_EQ(invoice.header()[sypohb::odoklad], order);
    EXPECT_EQ(invoice.serialNumbers()->rowCount(), 0);

    const auto none = [](Cursor& rows, const RowChoiceView&) {
        Cursor all = rows.openAgain();
        for (all.top(); !all.atEnd(); all.next())
            all.update({{skuchb::zmena, false}});
        keepMarked(rows);
    };
    EditedDocument empty = newDocument("FV");
    // Marking nothing is still a completed choice, so the result is Taken with no items and a zero
    // total. NoItems is the answer further down, once the order has been invoiced and there is
    // nothing to offer.
    EXPECT_EQ(takeOver(empty, choice, order, none), TakeOver::Taken);
    EXPECT_TRUE(codesOf(empty).isEmpty());
    EXPECT_EQ(empty.totals.doklcena, 0_d);

    books.invoice(order);
    EXPECT_EQ(takeOver(empty, choice, order), TakeOver::NoItems);
}

TEST_F(TakingOver, ADeliveryKeepsTheNotesPartnerWhenTheChoiceHasNone) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 3, 100}});
    const Unit noteUnit = deliveryNoteUnit(books.unitOf(order)).value();
    EditedDocument note(noteUnit);
    note.header().set({{sypohb::prkod, "ALFA"}, {sypohb::skstr, false}});
    // The choice names no partner, so the ALFA already in the note's header has to survive the
    // take-over.
    const DocumentChoice choice{.type = "ZBHB", .module = "OP", .unit = "01", .location = "01"};
    EXPECT_EQ(takeOver(note, choice, order), TakeOver::NothingPermitted) << "nothing is permitted yet";
    // A refused take-over must not leave a link to the order in the header.
    EXPECT_TRUE(note.header()[sypohb::odoklad].isEmpty());

    books.permit(order);
    EXPECT_EQ(takeOver(note, choice, order), TakeOver::Taken);
    EXPECT_EQ(codesOf(note), QStringList{"A1 3"});
    EXPECT_EQ(note.header()[sypohb::odoklad], order);
    EXPECT_EQ(note.header()[sypohb::prkod], "ALFA");
}

TEST_F(TakingOver, OnlyWhatIsLeftToInvoiceIsListedButAnyNumberOfTheSeriesCanBeTyped) {
    books.addPartner("BETA");
    const DocumentNumber done = books.write("OP", {{"A1", 1, 100}});
    const DocumentNumber open = books.write("OP", {{"A1", 1, 100}});
    const DocumentNumber other = books.write("OP", {{"A1", 1, 100}}, {.partner = "BETA"});
    // The numbers 1, 2 and 3 stand for an invoiced order, an open one and an open one of another
    // partner.
    number(done, 1);
    number(open, 2);
    number(other, 3);
    books.permit(done);
    books.permit(open);
    books.permit(other);
    books.invoice(done);
    firm.set("JENKFAKT", true, {"FV"});
    makeCurrent(books.unit("FV"));

    const Unit stock = books.unit("SK");
    DocumentChoice choice{.type = "UC", .module = "OP", .unit = "01", .partner = "ALFA"};
    std::vector<DocumentNumber> listed;
    for (const Record& header : listedDocuments(stock, choice))
        listed.push_back(header[sypohb::doklad]);
    // The first order is already invoiced and the third belongs to BETA, which leaves the second.
    EXPECT_EQ(listed, std::vector<DocumentNumber>{open});
    // Typing skips the check for what is left to invoice, so the invoiced order is found, but the
    // partner still has to match.
    EXPECT_EQ(typedDocument(stock, choice, 1), done);
    EXPECT_FALSE(typedDocument(stock, choice, 3)) << "another partner's";
    choice.partner.clear();
    // Without a partner the order of BETA joins the list, while the invoiced one stays out.
    EXPECT_EQ(listedDocuments(stock, choice).size(), 2u);
}

} // namespace
} // namespace tavelorn
