// Which documents the exchange-rate differences run revalues: not those in the home currency, nor those in a
// currency that the list lacks, and only as far as their lines stand on or before the date of the run.

#include "core/context/session.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A sale of 1,210 EUR booked on 2 March at 25.00 and a sale in crowns of the same day; 26.00 at the year's
/// end.
class ExchangeDifferenceCases : public testing::Test {
protected:
    ExchangeDifferenceCases() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addRate("EUR", Date(2026, 3, 1), 25);
        books->addRate("EUR", Date(2026, 12, 31), 26);
        books->on(Date(2026, 3, 2));
        sale = books->write("FV", {{"A1", 10, 100}}, {.currency = "EUR"});
        books->write("FV", {{"A1", 10, 100}});
        books->on(Date(2026, 12, 31));
    }
    DocumentNumber run(const QString& date) {
        user.choose("Účetnictví", "Výpočet kurzových rozdílů…").pick("udjednno", "01").pick("modul", "FV");
        user.type("datum", date).click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
        Cursor headers = openHeaders(books->unit("UD"));
        headers.seekLast(Prefix{"UD01"});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber sale;
};

// Worked by hand: 1,210 EUR at 26.00 are 31,460 Kč against 30,250 on the books, a gain of 1,210; the sale in
// crowns has no difference to post.
TEST_F(ExchangeDifferenceCases, OnlyTheForeignSaleIsRevalued) {
    EXPECT_THAT(books->postings(run("31.12.2026")),
                UnorderedElementsAre(QString("Z Dr 311 1210.00 {%1}").arg(sale.text()), "Z Cr 663 1210.00"));
}

// A second sale of 1,210 EUR on 20 March at 26.00 (31,460 Kč). A run dated 10 March, at the 25.00 of that
// day, would see it worth 30,250 Kč, 1,210 less, were its lines counted; the first sale stands at its own
// rate of 25.00. So nothing is posted.
TEST_F(ExchangeDifferenceCases, LinesAfterTheDateOfTheRunDoNotCount) {
    books->addRate("EUR", Date(2026, 3, 15), 26);
    books->on(Date(2026, 3, 20));
    books->write("FV", {{"A1", 10, 100}}, {.currency = "EUR", .rate = 26});
    books->on(Date(2026, 12, 31));
    EXPECT_THAT(books->postings(run("10.03.2026")), IsEmpty());
}

// A currency taken out of the list is not revalued.
TEST_F(ExchangeDifferenceCases, ACurrencyThatTheListLacksIsNotRevalued) {
    Cursor currencies = books->unit("UC").open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.remove();
    EXPECT_THAT(books->postings(run("31.12.2026")), IsEmpty());
}

// Under REVERZKURZ a rate says how much of the currency one crown buys: 0.04 EUR at the year's end, so the
// 1,210 EUR are worth 1,210 ÷ 0.04 = 30,250 Kč, as booked; nothing is posted. Multiplied, they would be
// worth 48.40 Kč.
TEST_F(ExchangeDifferenceCases, UnderReverzkurzTheRateDivides) {
    Cursor rates = books->unit("UC").open(uckurz::table, "kurz");
    ASSERT_TRUE(rates.seek("EUR", Date(2026, 12, 31)));
    rates.update({{uckurz::stred, Decimal::fromScaled(4, 2)}, {uckurz::jednotka, 1}});
    grantOffered(shell, "REVERZKURZ", true, {.module = "UC"});
    EXPECT_THAT(books->postings(run("31.12.2026")), IsEmpty());
}

} // namespace
} // namespace tavelorn
