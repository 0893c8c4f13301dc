// A year of the sample firm's business, closed from the closing window as the administrator does it after
// the stock-taking. The next firm opens where the closed year ended: the same balances, the same stock in
// the same layers, the invoices open for what was open, and production and service going on.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/module.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/answering_user.h"
#include "support/bookkeeper.h"
#include "support/business/trader.h"
#include "support/invariants.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

class YearClosing : public testing::Test {
protected:
    YearClosing() { Clock::set(DateTime(Date(2026, 12, 30), 10)); }
    ~YearClosing() override { Clock::set({}); }

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }

    /// Business of the year at random, with a production order and a service intervention left under way.
    void doTheYearsBusiness() {
        AnsweringUser clerk;
        const PrompterScope asked(clerk);
        Trader trader(books, 38);
        for (int step = 0; step < 400; ++step)
            trader.take(trader.chooseStep());
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("V", {{skcisl::kodz, "VYROBK"}});
        books.addWork("PRACE");
        books.on({2026, 12, 1}).write("FP", {{"M", 30, 20}});
        production =
            books.write("VY", {{.kod = "V", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                               {"M", 10},
                               {"PRACE", 1, 300}});
        books.permit(production, {{1, 6}, {2, 1}});
        service =
            books.write("SZ", {{.kod = "PRACE", .mnoz = 2, .price = 450, .fields = {{skpzhb::hlav, true}}},
                               {"M", 3, 60}});
    }
    /// The stock-taking closes each location, which the closing then offers to carry.
    void takeStock() const {
        Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
        for (locations.top(); !locations.atEnd(); locations.next())
            locations.update({{skjelo::uzzamek, "I"}});
    }
    /// The administrator holds the firm in exclusive mode.
    void workAlone() const {
        const Record me = userRow();
        Cursor users = openTable(sylusk::table);
        users.locate([&](const Record& row) {
            return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
        });
        users.update({{sylusk::status, "V"}});
    }

    /// Debit less credit of each balance-sheet account with a balance, by account.
    std::map<QString, Decimal> balances(Database& firm) const {
        std::map<QString, Decimal> found;
        Cursor chart = Unit(firm, "UC", "01").open(uctype::table, "ucetno");
        for (const Record& line : Unit(firm, "UC", "01").open(uckohb::table).all()) {
            const QString account = line[uckohb::ucetno].trimmed();
            if (line[uckohb::zruseno] || !chart.seek(account) ||
                (chart[uctype::ucettyp] != "A" && chart[uctype::ucettyp] != "P") || account == closingAccount)
                continue;
            found[account] += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
        }
        std::erase_if(found, [](const auto& balance) { return balance.second.isZero(); });
        return found;
    }
    /// Expenses less revenues of the year.
    Decimal resultOf(Database& firm) const {
        Decimal result;
        Cursor chart = Unit(firm, "UC", "01").open(uctype::table, "ucetno");
        for (const Record& line : Unit(firm, "UC", "01").open(uckohb::table).all()) {
            if (!line[uckohb::zruseno] && chart.seek(line[uckohb::ucetno]) &&
                (chart[uctype::ucettyp] == "N" || chart[uctype::ucettyp] == "V"))
                result += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
        }
        return result;
    }
    /// What is open of each issued and received invoice.
    std::map<QString, Decimal> openInvoices(Database& firm) const {
        std::map<QString, Decimal> found;
        for (const QString module : {"FV", "FP"}) {
            for (const Record& header : Unit(firm, module, "01").open(sypohb::table, "doklad").all()) {
                const DocumentNumber number = header[sypohb::doklad];
                const Decimal rest = header[sypohb::castka] - header[sypohb::uhraz];
                if (number.module() == module && !rest.isZero())
                    found[number.text()] = rest;
            }
        }
        return found;
    }
    std::map<QString, QStringList> layersOfEachItem(Database& firm) const {
        std::map<QString, QStringList> found;
        Bookkeeper of(firm);
        for (const Record& item : books.unit("SK").open(skcisl::table, "kod").all())
            for (const QString lokace : {"01", "02"})
                if (const QStringList layers = of.layers(item[skcisl::kod], lokace); !layers.isEmpty())
                    found[item[skcisl::kod].trimmed() + " " + lokace] = layers;
        return found;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerMaintenance}};
    Bookkeeper books{firm.database()};
    DocumentNumber production, service;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/DATA2027");
    const QString closingAccount = "701";
};

TEST_F(YearClosing, TheNextFirmOpensWhereTheClosedYearEnded) {
    doTheYearsBusiness();
    ASSERT_THAT(brokenInvariants(books.unit("SK")), IsEmpty());
    ASSERT_THAT(checkBooks(open()), IsEmpty());
    takeStock();
    workAlone();

    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    user.type("uzadr", nextFolder).press("TAB").check("udat");
    user.check("uobj").check("uskl").check("uuc").check("uhv").check("unv");
    EXPECT_FALSE(user.text("kodp").isEmpty()) << "the group of the internal documents";
    user.pick("ucetrozv", closingAccount).pick("ucethv", "431");
    const auto run = [&] {
        user.click("akce");
        // Until the consignments are carried by a step of their own, the run names the step that it lacks.
        if (!registry().hasRoutine("PRENESKOMISI"))
            user.sees("PRENESKOMISI").click("OK");
    };
    run();
    user.click("konec");

    Bookkeeper nextBooks(next());
    EXPECT_THAT(brokenInvariants(nextBooks.unit("SK")), IsEmpty());
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    EXPECT_EQ(nextBooks.balance(""), 0_d) << "debit equals credit";
    EXPECT_EQ(nextBooks.stockValue(), books.stockValue());
    EXPECT_EQ(layersOfEachItem(next()), layersOfEachItem(open()));
    std::map<QString, Decimal> closed = balances(open());
    closed["431"] += resultOf(open());
    EXPECT_EQ(balances(next()), closed) << "and the year's result on the result account";
    EXPECT_EQ(openInvoices(next()), openInvoices(open()));
    EXPECT_FALSE(nextBooks.lines(production).empty()) << "the production goes on";
    EXPECT_FALSE(nextBooks.lines(service).empty()) << "and so does the service";

    // Run again on the same year, the closing leaves the next firm as it was.
    const std::map<QString, Decimal> once = balances(next());
    const std::map<QString, Decimal> openOnce = openInvoices(next());
    user.choose("Správa", "Údržba", "Uzávěrka období…");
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
