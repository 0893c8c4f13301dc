// An order made only of non-stock items is settled at once, and a payment document opens with their sum for
// the user to finish.

#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

Line nonStock(const QString& description, Decimal price) {
    Line line{"W1", 1, price};
    line.fields = {{skpzhb::typ, QString("NE")}, {skpzhb::popis, description}};
    return line;
}

TEST(SettleOrder, AnOrderOfNonStockItemsIsSettledAndItsPaymentOpensWithTheirSum) {
    TestShell shell;
    User& user = shell.user;
    // Here the advances of ZP01 stand for the payments that the order's unit would name.
    openTable("DATA\\SYPRIS00")
        .insert({{sypris::jmeno, QString("_SPRAVCE")},
                 {sypris::modul, QString("ZP")},
                 {sypris::jednno, QString("01")},
                 {sypris::typ, QString("L")},
                 {sypris::pravo, QString("INSP")},
                 {sypris::val, Value(true).toDisplay()}});
    shell.logIn();
    Bookkeeper books(session().firm());
    books.addWork("W1");
    books.addItem("A1");
    const DocumentNumber service =
        books.write("OP", {nonStock("Montáž", 1000), nonStock("Servis", 500), nonStock("Doprava", 200)});
    const DocumentNumber mixed = books.write("OP", {{"A1", 1, 100}, nonStock("Doprava", 200)});

    user.start([&] { registry().call("POZOBJ", {mixed.text(), QString("ZP01")}); });
    EXPECT_FALSE(user.windows().join(" ").contains("Zálohy přijaté")) << "a stock item keeps it open";
    for (const Record& item : books.lines(mixed))
        EXPECT_EQ(item[skpzhb::mnozuc], 0_d);

    // However many text items stand beside it, goods not delivered are not settled as delivered.
    std::vector<Line> many(1001, nonStock("Doprava", 1));
    many.push_back({"A1", 1, 100});
    const DocumentNumber crowded = books.write("OP", many);
    user.start([&] { registry().call("POZOBJ", {crowded.text(), QString("ZP01")}); });
    for (const Record& item : books.lines(crowded))
        ASSERT_EQ(item[skpzhb::dodano], 0_d) << item[skpzhb::kod];

    user.start([&] { registry().call("POZOBJ", {service.text(), QString("ZP01")}); });
    EXPECT_EQ(user.text("popis"), "Montáž;Servis;Doprava");
    EXPECT_EQ(user.text("doklno"), service.text());
    for (const Record& item : books.lines(service)) {
        EXPECT_EQ(item[skpzhb::mnozuc], item[skpzhb::mnoz]);
        EXPECT_EQ(item[skpzhb::ucena], item[skpzhb::dcena]);
        EXPECT_EQ(item[skpzhb::mnpovo], 0_d);
    }
}

} // namespace
} // namespace tavelorn
