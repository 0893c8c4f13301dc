#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Issued invoices of one piece of A1 at 1 000 plus VAT 210 of 1 February 2026, written and paid through
/// the real saves, and the account totals of a statement counted by what was paid.
class CashBasisEdges : public testing::Test {
protected:
    CashBasisEdges() {
        shell.logIn();
        session().gdatum = Date(2026, 12, 31);
        books.emplace(session().firm());
        books->addItem("A1");
        variables::publish({"_JUZAL", Value(QString("324"))});
    }
    ~CashBasisEdges() override { variables::release("_JUZAL"); }

    DocumentNumber invoice() {
        books->on(Date(2026, 2, 1));
        return books->write("FV", {{"A1", 1, 1000}});
    }

    void pay(const DocumentNumber& invoice, Date day, int amount) {
        books->on(day);
        books->pay(invoice, {.amount = amount, .module = "PO"});
    }

    /// The cash-basis lines of a document by account: "amount date" in the order written.
    std::map<QString, QStringList> linesOf(const DocumentNumber& document,
                                           const QString& filter = "!ZRUSENO") {
        workAreas::close("zapisy");
        workAreas::add("zapisy", Unit(session().firm(), "UD", "01").open(uckohb::table))
            .setFilter(Formula(filter));
        workAreas::select("zapisy");
        registry().call("GENUCVYKAZ", {QString("NENI"), 1});
        std::map<QString, QStringList> byAccount;
        for (const Record& line : workAreas::get("DetJuDenik").clone().all())
            if (line[uckohb::doklad] == document)
                byAccount[line[uckohb::ucetno].left(3)] << line[uckohb::castka].toString(2) + " " +
                                                               line[uckohb::dcastka].toString(2) + " " +
                                                               czech::date(line[uckohb::datum]);
        return byAccount;
    }

