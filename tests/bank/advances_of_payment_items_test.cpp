// The advances that an order's payment items ask for after its save: one document a line, each for the line's
// amount without VAT and with the order's partner and dates.

#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/vkcisl.h"
#include "shop_login.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AdvancesOfPaymentItems : testing::Test {
    static void grant(const QString& right, const Value& value, const QString& module) {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, QString("_SPRAVCE")},
                     {sypris::modul, module},
                     {sypris::typ, QString(QChar(char(value.type())))},
                     {sypris::pravo, right},
                     {sypris::val, value.toDisplay()}});
    }
    std::vector<Record> documents(const QString& prefix) {
        return openHeaders(books->unit(prefix.left(2))).startingWith(Prefix{prefix}).records();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// 1 000 and 250 without VAT on two lines of the payment work item: two advances of ZP01, 1 000 and 250.
TEST_F(AdvancesOfPaymentItems, EachPaymentLineAsksForItsOwnAdvance) {
    grant("POULOZOBJ", "KZUCTZAL", "OP");
    grant("SKTYP", "VK", "OP");
    grant("PLATPOL", true, "OP");
    logInToTheShop(shell, books);
    session().gsklokace = "01";
    Cursor work = books->unit("FV").open(vkcisl::table, "kod");
    ASSERT_TRUE(work.seek("UHRADA_DOKLADU"));
    work.update(Record(work.record()).set(vkcisl::prkod, "ZP01"));

    user.choose("Prodej", "Objednávky přijaté").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    for (const char* price : {"1000", "250"}) {
        user.click("Vlož")
            .type("kod", "UHRADA_DOKLADU")
            .page("Cena")
            .type("neuctmn", "1")
            .type("djcena", price);
        user.press("TAB").click("Ulož").click("Skončit");
    }
    user.click("Uložit");
    for (int advance = 0; advance < 2; ++advance)
        user.sees("Doklad byl uložen").click("Zrušit"); // each advance's own save
    user.sees("Doklad byl uložen").click("Zrušit");

    const std::vector<Record> advances = documents("ZP01");
    ASSERT_EQ(advances.size(), 2u);
    const std::vector<Record> orders = documents("OP01");
    ASSERT_FALSE(orders.empty());
    const Record& order = orders.back();
    QStringList amounts;
    for (const Record& advance : advances) {
        amounts << advance[sypohb::fdevcastka].toString(2);
        EXPECT_EQ(advance[sypohb::prkod], "ALFA");
        EXPECT_EQ(advance[sypohb::nazev], order[sypohb::nazev]);
        EXPECT_EQ(advance[sypohb::ico], order[sypohb::ico]);
        EXPECT_EQ(advance[sypohb::vystdat], order[sypohb::vystdat]);
        EXPECT_EQ(advance[sypohb::phdat], order[sypohb::phdat]);
    }
    EXPECT_THAT(amounts, testing::UnorderedElementsAre("1000.00", "250.00"));
}

} // namespace
} // namespace tavelorn
