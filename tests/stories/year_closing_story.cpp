// A year of the sample firm's business, closed from the closing window as the administrator does it after
// the stock-taking. The next firm opens where the closed year ended: the same balances, the same stock in
// the same layers, the invoices open for what was open, and production and service going on.

#include "year_closing.h"

#include "consistency/consistency.h"
#include "handles/skjelo.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "support/invariants.h"
#include "support/user.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

using testing::IsEmpty;

TEST_F(YearClosing, TheNextFirmOpensWhereTheClosedYearEnded) {
    doTheYearsBusiness();
    ASSERT_THAT(brokenInvariants(books.unit("SK")), IsEmpty());
    ASSERT_THAT(checkBooks(open()), IsEmpty());
    takeStock();
    workAlone();

    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    openTheClosing(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat");
    user.check("uobj").check("uskl").check("uuc").check("uhv").check("unv");
    EXPECT_FALSE(user.text("kodp").isEmpty()) << "the group of the internal documents";
    user.pick("ucetrozv", closingAccount).pick("ucethv", "431");
    // The run ends with what it carried: the stock of the locations taken, and the year's profit on 431.
    const QString profit = czech::number(-resultOf(open()), 2);
    const auto run = [&] {
        user.click("akce");
        // Until the consignments are carried by a step of their own, the run names the step that it lacks.
        if (!registry().hasRoutine("PRENESKOMISI"))
            user.sees("PRENESKOMISI").click("OK");
        else
            user.sees("zásoby skladových lokací 01/01, 01/02 (jednotka/lokace)")
                .sees("hospodářský výsledek (zisk " + profit + " Kč) na účet 431")
                .click("OK");
    };
    run();
    user.click("konec");

    Bookkeeper nextBooks(next());
    EXPECT_THAT(brokenInvariants(nextBooks.unit("SK")), IsEmpty());
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    EXPECT_EQ(nextBooks.balance(""), 0_d) << "debit equals credit";
    EXPECT_EQ(nextBooks.stockValue(), books.stockValue());
    EXPECT_EQ(layersOfEachItem(next()), layersOfEachItem(open()));
    // The stock-taking closed the old year's locations; the next year's start open, to sell from at once.
    for (const Record& location : nextBooks.unit("SK").open(skjelo::table, "lokace").all())
        EXPECT_EQ(location[skjelo::uzzamek], "") << location[skjelo::lokace].toStdString();
    for (const Record& location : books.unit("SK").open(skjelo::table, "lokace").all())
        EXPECT_EQ(location[skjelo::uzzamek], "U") << location[skjelo::lokace].toStdString();
    std::map<QString, Decimal> closed = balances(open());
    closed["431"] += resultOf(open());
    EXPECT_EQ(balances(next()), closed) << "and the year's result on the result account";
    EXPECT_EQ(openInvoices(next()), openInvoices(open()));
    EXPECT_FALSE(nextBooks.lines(production).empty()) << "the production goes on";
    EXPECT_FALSE(nextBooks.lines(service).empty()) << "and so does the service";

    // Run again on the same year, the closing leaves the next firm as it was.
    const std::map<QString, Decimal> once = balances(next());
    const std::map<QString, Decimal> openOnce = openInvoices(next());
    openTheClosing(user);
    user.check("udat").check("uobj").check("uskl").check("uuc").check("uhv").check("unv");
    run();
    user.click("konec");
    EXPECT_EQ(balances(next()), once);
    EXPECT_EQ(openInvoices(next()), openOnce);
    EXPECT_EQ(layersOfEachItem(next()), layersOfEachItem(open()));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn
