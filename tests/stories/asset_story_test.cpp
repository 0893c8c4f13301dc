// Two machines bought on one received invoice become two asset cards, are put on the books through the
// posting window and depreciate for a year: monthly in the books, yearly in tax, one straight-line and one
// accelerated. The first gets a technical improvement in the summer and is partly sold in the autumn. Every
// figure is worked out by hand below from the firm's methods.

#include "accounting/assets/cards_from_document.h"
#include "accounting/assets/depreciation.h"
#include "consistency/consistency.h"
#include "documents/posting/posting_window.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/uckodz.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucprkd.h"
#include "support/asset_desk.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The accountant of a new firm whose received invoices keep the asset cards of what they buy.
class AssetStory : public testing::Test {
protected:
    AssetStory() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 1, 15));
        desk.emplace(user, *books);
        desk->prepare(shell);
    }

    std::vector<Record> cards() const { return desk->cards(); }
    Record card(int index) const { return desk->card(index); }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
    std::optional<AssetDesk> desk;
};

// Three machines of 30 000 in all make three cards of 10 000; the invoice saved again for two turns the third
// card, in stored order, into "STORNO"; for four it adds two new ones; the cancelled item takes them all.
TEST_F(AssetStory, TheCardsFollowTheQuantityOfTheirItem) {
    desk->buyMachines(3, "10000");
    ASSERT_EQ(cards().size(), 3u);
    EXPECT_EQ(card(2)[ucmevi::porcena], 10000_d);
    const DocumentNumber invoice = card(0)[ucmevi::doklpor];
    const auto shown = [this] {
        QStringList all;
        for (const Record& row : cards())
            all << (row[ucmevi::popmaj] == u"STORNO" ? QString("STORNO") : row[ucmevi::porcena].toString());
        return all;
    };
    const auto saveAgain = [&](std::optional<Decimal> quantity) {
        ASSERT_TRUE(quantity ? books->edit(invoice, 0, *quantity) : books->cancel(invoice, 0));
        cardsFromDocument(session().firm(), invoice);
    };
    saveAgain(2);
    EXPECT_EQ(shown(), (QStringList{"10000", "10000", "STORNO"}));
    saveAgain(4);
    EXPECT_EQ(shown(), (QStringList{"10000", "10000", "STORNO", "10000", "10000"}));
    saveAgain(std::nullopt);
    EXPECT_EQ(shown(), (QStringList{"STORNO", "STORNO", "STORNO", "STORNO", "STORNO"}));
}

// Beside a machine on 022, the acquisition account of the group MOVITE, two assemblies posted to the services
// 518, which no group acquires on (small assets are acquired on 501): one card, of the machine.
TEST_F(AssetStory, AWorkItemOfAnAccountThatNoGroupAcquiresOnMakesNoCard) {
    const Unit purchases = books->unit("FP");
    purchases.open(uckodz::table).insert({{uckodz::kodz, "SLUZBY"}, {uckodz::vykon, true}});
    purchases.open(ucprkd::table)
        .insert({{ucprkd::kodz, "SLUZBY"}, {ucprkd::kodp, "TUZ"}, {ucprkd::ucetcpo, "518"}});
    books->addWork("MONTAZ", {{skcisl::kodz, "SLUZBY"}, {skcisl::popis, "Montáž"}});
    user.choose("Nákup", "Faktury přijaté").click("Nový doklad");
    user.page("Dodavatel").type("prkod", "ALFA");
    user.type("doklno", "F-2026/2");
    // The item window saved goes on to a new item.
    user.click("Vlož");
    for (const auto& [code, quantity, price] : {std::tuple{"STROJ", "1", "30000"}, {"MONTAZ", "2", "500"}}) {
        user.type("kod", code).page("Cena").type("mnoz", quantity);
        user.type("djcena", price).press("TAB").click("Ulož");
    }
    user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
    user.sees("chybí adresa, IČO a DIČ vaší firmy").click("OK");
    user.press("ESC");
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(card(0)[ucmevi::popmaj].trimmed(), "Frézka");
    EXPECT_EQ(card(0)[ucmevi::kodm].trimmed(), "MOVITE");
    EXPECT_EQ(card(0)[ucmevi::porcena], 30000_d);
    const DocumentNumber invoice = card(0)[ucmevi::doklpor];
    QStringList accounts;
    for (const Record& line : books->lines(invoice))
        accounts << line[skuchb::kod].trimmed() + " " + line[skuchb::ucettrz].trimmed();
    EXPECT_EQ(accounts, (QStringList{"STROJ 022", "MONTAZ 518"})) << "the assemblies were posted where meant";
}

