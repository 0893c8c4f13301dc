// The shop floor of the sample card plant finishes its orders, worked by keyboard alone: each window from its
// menu row, the order found by the start of its S/N, the counts and the times entered and saved. The payment
// cards are laminated, get their contact chips glued in and the chips checked; the loyalty cards are glued on
// leaflets, and the transport passes get their 3M foil.

#include "handles/skpzhb.h"
#include "handles/vypreb.h"
#include "maintenance/installation/install.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class FinishingStory : public testing::Test {
protected:
    FinishingStory() {
        Clock::set(DateTime(Date(2026, 1, 21), 6, 0, 0));
        install(sourceFolder() + "/data", registry().classNames());
        shell.start().sees("Název firmy").type("Kartotisk Bělá s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\KARTY").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        books.emplace(session().firm());
    }

    /// Opens the window from its row under Sklad, Výroba karet and takes the order by the start of its S/N.
    void open(const QString& row, const QString& title, const QString& serial) {
        user.chooseByKeys({"Sklad", "Výroba karet", row});
        EXPECT_EQ(user.title(), title);
        EXPECT_EQ(user.focus(), "vcislo");
        user.type(serial).press("ENTER", "ENTER", "TAB");
    }
    /// Enters the values in the order of work and saves with the shift.
    void enter(const std::vector<std::pair<QString, QString>>& values, const QString& shift) {
        for (const auto& [control, value] : values)
            user.retype(control, value);
        user.tabTo("smena").press(shift);
        user.pressAccessKey("Uložit");
    }

    /// The order's records as "code quantity shift".
    QStringList records(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vypreb::table).all()) {
            if (row[vypreb::doklad] == order)
                rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                            row[vypreb::smena];
        }
        return rows;
    }
    /// The order's items as "code location quantity permitted-or-delivered total".
    QStringList items(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(QString(item[skpzhb::kod]).trimmed(), QString(item[skpzhb::lokace]).trimmed(),
                             item[skpzhb::mnoz].toString(0),
                             (item[skpzhb::mnpovo] + item[skpzhb::dodano]).toString(0),
                             item[skpzhb::cena].toString(2));
        return rows;
    }

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(FinishingStory, ThePaymentCardsAreLaminatedAndGetTheirChipsGluedInAndChecked) {
    const DocumentNumber order("VY0100000001");
    const QStringList planned = items(order);

    open("Laminace", "Zadání počtu laminovaných šitů", "SPH");
    EXPECT_EQ(user.text("doklad"), order.text());
    enter({{"sit0", "200"}, {"sit2", "3"}, {"rezie0", "40"}, {"pripr", "15"}}, "R");
    EXPECT_EQ(user.text("doklad"), "") << "ready for the next order";
    user.pressAccessKey("Zavřít");

    open("Lepení kontaktních čipů", "Lepení kontaktních čipů", "SPH");
    EXPECT_EQ(user.text("kovol"), "CIP-KONT") << "the chip of the order's material plan";
    enter({{"sit0", "3500"}, {"podp", "12"}, {"odpc", "9"}, {"rezie0", "180"}, {"pripr", "20"}}, "O");
    user.pressAccessKey("Zavřít");

    open("Kontrola funkčnosti čipů", "Kontrola funkčnosti čipů", "SPH");
    enter({{"ok0", "3480"}, {"bad0", "20"}, {"rezie0", "95"}}, "O");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(order),
                ElementsAre("LA-SIT 200 R", "LA-ODPAD 3 R", "LA-DOBA 40 R", "LA-PRIPR 15 R",
                            "CI-KARTY 3500 O", "CI-ODPADK 12 O", "CI-ODPADC 9 O", "CI-DOBA 180 O",
                            "CI-PRIPR 20 O", "KC-DOBRE 3480 O", "KC-VADNE 20 O", "KC-DOBA 95 O"));
    const QStringList after = items(order);
    ASSERT_EQ(after.size(), planned.size() + 1);
    EXPECT_EQ(after.mid(0, planned.size()), planned) << "every planned line stays as it was";
    EXPECT_EQ(after.last(), "CIP-KONT CI 3509 3509 43511.60") << "3,500 cards and 9 chips at 12.40";

    open("Lepení kontaktních čipů", "Lepení kontaktních čipů", "SPH");
    EXPECT_EQ(user.text("sit1"), "3500");
    EXPECT_EQ(user.text("odpc1"), "9");
    EXPECT_EQ(user.text("rezie1"), "180,000");
    user.picture(inRunFolder("lepeni_cipu_vzorove_firmy.png"));
}

TEST_F(FinishingStory, LoyaltyCardsAreGluedOnLeafletsAndPassesGetTheirFoil) {
    const DocumentNumber loyalty("VY0100000004"), passes("VY0100000002");
    const QStringList before = items(loyalty);

    open("Lepení karet na letáky", "Lepení karet na letáky", "LETNA");
    EXPECT_EQ(user.text("doklad"), loyalty.text());
    enter({{"vysk", "4950"}, {"zvysk", "40"}, {"rezie0", "300"}, {"pripr", "25"}}, "N");
    user.pressAccessKey("Zavřít");

    open("Lepení 3M folie", "Lepení 3M folie", "DPJ-V");
    EXPECT_EQ(user.text("doklad"), passes.text());
    enter({{"vysk", "98"}, {"zvysk", "2"}, {"nvysk", "5"}, {"rezie0", "60"}}, "R");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(loyalty),
                ElementsAre("LK-DOBRE 4950 N", "LK-ODPAD 40 N", "LK-DOBA 300 N", "LK-PRIPR 25 N"));
    EXPECT_THAT(records(passes),
                ElementsAre("L3-DOBRE 98 R", "L3-ODPADS 2 R", "L3-ODPADF 5 R", "L3-DOBA 60 R"));
    EXPECT_EQ(items(loyalty), before) << "gluing moves no stock";
}

} // namespace
} // namespace tavelorn
