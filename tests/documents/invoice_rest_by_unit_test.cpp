#include "core/context/unit.h"
#include "documents/filling/credit_items.h"
#include "documents/filling/invoice_items.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// What an invoice or a credit note is offered of its source, by the invoicing unit's settings.
class InvoiceRestByUnit : public BooksTest {
protected:
    EditedDocument newDocument(const DocumentNumber& source) {
        EditedDocument document(books.unit("FV"));
        const Record from = books.header(source);
        document.header().set({{sypohb::prkod, from[sypohb::prkod]},
                               {sypohb::prno, from[sypohb::prno]},
                               {sypohb::skstr, from[sypohb::skstr]},
                               {sypohb::mena, from[sypohb::mena]},
                               {sypohb::kurzmn, from[sypohb::kurzmn]},
                               {sypohb::vystdat, session().gdatum},
                               {sypohb::phdat, session().gdatum},
                               {sypohb::odoklad, source}});
        document.newCopies();
        return document;
    }

    /// "A1 4 968.00" for each item offered.
    /// The invoice's header is made from `headerFrom`, the source when not told.
    QStringList invoiced(const DocumentNumber& source, const DocumentNumber& headerFrom = {}) {
        EditedDocument invoice = newDocument(headerFrom.isEmpty() ? source : headerFrom);
        ItemTarget target(invoice);
        PLNUCDOKL(target, source);
        return itemsOf(invoice);
    }

    /// Of a credit note on the source's stock side, or on the other when `turned`.
    QStringList credited(const DocumentNumber& source, bool turned = false) {
        EditedDocument credit = newDocument(source);
        if (turned)
            credit.header().set(sypohb::skstr, !books.header(source)[sypohb::skstr]);
        ItemTarget target(credit);
        PLNUCDOBR(target, source);
        return itemsOf(credit);
    }

    static QStringList itemsOf(EditedDocument& document) {
        QStringList items;
        for (const Record& row : document.items().clone().all())
            items << row[skuchb::kod] + " " + row[skuchb::mnoz].toString() + " " +
                         row[skuchb::dcena].toString(2);
        return items;
    }

    void closeLocation(const QString& how) {
        Cursor location = books.unit("SK").open(skjelo::table, "lokace");
        ASSERT_TRUE(location.seek("01"));
        location.update({{skjelo::uzzamek, how == "uzzamek" ? "I" : ""}});
        firm.set("ZAMEK", how == "ZAMEK", {.module = "SK", .unit = "01", .location = "01"});
    }
};

// An order line of A1, 10 at 200 (242 a piece with VAT), 9 permitted, 6 delivered and 2 invoiced: 3 stay
// permitted, and the invoice is offered
// - without BEZDOD what was delivered and not invoiced: 6 − 2 = 4, at any location;
// - with BEZDOD and POVOL 1 also what is permitted where the location is open: 3 + 4 = 7, and 4 where right
// ZAMEK
//   or a closed location (UZZAMEK) hold it;
// - with BEZDOD and another POVOL what is ordered and not invoiced, 10 − 2 = 8, only at an open location.
TEST_F(InvoiceRestByUnit, TheQuantityFollowsTheUnitAndTheLocation) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    books.permit(order, {{0, 9}});
    books.deliver(order, {{0, 6}});
    books.invoice(order, {{0, 2}});
    const Record line = books.request(order);
    ASSERT_EQ(line[skpzhb::mnpovo].toString() + " " + line[skpzhb::dodano].toString() + " " +
                  line[skpzhb::mnozuc].toString(),
              "3 6 2");

    const struct {
        bool bezdod;
        int povol;
        QString closed; ///< "", "ZAMEK" or "uzzamek"
        QStringList offered;
    } cases[] = {
        {false, 0, "ZAMEK", {"A1 4 968.00"}},
        {true, 1, "", {"A1 7 1694.00"}},
        {true, 1, "ZAMEK", {"A1 4 968.00"}},
        {true, 1, "uzzamek", {"A1 4 968.00"}},
        {true, 0, "", {"A1 8 1936.00"}},
        {true, 2, "", {"A1 8 1936.00"}},
        {true, 0, "ZAMEK", {}},
        {true, 2, "uzzamek", {}},
    };
    for (const auto& c : cases) {
        books.changeUnit("FV", {{syjedn::bezdod, c.bezdod}, {syjedn::povol, c.povol}});
        closeLocation(c.closed);
        EXPECT_EQ(invoiced(order), c.offered) << "bezdod " << c.bezdod << ", povol " << c.povol
                                              << ", closed by '" << c.closed.toStdString() << "'";
    }
}

// An order invoiced in full by another login, or whose lines another login cancelled, while this one was
// about to take it over, offers nothing: its state is read as it stands when the items are taken.
TEST_F(InvoiceRestByUnit, AnOrderInvoicedOrCancelledMeanwhileOffersNothing) {
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 1}});
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber invoicedElsewhere = books.write("OP", {{"A1", 5, 200}});
    const DocumentNumber cancelledElsewhere = books.write("OP", {{"A1", 3, 200}});
    books.permit(invoicedElsewhere);
    books.permit(cancelledElsewhere);
    ASSERT_EQ(invoiced(invoicedElsewhere), QStringList{"A1 5 1210.00"});
    ASSERT_EQ(invoiced(cancelledElsewhere), QStringList{"A1 3 726.00"});

    books.invoice(invoicedElsewhere);
    ASSERT_TRUE(books.cancel(cancelledElsewhere));
    EXPECT_TRUE(invoiced(invoicedElsewhere).isEmpty());
    EXPECT_TRUE(invoiced(cancelledElsewhere).isEmpty());
    EXPECT_TRUE(invoiced(DocumentNumber("OP0100000099"), invoicedElsewhere).isEmpty())
        << "nor one that is not there";
}

// An invoice line of 10 A1 at 100 (1 210 with VAT) credited for 4 before is offered for the other 6, and the
// work line of 5 W1 at 100 (605) credited for 2 for the other 3, each at its share of the line's amount:
// −6 × 121 = −726, −3 × 121 = −363 (a credit of part of a line carrying the whole line's amount would credit
// more than was sold). Once another login cancelled the earlier credit note, the whole lines are offered again.
TEST_F(InvoiceRestByUnit, ACreditNoteOffersWhatIsNotCreditedYet) {
    books.addWork("W1");
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber sale = books.write("FV", {{"A1", 10, 100}, {"W1", 5, 100}});
    books.deliver(sale);
    const DocumentNumber earlier = books.credit(sale, {{0, 4}, {1, 2}});
    EXPECT_EQ(credited(sale), (QStringList{"A1 6 -726.00", "W1 3 -363.00"}));

    ASSERT_TRUE(books.cancel(earlier));
    EXPECT_EQ(credited(sale), (QStringList{"A1 10 -1210.00", "W1 5 -605.00"}));
    EXPECT_TRUE(credited(sale, true).isEmpty()) << "a credit note of the other stock side takes none of them";
}

} // namespace
} // namespace tavelorn
