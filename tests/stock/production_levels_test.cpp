// A production order kept in line with its order item: a lowering taken from the reservation levels in their
// order, and the update routine called by name for a production order or an order item that is not there.

#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_windows.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ProductionLevels : public testing::Test {
protected:
    ProductionLevels() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"K1", "K2"})
            books->addItem(code);
        books->addItem("S1", {{skcisl::rozklad, true}});
        books->addSalePrice("S1", 100);
        books->write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        Cursor breakdown = books->unit("SK").open(skvkus::table);
        for (const auto& [code, quantity] : {std::pair{"K1", 2}, std::pair{"K2", 1}})
            breakdown.insert({{skvkus::kod, "S1"},
                              {skvkus::typ, "SK"},
                              {skvkus::kompkod, code},
                              {skvkus::mnoz, quantity}});
        shell.set("POULOZENI", QString("VYROBAZOBJ"), {"OP"});
        shell.set("VYMODUL", QString("VY"), {"OP"});
        shell.set("VYJEDNNO", QString("01"), {"OP"});
        session().gsklokace = "01";
    }

    /// A received order of S1 in this quantity, typed by the user, and after it one piece of each further
    /// code.
    DocumentNumber enterOrder(const QString& quantity, const QStringList& further = {}) {
        user.start([] { GENMODUL("OP"); }).click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        user.type("kod", "S1").page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
        for (const QString& code : further)
            user.type("kod", code).page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
        user.click("Skončit");
        // The order is saved, and so is each production order that its save makes; each offers its print.
        user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        while (user.isAsked("Doklad byl uložen. Chcete jej vytisknout?"))
            user.press("ESC");
        Cursor headers = openHeaders(books->unit("OP"));
        EXPECT_TRUE(headers.seek(Prefix{QString("OP01")}));
        return headers[sypohb::doklad];
    }

    void changeOrder(const DocumentNumber& order, const QString& quantity) {
        user.start([order] { openDocument(order); }).click("uloz");
        user.click("Edituj");
        user.page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
        user.click("Uložit");
    }

    std::vector<Record> productions() {
        Cursor headers = openHeaders(books->unit("VY"));
        return headers.startingWith(Prefix{QString("VY01")}).records();
    }

    Record productRow(const DocumentNumber& production) {
        for (const Record& row : books->lines(production))
            if (row[skpzhb::hlav] && row[skpzhb::skstr] && !row[skpzhb::zruseno])
                return row;
        ADD_FAILURE() << "no product row";
        return {};
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: 10 × S1 make a production order of 10. Its product row holds 2 permitted, 0 blocked,
// 5 reserved and 10 ordered. Lowered to 6 (D = −4, within the open 10): permitted 2 → 0 takes 2, blocked 0,
// reserved 5 → 3 takes the other 2, ordered stays 10; the row and the header make 6.
TEST_F(ProductionLevels, ALoweringIsTakenFromTheLevelsInTheirOrder) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("10");
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    {
        Cursor rows = books->unit("VY").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(rows.locate([&](const Record& row) {
            return row[skpzhb::cislopz].startsWith(production.text()) && row[skpzhb::hlav] &&
                   row[skpzhb::skstr];
        }));
        rows.update({{skpzhb::dodano, 0},
                     {skpzhb::mnozuc, 0},
                     {skpzhb::mnpovo, 2},
                     {skpzhb::mnblok, 0},
                     {skpzhb::mnreze, 5},
                     {skpzhb::mnobje, 10}});
    }
    changeOrder(order, "6");
    EXPECT_EQ(books->header(production)[sypohb::kssest], 6);
    const Record row = productRow(production);
    EXPECT_EQ(row[skpzhb::mnoz], 6);
    EXPECT_EQ(row[skpzhb::mnpovo], 0);
    EXPECT_EQ(row[skpzhb::mnblok], 0);
    EXPECT_EQ(row[skpzhb::mnreze], 3);
    EXPECT_EQ(row[skpzhb::mnobje], 10);
}

// The routine answers true whatever is missing, and changes nothing then.
TEST_F(ProductionLevels, TheUpdateOfAMissingProductionOrderOrItemAnswersTrueAndChangesNothing) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("3");
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    makeCurrent(books->unit("VY"));
    const struct {
        QString production;
        QString item;
    } cases[] = {
        {production.text().left(4) + "99999999", order.itemKey(1)},
        {production.text(), order.text() + "99999999"},
        {production.text(), QString()},
    };
    for (const auto& [number, item] : cases) {
        EXPECT_EQ(registry().call("AKTUALIZUJMNOZSTVINAVP", {number, 5_d, item}), Value(true))
            << number.toStdString() << " " << item.toStdString();
        EXPECT_EQ(books->header(production)[sypohb::kssest], 3);
        EXPECT_EQ(productRow(production)[skpzhb::mnoz], 3);
    }
}

} // namespace
} // namespace tavelorn