TEST_F(AssetStory, AYearOfDepreciationWithAnImprovementAndAPartialSale) {
    desk->buyMachines(2, "120000");
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_EQ(card(0)[ucmevi::porcena], 120000_d);
    EXPECT_EQ(card(0)[ucmevi::datuved], Date(2026, 1, 15));
    desk->setMethods(0, "Rovnoměrný");
    desk->setMethods(1, "Zrychlený");
    EXPECT_EQ(card(1)[ucmevi::danzp], "ZRY");

    // The invoice's 240 000 on 022 is put on the two cards.
    const DocumentNumber onBooks = desk->accountingDocument(Date(2026, 1, 15));
    user.start([=] { KontDokl(onBooks, ""); });
    for (int index : {0, 1}) {
        desk->onCard("022", index).type("mdcastka", "120000").click("Kontovat");
        user.type("ucetno", "022").click("Účtovat na Dal").type("dalcastka", "120000").click("Kontovat");
    }
    user.press("ESC");
    EXPECT_EQ(card(0)[ucmevi::ucporobr], 120000_d);
    EXPECT_EQ(card(0)[ucmevi::doklpor], onBooks);
    EXPECT_EQ(card(0)[ucmevi::datuodp], Date(2031, 1, 15)) << "five years from the use";
    EXPECT_EQ(books->balance("022"), 240000_d);

    // Straight line from the residual value over the months left to the end, from the month after the use:
    // in February 120 000 / 60 = 2 000, and 118 000 / 59 = 2 000 each month after.
    const QStringList monthEnds{"31.01.2026", "28.02.2026", "31.03.2026", "30.04.2026",
                                "31.05.2026", "30.06.2026", "31.07.2026", "31.08.2026",
                                "30.09.2026", "31.10.2026", "30.11.2026", "31.12.2026"};
    for (int month = 0; month < 6; ++month)
        desk->depreciateMonth(monthEnds[month]);
    EXPECT_EQ(card(0)[ucmevi::ucodp], 10000_d);

    // A technical improvement of 12 000 at the end of June: 132 000 - 10 000 = 122 000 over the 55 months
    // from July 2026 to January 2031 is 2 218.18, rounded up to 2 219 a month.
    const DocumentNumber improvement = desk->accountingDocument(Date(2026, 6, 30));
    user.start([=] { KontDokl(improvement, ""); });
    desk->onCard("022", 0).type("mdcastka", "12000").click("Kontovat");
    user.type("ucetno", "042").click("Účtovat na Dal").type("dalcastka", "12000").click("Kontovat");
    user.press("ESC");
    EXPECT_EQ(card(0)[ucmevi::ucporobr], 132000_d);
    for (int month = 6; month < 9; ++month)
        desk->depreciateMonth(monthEnds[month]);
    EXPECT_EQ(card(0)[ucmevi::ucodp], 16657_d); // 10 000 + 3 x 2 219

    // A quarter sold at the end of September: it takes a quarter of the accumulated depreciation,
    // 16 657 / 4 = 4 164.25, and the rest of its value, 33 000 - 4 164.25, goes to the expense 541.
    const DocumentNumber sale = desk->accountingDocument(Date(2026, 9, 30));
    user.start([=] { KontDokl(sale, ""); });
    desk->onCard("022", 0).pick("pricina", "Vyřazení prodejem");
    EXPECT_EQ(user.text("dalcastka"), "132 000,00") << "the whole acquisition value is proposed";
    user.type("dalcastka", "33000").click("Kontovat");
    user.press("ESC");
    QStringList lines = books->postings(sale);
    lines.sort();
    const QString onIt = " {" + card(0)[ucmevi::doklad].text() + "}";
    EXPECT_EQ(lines, (QStringList{"1 Cr 022 33000.00" + onIt, "2 Cr 082 -4164.25" + onIt,
                                  "4 Dr 541 28835.75" + onIt}));
    EXPECT_EQ(card(0)[ucmevi::ucporvyr], 33000_d);
    EXPECT_TRUE(Date(card(0)[ucmevi::datvyr]).isEmpty()) << "only a part left";

    // 99 000 - 12 492.75 = 86 507.25 over the 52 months from October: 1 663.60, so 1 664 a month.
    for (int month = 9; month < 12; ++month)
        desk->depreciateMonth(monthEnds[month]);
    EXPECT_EQ(card(0)[ucmevi::ucodp], 21649_d); // 16 657 + 3 x 1 664
    EXPECT_EQ(card(1)[ucmevi::ucodp], 22000_d); // 11 x 2 000
    EXPECT_EQ(books->balance("551"), 43649_d);
    EXPECT_EQ(books->balance("082"), -39484.75_d); // 43 649 less the 4 164.25 sold
    EXPECT_EQ(books->balance("022"), 219000_d);

    // The year's tax depreciation in group 2: uniform, 11 % of the 99 000 left in the first year, 10 890;
    // accelerated, the entry price divided by the first year's coefficient 5, 24 000.
    desk->depreciateTaxYear("31.12.2026");
    EXPECT_EQ(card(0)[ucmevi::dodp], 10890_d);
    EXPECT_EQ(card(1)[ucmevi::dodp], 24000_d);
    Cursor history = books->unit("UD").open(ucmdhi::table, "doklad");
    ASSERT_TRUE(history.seek(card(0)[ucmevi::doklad]));
    EXPECT_EQ(history[ucmdhi::dvstup], 99000_d);
    EXPECT_EQ(history[ucmdhi::dzust], 88110_d);
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

/// A yearly run, or monthly runs, of a card that depreciates in the books by its tax depreciation.
struct BooksByTax {
    const char* periods;
    const char* counting;
    QStringList runs;

    friend void PrintTo(const BooksByTax& runs, std::ostream* out) {
        *out << runs.periods << ", " << runs.counting;
    }
};

class YearOfUse : public AssetStory, public testing::WithParamInterface<BooksByTax> {};

// A machine of 150 000 put into use on 10 March depreciates in the books by its tax depreciation, uniform in
// group 2: 11 % of 150 000 in the first year, 16 500. The year of use holds no whole year, yet a yearly run
// at its end posts the year's amount whichever periods it counts, as the monthly runs add up to it: nothing
// in March, which holds no whole month, 16 500 / 9 = 1 833.33, rounded up to 1 834, in each month from April
// to November, and the 1 828 left in December.
TEST_P(YearOfUse, TheBooksTakeTheYearsTaxDepreciation) {
    books->on(Date(2026, 3, 10));
    desk->buyMachines(1, "150000");
    desk->setMethods(0, "Rovnoměrný", "Podle daňových odpisů", GetParam().periods);
    EXPECT_EQ(card(0)[ucmevi::zpodp], "DAN");
    const DocumentNumber onBooks = desk->accountingDocument(Date(2026, 3, 10));
    user.start([=] { KontDokl(onBooks, ""); });
    desk->onCard("022", 0).type("mdcastka", "150000").click("Kontovat");
    user.type("ucetno", "022").click("Účtovat na Dal").type("dalcastka", "150000").click("Kontovat");
    user.press("ESC");
    EXPECT_EQ(card(0)[ucmevi::datuved], Date(2026, 3, 10));

    for (const QString& end : GetParam().runs)
        desk->depreciateMonth(end, GetParam().counting);
    EXPECT_EQ(card(0)[ucmevi::ucodp], 16500_d);
    EXPECT_EQ(books->balance("551"), 16500_d);
    EXPECT_EQ(books->balance("082"), -16500_d);
    desk->depreciateTaxYear("31.12.2026");
    EXPECT_EQ(card(0)[ucmevi::dodp], 16500_d) << "what the tax claims";
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AssetStory, YearOfUse,
                         testing::Values(BooksByTax{"Ročně", "Odpisy za ukončené období", {"31.12.2026"}},
                                         BooksByTax{"Ročně", "Odpisy za započaté období", {"31.12.2026"}},
                                         BooksByTax{"Měsíčně",
                                                    "Odpisy za ukončené období",
                                                    {"31.03.2026", "30.04.2026", "31.05.2026", "30.06.2026",
                                                     "31.07.2026", "31.08.2026", "30.09.2026", "31.10.2026",
                                                     "30.11.2026", "31.12.2026"}}));

// A machine of 100 000 in use since 2023, of which 60 000 was claimed in tax before this year, is sold whole
// in June. The year's uniform rate of group 2 after the first year, 22.25 %, gives 22 250, halved for the
// sale: 11 125. The history row keeps the entry price before the sale, 100 000, and the residual value after
// the year, 100 000 - 60 000 - 11 125 = 28 875; the plan starts the year at 40 000.
TEST_F(AssetStory, TheTaxRunOfACardSoldWholeKeepsItsPriceBeforeTheSale) {
    desk->buyMachines(1, "100000");
    desk->setMethods(0, "Rovnoměrný");
    Cursor cards = books->unit("FP").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.top());
    cards.update({{ucmevi::datuved, Date(2023, 1, 15)},
                  {ucmevi::ucporpoc, 100000_d},
                  {ucmevi::ucporvyr, 100000_d},
                  {ucmevi::datvyr, Date(2026, 6, 30)},
                  {ucmevi::doprpoc, 60000_d},
                  {ucmevi::dodppoc, 60000_d}});

    desk->depreciateTaxYear("31.12.2026");
    EXPECT_EQ(card(0)[ucmevi::dodp], 11125_d);
    Cursor history = books->unit("UD").open(ucmdhi::table, "doklad");
    ASSERT_TRUE(history.seek(card(0)[ucmevi::doklad]));
    EXPECT_EQ(history[ucmdhi::dodp], 11125_d);
    EXPECT_EQ(history[ucmdhi::dvstup], 100000_d);
    EXPECT_EQ(history[ucmdhi::dzust], 28875_d);
    EXPECT_EQ(GENTXTODPISPLAN(card(0)[ucmevi::doklad]), "2026 |     40000.00 |     11125.00\r\n");
}

} // namespace
} // namespace tavelorn