    QString totalOf(const QString& account) {
        Cursor totals = workAreas::get("DocUcVykaz").clone();
        for (const Record& row : totals.all())
            if (row.value("UCETNO").as<QString>().trimmed() == account)
                return row.value("MD").as<Decimal>().toString(2) + " " +
                       row.value("DAL").as<Decimal>().toString(2);
        return "none";
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
};

/// Paid 605 on 10 March and 605 on 20 March: the VAT is paid first, so the first payment is 210 of VAT and
/// 395 of the rest, the second 605 of the rest (paid without VAT 1 000). The revenue of 1 000 splits
/// 395 / 605, the VAT goes whole to the first payment and the second takes 0 of it, the receivable of 1 210
/// splits 1 210 × 395 / 1 000 = 477,95 and 1 210 × 605 / 1 000 = 732,05. A statement to 15 March counts only
/// the first payment's part.
TEST_F(CashBasisEdges, AnInvoicePaidTwiceSplitsEachLineByWhatEachPaymentPaidBesideTheVat) {
    const DocumentNumber sold = invoice();
    ASSERT_EQ(books->header(sold)[sypohb::castka], 1210);
    pay(sold, Date(2026, 3, 10), 605);
    pay(sold, Date(2026, 3, 20), 605);

    std::map<QString, QStringList> lines = linesOf(sold);
    EXPECT_THAT(lines["604"], ElementsAre("395.00 395.00 10.03.2026", "605.00 605.00 20.03.2026"));
    EXPECT_THAT(lines["343"], ElementsAre("210.00 210.00 10.03.2026", "0.00 0.00 20.03.2026"));
    EXPECT_THAT(lines["311"], ElementsAre("477.95 477.95 10.03.2026", "732.05 732.05 20.03.2026"));
    registry().call("RMUCVYKAZ");

    linesOf(sold, "!ZRUSENO .AND. DATUM <= {15.3.2026}");
    EXPECT_EQ(totalOf("604"), "0.00 395.00");
    registry().call("RMUCVYKAZ");
    EXPECT_EQ(workAreas::find("DetJuDenik"), nullptr);
}

TEST_F(CashBasisEdges, AnUnpaidInvoiceCountsNothing) {
    const DocumentNumber sold = invoice();
    EXPECT_THAT(linesOf(sold), IsEmpty());
    EXPECT_EQ(totalOf("604"), "none");
    registry().call("RMUCVYKAZ");
}

/// A credit note of the invoice (5 February: 311 −1 210 debit, 604 −1 000 and 343 −210 credit, and the goods
/// back into stock 111 / 504 by 1 000), refunded by −1 210 on 10 March. Its VAT part is −210, so the refund
/// is −210 of VAT and −1 000 of the rest, the note is paid whole (−1 210 of −1 210), and each line moves
/// whole to the refund's date. A statement to 15 March counts the revenue's −1 000 on the credit side; one to
/// 28 February keeps the account with zeros.
TEST_F(CashBasisEdges, ARefundedCreditNoteMovesEachOfItsLinesToTheRefundsDate) {
    const DocumentNumber sold = invoice();
    books->on(Date(2026, 2, 5));
    const DocumentNumber note = books->credit(sold);
    pay(note, Date(2026, 3, 10), -1210);
    ASSERT_EQ(books->header(note)[sypohb::castka], -1210);
    ASSERT_EQ(books->header(note)[sypohb::uhraz], -1210);

    std::map<QString, QStringList> lines = linesOf(note);
    EXPECT_THAT(lines["311"], ElementsAre("-1210.00 -1210.00 10.03.2026"));
    EXPECT_THAT(lines["604"], ElementsAre("-1000.00 -1000.00 10.03.2026"));
    EXPECT_THAT(lines["343"], ElementsAre("-210.00 -210.00 10.03.2026"));
    EXPECT_THAT(lines["111"], ElementsAre("1000.00 1000.00 10.03.2026"));
    EXPECT_THAT(lines["504"], ElementsAre("1000.00 1000.00 10.03.2026"));
    registry().call("RMUCVYKAZ");

    linesOf(note, "!ZRUSENO .AND. DATUM <= {15.3.2026}");
    EXPECT_EQ(totalOf("604"), "0.00 -1000.00");
    registry().call("RMUCVYKAZ");
    linesOf(note, "!ZRUSENO .AND. DATUM <= {28.2.2026}");
    EXPECT_EQ(totalOf("604"), "0.00 0.00");
    registry().call("RMUCVYKAZ");
}

/// With an empty list of advance accounts every account is one, so the note's negative lines (311 −1 210 and
/// 604 −1 000) are taken for deducted advances of 2 210, dated with its tax date: the refund row is −1 000
/// beside VAT −210 with a paid amount of −1 210 + 2 210 + 210 = 1 210, the advances row 2 210 beside 1 210.
/// The negative lines count nothing themselves and are written for each row: −1 000 at the refund, −1 210
/// (the smaller of 2 210 and 1 210) at the tax date; the stock lines (1 000, fully paid) take 0 at the refund
/// (its part −1 000 against 1 210 paid) and 1 000 with the advances (2 210 above 1 210).
TEST_F(CashBasisEdges, AnEmptyListOfAdvanceAccountsTakesEveryAccountForOne) {
    const DocumentNumber sold = invoice();
    books->on(Date(2026, 2, 5));
    const DocumentNumber note = books->credit(sold);
    pay(note, Date(2026, 3, 10), -1210);
    const QString taxDate = czech::date(books->header(note)[sypohb::phdat]);
    variables::publish({"_JUZAL", Value(QString())});

    std::map<QString, QStringList> lines = linesOf(note);
    for (const char* account : {"311", "604", "343"})
        EXPECT_THAT(lines[account],
                    ElementsAre("-1000.00 -1000.00 10.03.2026", "-1210.00 -1210.00 " + taxDate))
            << account;
    for (const char* account : {"111", "504"})
        EXPECT_THAT(lines[account], ElementsAre("0.00 0.00 10.03.2026", "1000.00 1000.00 " + taxDate))
            << account;
    registry().call("RMUCVYKAZ");
}

} // namespace
} // namespace tavelorn
